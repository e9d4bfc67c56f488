#include "host/worksheet/draw_numbers.h"

namespace host {

std::uint64_t DrawNumbers::next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
  z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
  return z ^ (z >> 31);
}

std::uint64_t DrawNumbers::below(std::uint64_t count) {
  // The largest multiple of count that 64 bits hold, less one, is where the even share ends:
  // 2^64 mod count words above it are thrown back.
  const std::uint64_t thrown_back = (0 - count) % count;
  for (;;) {
    const std::uint64_t word = next();
    if (word >= thrown_back) return word % count;
  }
}

}  // namespace host
