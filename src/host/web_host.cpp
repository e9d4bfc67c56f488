#include "host/web_host.h"

#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "host/frame.h"
#include "screen/font.h"

// The page side lives in web/lesson.js: it keeps the typed keys in a queue and draws frames.
EM_JS(void, web_install_code_page, (const char32_t* unicode),
      { Module.lesson.installCodePage(HEAPU32.subarray(unicode >> 2, (unicode >> 2) + 256)); });
EM_JS(void, web_present, (const std::uint8_t* rgba),
      { Module.lesson.present(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4)); });
EM_JS(void, web_blank, (), { Module.lesson.blank(); });
EM_JS(int, web_take_key, (), { return Module.lesson.takeKey(); });
EM_ASYNC_JS(void, web_wait_for_key, (), { await Module.lesson.keyArrived(); });
EM_JS(void, web_write_text, (const char* text, int length, bool own_line),
      { Module.lesson.report(UTF8ToString(text, length), own_line); });
EM_JS(void, web_finish, (int status), { Module.lesson.finish(status); });

namespace host {

WebHost::WebHost() {
  web_install_code_page(screen::kCodePage437Unicode.data());
}

std::optional<std::string> WebHost::enter_graphics_mode() {
  return std::nullopt;
}

void WebHost::leave_graphics_mode() {
  web_blank();
}

void WebHost::show(const screen::Screen& screen, std::optional<screen::Cell> cursor_mark) {
  const Frame frame = compose_frame(screen, cursor_mark);
  std::vector<std::uint8_t> rgba(frame.colours.size() * 4);
  for (std::size_t i = 0; i < frame.colours.size(); ++i) {
    const screen::Rgb colour = frame.palette[frame.colours[i] & 15];
    rgba[4 * i] = colour.red;
    rgba[4 * i + 1] = colour.green;
    rgba[4 * i + 2] = colour.blue;
    rgba[4 * i + 3] = 255;
  }
  web_present(rgba.data());
}

void WebHost::collect_keys(screen::KeyBuffer& buffer) {
  // Each key comes as its first byte plus 256 times its scan code plus 65536 for two bytes.
  for (int key = web_take_key(); key >= 0 && !buffer.full(); key = web_take_key()) {
    const auto first = static_cast<std::uint8_t>(key & 0xFF);
    const auto second = static_cast<std::uint8_t>((key >> 8) & 0xFF);
    buffer.push(key >> 16 ? screen::scan_code_key(second) : screen::character_key(first));
  }
}

bool WebHost::wait_for_key() {
  web_wait_for_key();
  return true;
}

void WebHost::write_text(std::string_view text) {
  web_write_text(text.data(), static_cast<int>(text.size()), false);
}

void WebHost::write_diagnostic(std::string_view text) {
  web_write_text(text.data(), static_cast<int>(text.size()), true);
}

void WebHost::finish(int status) {
  web_finish(status);
}

}  // namespace host
