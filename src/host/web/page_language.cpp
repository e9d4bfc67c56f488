#include "host/web/page_language.h"

#include <optional>
#include <span>
#include <string_view>

#include "host/web/page_calls.h"

namespace host::page {

namespace {

// Each line in turn into the fields, an empty one keeping the table's text.
void take(std::string_view& lines, std::span<std::string_view> fields) {
  for (std::string_view& field : fields) {
    const std::size_t end = lines.find('\n');
    const std::string_view line = lines.substr(0, end);
    lines = end == std::string_view::npos ? std::string_view{} : lines.substr(end + 1);
    if (!line.empty()) field = line;
  }
}

}  // namespace

const lesson::Language& asked_language() {
  const lesson::Language* named = lesson::language_named(language());
  if (named == nullptr) return lesson::LATIN;
  if (!named->command_menu[0].empty()) return *named;  // carried by the program
  // The texts live as long as the program: the lesson runs once.
  static const std::string texts = lesson_texts();
  // Without its words the page speaks English, and so does the lesson.
  if (texts.empty()) return lesson::ENGLISH;
  static std::optional<lesson::Language> given;
  given.emplace(*named);
  std::string_view lines = texts;
  take(lines, given->command_menu);
  take(lines, {&given->first_prompt, 1});
  take(lines, {&given->second_prompt, 1});
  take(lines, {&given->angle_prompt, 1});
  take(lines, given->menu_lines);
  take(lines, given->scene_names);
  take(lines, given->texts);
  return *given;
}

}  // namespace host::page
