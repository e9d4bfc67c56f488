#include "host/teacher_words.h"

#include <algorithm>
#include <span>

namespace host {

namespace {

struct Word {
  std::string_view key, text;
};

constexpr Word ENGLISH_WORDS[] = {
    {"page.heading", "Refraction of light"},
    {"page.decimal_separator", "."},
    {"results.media", "Media"},
    {"results.incidence", "Angle of incidence i"},
    {"results.refraction", "Angle of refraction r"},
    {"worksheet.trial", "Trial {n}"},
    {"worksheet.first_medium", "First medium"},
    {"worksheet.second_medium", "Second medium (the block)"},
    {"worksheet.measure_refraction", "Angle of refraction r, measured on the scale:"},
    {"worksheet.ratio", "sin i / sin r:"},
    {"worksheet.block_index", "Refractive index of the block:"},
    {"worksheet.answer_key", "Answer key"},
    {"worksheet.index_first", "Index of the first medium"},
    {"worksheet.index_second", "Index of the second medium"},
    {"worksheet.name", "Name:"},
};

constexpr Word RUSSIAN_WORDS[] = {
    {"page.heading", "Преломление света"},
    {"page.decimal_separator", ","},
    {"results.media", "Среды"},
    {"results.incidence", "Угол падения i"},
    {"results.refraction", "Угол преломления r"},
    {"worksheet.trial", "Опыт {n}"},
    {"worksheet.first_medium", "Первая среда"},
    {"worksheet.second_medium", "Вторая среда (пластинка)"},
    {"worksheet.measure_refraction", "Угол преломления r, измеренный по шкале:"},
    {"worksheet.ratio", "sin i / sin r:"},
    {"worksheet.block_index", "Показатель преломления пластинки:"},
    {"worksheet.answer_key", "Ответы"},
    {"worksheet.index_first", "Показатель преломления первой среды"},
    {"worksheet.index_second", "Показатель преломления второй среды"},
    {"worksheet.name", "Фамилия, имя:"},
};

std::span<const Word> words_of(const lesson::Language& language) {
  if (&language == &lesson::RUSSIAN) return RUSSIAN_WORDS;
  return ENGLISH_WORDS;
}

}  // namespace

std::string_view teacher_word(const lesson::Language& language, std::string_view key) {
  const auto words = words_of(language);
  const auto found =
      std::find_if(words.begin(), words.end(), [key](const Word& word) { return word.key == key; });
  return found == words.end() ? key : found->text;
}

std::string filled(std::string_view word, std::string_view name, std::string_view value) {
  const std::string placeholder = "{" + std::string(name) + "}";
  std::string out(word);
  for (auto at = out.find(placeholder); at != std::string::npos;
       at = out.find(placeholder, at + value.size())) {
    out.replace(at, placeholder.size(), value);
  }
  return out;
}

}  // namespace host
