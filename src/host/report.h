#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lesson/observer.h"

namespace host {

// What a run showed and computed, for a worksheet's answer key: each choice of media with its
// indices and index_ratio, and under it each angle answered with the angle of refraction and
// the rays' end points. Every number is the lesson's stored single-precision value, printed
// with nine significant digits so that it reads back as exactly that value.
class AnswerReport : public lesson::Observer {
 public:
  // The names are shown in this code page; the report gives them in UTF-8.
  explicit AnswerReport(const machine::CodePage& code_page = machine::CODE_PAGE_437)
      : code_page_(code_page) {}

  void media_chosen(const lesson::LessonState& state) override;
  void rays_drawn(const lesson::LessonState& state) override;

  // The report as a JSON document.
  std::string json(int exit_status) const;

 private:
  struct Angle {
    float incidence_deg, refraction_deg, refraction_rad;
    std::array<lesson::DrawnRay, 4> rays;
  };
  struct Choice {
    float first_number, second_number, first_index, second_index, index_ratio;
    std::string first_name, second_name;
    std::vector<Angle> angles;
  };
  const machine::CodePage& code_page_;
  std::vector<Choice> choices_;
};

// Writes the text to the file; returns the reason when it cannot.
std::optional<std::string> write_text_file(const std::string& path, const std::string& text);

}  // namespace host
