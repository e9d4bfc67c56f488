#include "host/shared/report.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace host {

namespace {

std::string number(float value) {
  if (!std::isfinite(value)) return "null";
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// A double as a double reads it back.
std::string number(double value) {
  if (!std::isfinite(value)) return "null";
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string number(const std::optional<double>& value) {
  return value ? number(*value) : "null";
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal plus a temporary string.
std::string medium(const lesson::ChosenMedium& chosen) {
  std::string out = "{\"number\": ";
  out += number(chosen.number);
  out += ", \"name\": ";
  out += quoted(chosen.name);
  out += ", \"index\": ";
  out += number(chosen.index);
  return out + "}";
}

std::string point(float x, float y) {
  std::string out = "[";
  out += number(x);
  out += ", ";
  out += number(y);
  return out + "]";
}

// The critical-angle lesson's pair of media has a critical angle, null between equal media;
// the refraction lesson's report has no such field.
std::string critical_angle(const lesson::MediaResult& media) {
  if (media.lesson != lesson::LessonName::Critical) return "";
  std::string out = ",\n      \"critical_deg\": ";
  out += media.critical_deg ? number(*media.critical_deg) : "null";
  return out;
}

std::string total_reflection(const lesson::AngleResult& angle) {
  if (!angle.critical) return "";
  std::string out = ",\n          \"totally_reflected\": ";
  out += angle.critical->totally_reflected ? "true" : "false";
  return out;
}

// The rays as drawn: the refraction lesson's four, or the critical-angle lesson's incident
// ray and those of the refracted and the reflected rays that it draws.
std::vector<lesson::DrawnRay> rays_of(const lesson::AngleResult& angle) {
  if (!angle.critical) return {angle.rays.begin(), angle.rays.end()};
  std::vector<lesson::DrawnRay> rays = {angle.critical->incident};
  if (angle.critical->refracted) rays.push_back(*angle.critical->refracted);
  if (angle.critical->reflected) rays.push_back(*angle.critical->reflected);
  return rays;
}

}  // namespace

void AnswerReport::media_chosen(const lesson::MediaResult& media) {
  choices_.push_back({media, {}});
}

void AnswerReport::rays_drawn(const lesson::AngleResult& angle) {
  if (!choices_.empty()) choices_.back().angles.push_back(angle);
}

std::string AnswerReport::json(int exit_status) const {
  std::string out = "{\n  \"exit_status\": " + std::to_string(exit_status) + ",\n  \"media\": [";
  for (std::size_t c = 0; c < choices_.size(); ++c) {
    const Choice& choice = choices_[c];
    out += c ? ",\n" : "\n";
    out += "    {\n      \"first\": " + medium(choice.media.first) +
           ",\n      \"second\": " + medium(choice.media.second) +
           ",\n      \"index_ratio\": " + number(choice.media.index_ratio) +
           critical_angle(choice.media) + ",\n      \"angles\": [";
    for (std::size_t a = 0; a < choice.angles.size(); ++a) {
      const lesson::AngleResult& angle = choice.angles[a];
      out += a ? ",\n" : "\n";
      out += "        {\n          \"incidence_deg\": " + number(angle.incidence_deg) +
             ",\n          \"refraction_deg\": " + number(angle.refraction_deg) +
             ",\n          \"refraction_rad\": " + number(angle.refraction_rad) +
             ",\n          \"incidence_rad\": " + number(angle.incidence_rad) +
             ",\n          \"sin_incidence\": " + number(angle.sin_incidence) +
             ",\n          \"sin_refraction\": " + number(angle.sin_refraction) +
             ",\n          \"sine_ratio\": " + number(angle.sine_ratio) +
             ",\n          \"sin_incidence_deg\": " + number(angle.sin_incidence_deg) +
             ",\n          \"sin_refraction_deg\": " + number(angle.sin_refraction_deg) +
             ",\n          \"sine_ratio_deg\": " + number(angle.sine_ratio_deg) +
             total_reflection(angle) + ",\n          \"rays\": {";
      const std::vector<lesson::DrawnRay> rays = rays_of(angle);
      for (std::size_t r = 0; r < rays.size(); ++r) {
        const lesson::DrawnRay& ray = rays[r];
        out += r ? "," : "";
        out += "\n            " + quoted(std::string(ray.name)) +
               ": {\"from\": " + point(ray.from_x, ray.from_y) +
               ", \"to\": " + point(ray.to_x, ray.to_y) + "}";
      }
      out += "\n          }\n        }";
    }
    out += choice.angles.empty() ? "]\n    }" : "\n      ]\n    }";
  }
  out += choices_.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

}  // namespace host
