#pragma once

#include <cstddef>
#include <deque>

#include "machine/key_text.h"

namespace machine {

// Keys typed ahead wait here in order until the program takes them. A flood beyond the
// capacity is dropped rather than stored.
class KeyBuffer {
 public:
  static constexpr std::size_t CAPACITY = 4096;

  // Returns false when the buffer is full and the key was dropped.
  bool push(KeyText key);
  bool full() const { return keys_.size() >= CAPACITY; }
  bool empty() const { return keys_.empty(); }

  // The oldest key, or the empty text when none is waiting.
  KeyText take();

 private:
  std::deque<KeyText> keys_;
};

}  // namespace machine
