#include "machine/raster.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace machine::raster {

void segment(Screen& screen, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int step_x = x1 < x2 ? 1 : -1;
  const int step_y = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  int x = x1;
  int y = y1;
  while (true) {
    screen.set_pixel(x, y, colour);
    if (x == x2 && y == y2) return;
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x += step_x;
    }
    if (doubled <= dx) {
      error += dx;
      y += step_y;
    }
  }
}

void circle(Screen& screen, int centre_x, int centre_y, int radius, std::uint8_t colour) {
  auto plot_octants = [&](int a, int b) {
    for (auto [x, y] :
         {std::pair{a, b}, {b, a}, {-a, b}, {-b, a}, {a, -b}, {b, -a}, {-a, -b}, {-b, -a}}) {
      screen.set_pixel(centre_x + x, centre_y + y, colour);
    }
  };
  int x = 0;
  int y = radius;
  int decision = 1 - radius;
  while (x <= y) {
    plot_octants(x, y);
    if (decision < 0) {
      decision += 2 * x + 3;
    } else {
      decision += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
}

bool flood_fill(Screen& screen, int seed_x, int seed_y, std::uint8_t fill, std::uint8_t border,
                std::size_t storage_spans) {
  if (!Screen::contains(seed_x, seed_y) || screen.pixel(seed_x, seed_y) == border) return true;

  // Pixels already painted are remembered apart from their colour: the fill colour itself does
  // not bound the region.
  std::vector<bool> painted(static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT, false);
  auto open = [&](int x, int y) {
    return screen.pixel(x, y) != border &&
           !painted[static_cast<std::size_t>(y) * SCREEN_WIDTH + static_cast<std::size_t>(x)];
  };

  std::vector<std::pair<int, int>> seeds;
  seeds.reserve(64);
  seeds.emplace_back(seed_x, seed_y);
  while (!seeds.empty()) {
    const auto [x, y] = seeds.back();
    seeds.pop_back();
    if (!open(x, y)) continue;

    int left = x;
    while (left > 0 && open(left - 1, y)) --left;
    int right = x;
    while (right < SCREEN_WIDTH - 1 && open(right + 1, y)) ++right;
    for (int i = left; i <= right; ++i) {
      screen.set_pixel(i, y, fill);
      painted[static_cast<std::size_t>(y) * SCREEN_WIDTH + static_cast<std::size_t>(i)] = true;
    }

    for (int next_y : {y - 1, y + 1}) {
      if (next_y < 0 || next_y >= SCREEN_HEIGHT) continue;
      bool in_run = false;
      for (int i = left; i <= right; ++i) {
        const bool fillable = open(i, next_y);
        if (fillable && !in_run) {
          if (seeds.size() == storage_spans) return false;
          seeds.emplace_back(i, next_y);
        }
        in_run = fillable;
      }
    }
  }
  return true;
}

}  // namespace machine::raster
