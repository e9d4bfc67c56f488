#pragma once

#include <array>
#include <utility>

namespace testing_support {

// The twelve pixels around its centre that a circle of radius 2 sets.
// clang-format off
inline constexpr std::array<std::pair<int, int>, 12> RADIUS_TWO_OFFSETS = {{
    {2, 0}, {-2, 0}, {2, 1}, {2, -1}, {-2, 1}, {-2, -1},
    {0, 2}, {0, -2}, {1, 2}, {-1, 2}, {1, -2}, {-1, -2},
}};
// clang-format on

}  // namespace testing_support
