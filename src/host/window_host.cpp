#include "host/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <vector>

#include "host/console.h"
#include "host/png_file.h"
#include "host/utf8.h"
#include "screen/font.h"
#include "screen/key_text.h"

namespace host {

namespace {

using screen::kScreenHeight;
using screen::kScreenWidth;

// Wakes the sleeping wait now and then so that a signal is seen; idle cost stays negligible.
constexpr Uint32 kWakeEveryMs = 250;
constexpr int kMostScreenshots = 10000;

volatile std::sig_atomic_t g_ending_signal = 0;

extern "C" void note_signal(int number) {
  g_ending_signal = number;
}

std::optional<std::uint8_t> special_key_scan_code(SDL_Keycode key) {
  namespace scan = screen::scan_code;
  switch (key) {
    case SDLK_LEFT:
      return scan::kLeft;
    case SDLK_RIGHT:
      return scan::kRight;
    case SDLK_UP:
      return scan::kUp;
    case SDLK_DOWN:
      return scan::kDown;
    case SDLK_HOME:
      return scan::kHome;
    case SDLK_END:
      return scan::kEnd;
    case SDLK_PAGEUP:
      return scan::kPageUp;
    case SDLK_PAGEDOWN:
      return scan::kPageDown;
    case SDLK_INSERT:
      return scan::kInsert;
    case SDLK_DELETE:
      return scan::kDelete;
    default:
      break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F10) {
    return static_cast<std::uint8_t>(scan::kF1 + (key - SDLK_F1));
  }
  return std::nullopt;
}

std::optional<std::uint8_t> control_key_code(SDL_Keycode key) {
  namespace code = screen::key_code;
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return code::kEnter;
    case SDLK_BACKSPACE:
      return code::kBackspace;
    case SDLK_TAB:
      return code::kTab;
    case SDLK_ESCAPE:
      return code::kEscape;
    default:
      return std::nullopt;
  }
}

// Typed text arrives as UTF-8; each character becomes its code-page-437 byte or is dropped.
void push_typed_text(std::string_view text, screen::KeyBuffer& buffer) {
  while (!text.empty()) {
    const auto character = take_utf8(text);
    if (!character) continue;
    if (const auto code = screen::code_page_437_byte(*character)) {
      buffer.push(screen::character_key(*code));
    }
  }
}

int largest_scale_that_fits() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / kScreenWidth, usable.h / kScreenHeight));
}

}  // namespace

WindowHost::WindowHost() {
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
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::string("no display: ") + SDL_GetError();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  const int scale = largest_scale_that_fits();
  window_ = SDL_CreateWindow("refraction", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale, kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
  }
  if (!texture_) {
    std::string reason = std::string("cannot open the window: ") + SDL_GetError();
    close_window();
    return reason;
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
  // Whole-number scales only, centred with black bars: every screen pixel stays square.
  SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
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

void WindowHost::show(const screen::Screen& screen, std::optional<screen::Cell> cursor_mark) {
  frame_ = compose_frame(screen, cursor_mark);
  present();
}

void WindowHost::present() {
  if (!texture_ || !frame_) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  std::array<Uint32, 16> argb;
  for (std::size_t i = 0; i < argb.size(); ++i) {
    const screen::Rgb c = frame_->palette[i];
    argb[i] = 0xFF000000u | Uint32{c.red} << 16 | Uint32{c.green} << 8 | Uint32{c.blue};
  }
  for (int y = 0; y < kScreenHeight; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels) +
                                          static_cast<std::ptrdiff_t>(y) * pitch);
    const std::uint8_t* colours =
        frame_->colours.data() + static_cast<std::size_t>(y) * kScreenWidth;
    for (int x = 0; x < kScreenWidth; ++x) row[x] = argb[colours[x] & 15];
  }
  SDL_UnlockTexture(texture_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void WindowHost::collect_keys(screen::KeyBuffer& buffer) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event, buffer);
}

bool WindowHost::wait_for_key() {
  while (!closed_ && g_ending_signal == 0) {
    // Only looks: the event stays queued for collect_keys, which takes it in order.
    if (SDL_WaitEventTimeout(nullptr, kWakeEveryMs) == 1) return true;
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

void WindowHost::handle(const SDL_Event& event, screen::KeyBuffer& buffer) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      return;
    case SDL_WINDOWEVENT:
      present();
      return;
    case SDL_TEXTINPUT:
      push_typed_text(event.text.text, buffer);
      return;
    case SDL_KEYDOWN:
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
  if ((modifiers & KMOD_CTRL) && !alt && key >= SDLK_a && key <= SDLK_z) {
    buffer.push(screen::character_key(static_cast<std::uint8_t>(key - SDLK_a + 1)));
  } else if (const auto code = control_key_code(key)) {
    buffer.push(screen::character_key(*code));
  } else if (const auto scan = special_key_scan_code(key)) {
    buffer.push(screen::scan_code_key(*scan));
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
  for (int number = 1; number <= kMostScreenshots; ++number) {
    char name[64];
    std::snprintf(name, sizeof name, "refraction-%04d.png", number);
    const auto error = write_png(name, *frame_, Overwrite::Never);
    if (!error) {
      write_standard_error(std::string("screenshot saved as ") + name + "\n");
      return;
    }
    if (errno != EEXIST) {
      write_standard_error(*error + "\n");
      return;
    }
  }
  write_standard_error("screenshot not saved: no free name left\n");
}

}  // namespace host
