#include "machine/keyboard.h"

#include <utility>

namespace machine {

bool KeyBuffer::push(KeyText key) {
  if (full() || key.empty()) return false;
  keys_.push_back(std::move(key));
  return true;
}

KeyText KeyBuffer::take() {
  if (keys_.empty()) return {};
  KeyText key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace machine
