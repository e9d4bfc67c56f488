// Runs the real scene and angle stage for every pair of media with a distinct index ratio and
// for every angle from 0 to 90 in steps of 0.01 degree, plus a spread of arbitrary single-
// precision angles, and prints one hash per pair of every value the stages assign. Two builds
// whose working precision is computed differently (hardware long double, SoftExtended) must
// print the same lines: then every ray they draw is the same.
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "lesson/angle_stage.h"
#include "lesson/catalogue.h"
#include "lesson/scene.h"
#include "lesson/selection_screen.h"
#include "lesson/state.h"
#include "support/recording_host.h"

namespace {

using testing_support::HERE;

class Hash {
 public:
  void add(float value) {
    std::uint32_t bits;
    static_assert(sizeof bits == sizeof value);
    __builtin_memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i) {
      state_ = (state_ ^ ((bits >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
    }
  }
  std::uint64_t value() const { return state_; }

 private:
  std::uint64_t state_ = 0xCBF29CE484222325ull;
};

void add_rays(Hash& hash, const lesson::LessonState& s) {
  for (float v : {s.incidence_deg, s.incident_dir, s.incident_end_x, s.incident_end_y,
                  s.incidence_rad, s.refraction_cos, s.refraction_tan, s.exit_x, s.emergent_dir,
                  s.emergent_end_x, s.emergent_end_y, s.refraction_rad, s.continuation_dir,
                  s.continuation_end_x, s.continuation_end_y}) {
    hash.add(v);
  }
}

std::vector<std::string> angle_lines() {
  std::vector<std::string> lines;
  char text[32];
  for (int hundredths = 0; hundredths <= 9000; ++hundredths) {
    std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
    lines.emplace_back(text);
  }
  // Arbitrary singles across the range, written so that they read back as themselves.
  std::uint32_t state = 12345;
  for (int i = 0; i < 3000; ++i) {
    state = state * 1664525u + 1013904223u;
    std::snprintf(text, sizeof text, "%.9g", 90.0 * (state >> 8) / double(1 << 24));
    lines.emplace_back(text);
  }
  return lines;
}

}  // namespace

int main() {
  const std::vector<std::string> angles = angle_lines();
  std::set<float> ratios_seen;
  for (const lesson::Medium& first : lesson::media_catalogue) {
    for (const lesson::Medium& second : lesson::media_catalogue) {
      if (second.index_as_second < first.index_as_first) continue;
      const float ratio = second.index_as_second / first.index_as_first;
      if (!ratios_seen.insert(ratio).second) continue;

      std::vector<machine::KeyText> keys;
      for (const std::string& angle : angles) {
        for (const machine::KeyText& key : testing_support::keys_for(angle + "\r")) {
          keys.push_back(key);
        }
      }
      testing_support::RecordingHost host(keys);
      machine::Machine m{host};
      lesson::LessonState state;
      state.first_number = static_cast<float>(first.number);
      state.second_number = static_cast<float>(second.number);
      lesson::take_media(state);
      lesson::Context context{m, state};
      m.set_graphics_mode(machine::Machine::GRAPHICS_MODE, HERE);

      Hash hash;
      lesson::draw_scene(context);
      for (std::uint8_t pixel : m.screen().pixels()) hash.add(pixel);
      hash.add(state.index_ratio);
      for (std::size_t i = 0; i < angles.size(); ++i) {
        m.set_text_position(1, 1, HERE);
        lesson::run_angle_stage(context);
        add_rays(hash, state);
      }
      std::printf("%d -> %d: %zu angles, %016llx\n", first.number, second.number, angles.size(),
                  static_cast<unsigned long long>(hash.value()));
    }
  }
  return 0;
}
