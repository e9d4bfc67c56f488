#include "host/window/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "host/shared/console.h"
#include "host/shared/png_file.h"
#include "host/window/keys_by_place.h"
#include "host/window/x11_errors.h"
#include "machine/font.h"
#include "machine/key_text.h"
#include "machine/utf8.h"

namespace host {

namespace {

using machine::SCREEN_HEIGHT;
using machine::SCREEN_WIDTH;

// Wakes the sleeping wait now and then so that a signal is seen; idle cost stays negligible.
constexpr std::uint64_t WAKE_EVERY_MS = 250;
constexpr int MOST_SCREENSHOTS = 10000;
// Long enough to read a file's name; the usual title comes back by itself after it.
constexpr std::uint64_t TITLE_MESSAGE_MS = 4000;
// The title and its messages are ASCII: in the C locale, which this program keeps, SDL leaves
// an X window's title (_NET_WM_NAME) as it was when asked for one with other characters.
constexpr const char* TITLE = "refraction";

volatile std::sig_atomic_t g_ending_signal = 0;

extern "C" void note_signal(int number) {
  g_ending_signal = number;
}

// The keys without a printable character, by their names in the machine's key table.
std::optional<machine::KeyText> named_key(SDL_Keycode key) {
  static const std::array<std::pair<SDL_Keycode, std::string_view>, 25> names = {{
      {SDLK_RETURN, "Enter"},  {SDLK_KP_ENTER, "Enter"}, {SDLK_BACKSPACE, "Backspace"},
      {SDLK_TAB, "Tab"},       {SDLK_ESCAPE, "Esc"},     {SDLK_LEFT, "Left"},
      {SDLK_RIGHT, "Right"},   {SDLK_UP, "Up"},          {SDLK_DOWN, "Down"},
      {SDLK_HOME, "Home"},     {SDLK_END, "End"},        {SDLK_PAGEUP, "PgUp"},
      {SDLK_PAGEDOWN, "PgDn"}, {SDLK_INSERT, "Ins"},     {SDLK_DELETE, "Del"},
      {SDLK_F1, "F1"},         {SDLK_F2, "F2"},          {SDLK_F3, "F3"},
      {SDLK_F4, "F4"},         {SDLK_F5, "F5"},          {SDLK_F6, "F6"},
      {SDLK_F7, "F7"},         {SDLK_F8, "F8"},          {SDLK_F9, "F9"},
      {SDLK_F10, "F10"},
  }};
  for (const auto& [code, name] : names) {
    if (code == key) return machine::key_named(name);
  }
  return std::nullopt;
}

// Typed text arrives as UTF-8; each character becomes its byte in the lesson's code page or
// is dropped.
void push_typed_text(std::string_view text, const machine::CodePage& code_page,
                     machine::KeyBuffer& buffer) {
  while (!text.empty()) {
    const auto character = machine::take_utf8(text);
    if (!character) continue;
    if (const auto code = code_page.byte_of(*character)) {
      buffer.push(machine::character_key(*code));
    }
  }
}

int largest_scale_that_fits() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / SCREEN_WIDTH, usable.h / SCREEN_HEIGHT));
}

}  // namespace

WindowHost::WindowHost(const lesson::Language& language) : language_(language) {
  // The lesson decides what the interrupt keys do; the process ends on the signals themselves.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  std::signal(SIGINT, note_signal);
  std::signal(SIGTERM, note_signal);
}

WindowHost::~WindowHost() {
  close_window();
  SDL_Quit();
}

std::optional<std::string> WindowHost::enter_graphics_mode() {
  // Only drivers that show a picture to a person; SDL would otherwise fall back to its
  // invisible offscreen driver. SDL_VIDEODRIVER in the environment still takes precedence.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland,KMSDRM");
  // A 640 x 480 picture needs no GPU: rendering in software spares a machine without a GPU
  // driver a software OpenGL stack (a hundred megabytes and dozens of threads) and starts
  // sooner everywhere. SDL_RENDER_DRIVER in the environment still takes precedence.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  pass_over_events_sent_to_closed_windows();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::string("no display: ") + SDL_GetError();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  const int scale = largest_scale_that_fits();
  window_ = SDL_CreateWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale, SDL_WINDOW_RESIZABLE);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 SCREEN_WIDTH, SCREEN_HEIGHT);
  }
  if (!texture_) {
    std::string reason = std::string("cannot open the window: ") + SDL_GetError();
    close_window();
    return reason;
  }
  SDL_SetWindowMinimumSize(window_, SCREEN_WIDTH, SCREEN_HEIGHT);
  // Whole-number scales only, centred with black bars: every screen pixel stays square.
  SDL_RenderSetLogicalSize(renderer_, SCREEN_WIDTH, SCREEN_HEIGHT);
  SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
  SDL_StartTextInput();
  return std::nullopt;
}

void WindowHost::leave_graphics_mode() {
  close_window();
}

void WindowHost::close_window() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

void WindowHost::show(const machine::Frame& frame) {
  frame_ = frame;
  present();
}

void WindowHost::present() {
  if (!texture_ || !frame_) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  machine::for_each_shown_pixel(*frame_, [&](int x, int y, machine::Rgb c) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels) +
                                          static_cast<std::ptrdiff_t>(y) * pitch);
    row[x] = 0xFF000000u | Uint32{c.red} << 16 | Uint32{c.green} << 8 | Uint32{c.blue};
  });
  SDL_UnlockTexture(texture_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void WindowHost::collect_keys(machine::KeyBuffer& buffer) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event, buffer);
  restore_title_when_due();
}

bool WindowHost::wait_for_key() {
  while (!closed_ && g_ending_signal == 0) {
    // Sleeps no longer than the title's message lasts, so that it goes on time.
    const std::uint64_t wait =
        std::min(WAKE_EVERY_MS, restore_title_when_due().value_or(WAKE_EVERY_MS));
    // Only looks: the event stays queued for collect_keys, which takes it in order.
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(wait)) == 1) return true;
  }
  return false;
}

void WindowHost::write_text(std::string_view text) {
  write_standard_output(text);
}

void WindowHost::write_diagnostic(std::string_view text) {
  write_standard_error(text);
}

int WindowHost::ending_signal() const {
  return g_ending_signal;
}

void WindowHost::handle(const SDL_Event& event, machine::KeyBuffer& buffer) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      return;
    case SDL_WINDOWEVENT:
      // Only a window that was uncovered or resized needs the picture again.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        present();
      }
      return;
    case SDL_TEXTINPUT:
      if (!std::exchange(drop_next_text_, false)) {
        push_typed_text(event.text.text, language_.code_page, buffer);
      }
      return;
    case SDL_KEYDOWN:
      drop_next_text_ = false;
      break;
    default:
      return;
  }
  const SDL_Keycode key = event.key.keysym.sym;
  const Uint16 modifiers = event.key.keysym.mod;
  const bool alt = modifiers & KMOD_ALT;
  if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
    toggle_full_screen();
    return;
  }
  if (key == SDLK_F12) {
    save_screenshot();
    return;
  }
  // The key's text by its place comes now; the layout's text for it comes after, and goes.
  if (const auto by_place = key_by_place(event.key.keysym, language_)) {
    push_typed_text(*by_place, language_.code_page, buffer);
    drop_next_text_ = true;
    return;
  }
  if ((modifiers & KMOD_CTRL) && !alt && key >= SDLK_a && key <= SDLK_z) {
    const char letter = static_cast<char>('A' + (key - SDLK_a));
    if (const auto control = machine::key_named(std::string("Ctrl+") + letter)) {
      buffer.push(*control);
    }
  } else if (const auto named = named_key(key)) {
    buffer.push(*named);
  }
}

void WindowHost::toggle_full_screen() {
  if (!window_) return;
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  present();
}

void WindowHost::save_screenshot() {
  if (!frame_) return;
  for (int number = 1; number <= MOST_SCREENSHOTS; ++number) {
    char name[64];
    std::snprintf(name, sizeof name, "refraction-%04d.png", number);
    const auto error = write_png(name, *frame_, Overwrite::Never);
    if (!error) {
      write_standard_error(std::string("screenshot saved as ") + name + "\n");
      say_in_title(std::string("screenshot saved as ") + name);
      return;
    }
    if (errno != EEXIST) {
      write_standard_error("refraction: " + *error + "\n");
      say_in_title("screenshot not saved: " + *error);
      return;
    }
  }
  write_standard_error("refraction: screenshot not saved: no free name left\n");
  say_in_title("screenshot not saved: no free name left");
}

// Started from a desktop menu, a person sees no standard error: the title says it, beside the
// picture and never over it, until it gives way to the usual title.
void WindowHost::say_in_title(const std::string& message) {
  if (!window_) return;
  SDL_SetWindowTitle(window_, (std::string(TITLE) + ": " + message).c_str());
  title_message_until_ = SDL_GetTicks64() + TITLE_MESSAGE_MS;
}

std::optional<std::uint64_t> WindowHost::restore_title_when_due() {
  if (!title_message_until_) return std::nullopt;
  const std::uint64_t now = SDL_GetTicks64();
  if (now < *title_message_until_) return *title_message_until_ - now;
  title_message_until_.reset();
  if (window_) SDL_SetWindowTitle(window_, TITLE);
  return std::nullopt;
}

}  // namespace host
