#include "host/headless/headless_host.h"

#include "host/console.h"

namespace host {

void HeadlessHost::collect_keys(machine::KeyBuffer& buffer) {
  while (next_key_ < keys_.size() && !buffer.full()) buffer.push(keys_[next_key_++]);
}

void HeadlessHost::write_text(std::string_view text) {
  write_standard_output(text);
}

void HeadlessHost::write_diagnostic(std::string_view text) {
  write_standard_error(text);
}

}  // namespace host
