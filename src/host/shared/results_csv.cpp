#include "host/shared/results_csv.h"

#include <cmath>

#include "host/shared/decimal_text.h"

namespace host {

std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

void ResultsCsv::rays_drawn(const lesson::AngleResult& angle) {
  rows_.push_back(csv_row(media_, angle));
}

namespace {

// A number of the lesson's, or an empty value where the angle has none (no refraction when
// the light is totally reflected).
ResultValue number_value(float number) {
  if (!std::isfinite(number)) return {};
  return {{}, number};
}

}  // namespace

std::array<ResultValue, RESULT_COLUMNS> result_values(const lesson::MediaResult& m,
                                                      const lesson::AngleResult& angle) {
  return {{{{}, m.first.number},
           {m.first.name, {}},
           {{}, m.first.index},
           {{}, m.second.number},
           {m.second.name, {}},
           {{}, m.second.index},
           {{}, m.index_ratio},
           {{}, angle.incidence_deg},
           number_value(angle.refraction_deg),
           {{}, static_cast<float>(angle.sin_incidence_deg)},
           number_value(static_cast<float>(angle.sin_refraction_deg))}};
}

std::string csv_row(const lesson::MediaResult& m, const lesson::AngleResult& angle) {
  std::string row;
  for (const ResultValue& value : result_values(m, angle)) {
    if (!row.empty()) row += ",";
    row += value.number ? shortest_decimal(*value.number) : csv_field(value.name);
  }
  if (angle.critical) {
    row += ",";
    if (angle.critical->critical_deg) row += shortest_decimal(*angle.critical->critical_deg);
    row += angle.critical->totally_reflected ? ",true" : ",false";
  }
  return row;
}

std::string ResultsCsv::text() const {
  std::string out = std::string(HEADER);
  if (lesson_ == lesson::LessonName::Critical) out += CRITICAL_COLUMNS;
  out += "\r\n";
  for (const std::string& row : rows_) out += row + "\r\n";
  return out;
}

}  // namespace host
