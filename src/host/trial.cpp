#include "host/trial.h"

#include <cstdlib>

#include "lesson/catalogue.h"

namespace host {

namespace {

bool all_digits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// A medium's number: digits only, from 1 to 10.
int medium_number(const std::string& text) {
  if (!all_digits(text) || text.size() > 2) return 0;
  const int number = std::atoi(text.c_str());
  return number >= 1 && number <= lesson::MEDIA_COUNT ? number : 0;
}

// An angle: digits with at most one decimal point among, before or after them, from 0 to 90.
bool readable_angle(const std::string& text) {
  const auto point = text.find('.');
  const std::string whole = text.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  if (whole.empty() && fraction.empty()) return false;
  if (!whole.empty() && !all_digits(whole)) return false;
  if (!fraction.empty() && !all_digits(fraction)) return false;
  return std::strtod(text.c_str(), nullptr) <= 90;
}

}  // namespace

std::string Trial::key_script() const {
  return std::to_string(first) + "\n" + std::to_string(second) + "\n" + angle + "\n";
}

std::variant<Trial, std::string> read_trial(const std::string& text) {
  const std::string named = "--trial '" + text + "': ";
  const auto colon = text.find(':');
  const auto second_colon = colon == std::string::npos ? colon : text.find(':', colon + 1);
  if (second_colon == std::string::npos || text.find(':', second_colon + 1) != std::string::npos) {
    return named + "a trial is FIRST:SECOND:ANGLE, such as 10:9:30";
  }
  Trial trial{text, medium_number(text.substr(0, colon)),
              medium_number(text.substr(colon + 1, second_colon - colon - 1)),
              text.substr(second_colon + 1)};
  if (!trial.first || !trial.second) {
    return named + "a medium's number is a whole number from 1 to 10";
  }
  const lesson::Medium& first = lesson::media_catalogue[static_cast<std::size_t>(trial.first - 1)];
  const lesson::Medium& second =
      lesson::media_catalogue[static_cast<std::size_t>(trial.second - 1)];
  if (second.index_as_second < first.index_as_first) {
    return named + "the block is less dense than the first medium, which the lesson does not " +
           "accept";
  }
  if (!readable_angle(trial.angle)) {
    return named + "the angle of incidence is a number of degrees from 0 to 90";
  }
  return trial;
}

}  // namespace host
