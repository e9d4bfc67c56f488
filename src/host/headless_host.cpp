#include "host/headless_host.h"

#include "host/console.h"

namespace host {

void HeadlessHost::show(const screen::Screen& screen, std::optional<screen::Cell> cursor_mark) {
  last_frame_ = compose_frame(screen, cursor_mark);
}

void HeadlessHost::collect_keys(screen::KeyBuffer& buffer) {
  while (next_key_ < keys_.size() && !buffer.full()) buffer.push(keys_[next_key_++]);
}

void HeadlessHost::write_text(std::string_view text) {
  write_standard_output(text);
}

void HeadlessHost::write_diagnostic(std::string_view text) {
  write_standard_error(text);
}

}  // namespace host
