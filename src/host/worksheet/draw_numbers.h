#pragma once

#include <cstdint>

namespace host {

// The numbers a worksheet's variants are drawn with: SplitMix64, which is the same sequence of
// 64-bit words for a seed on every machine and compiler, with a step of our own to a range, so
// that nothing depends on how a standard library maps its generators into a range.
class DrawNumbers {
 public:
  explicit DrawNumbers(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next();

  // A whole number from 0 to count - 1, each as likely as the others: words from the top of
  // the range that would favour the small numbers are drawn again. `count` is at least 1.
  std::uint64_t below(std::uint64_t count);

 private:
  std::uint64_t state_;
};

}  // namespace host
