#include "lesson/language.h"

#include <algorithm>

namespace lesson {

// The first prompt says "Vvedide" and the second "Vvedite", the menu's line for "d" has one
// blank after the letter, and glass is "9-Steklo" in the menu but "Steclo" on the scene: these
// are the texts, not slips to correct.
const Language LATIN{
    "latin",
    "ru-Latn",
    machine::CODE_PAGE_437,
    {" a  vixod", " s  smena sred", " d smena ugla"},
    "Vvedide nomer pervogo veschestva  ",
    "Vvedite nomer vtorogo veschestva  ",
    "vvedite   ugol  ",
    {"1-Voda", "2-Kedrovoe maslo", "3-Serouglerod", "4-Led", "5-Kamennaja sol", "6-Kvarc",
     "7-Rubin", "8-Almas", "9-Steklo", "10-Vosdux"},
    {"Voda", "Kedrovoe maslo", "Serouglerod", "Led", "Kamennaja sol", "Kvarc", "Rubin", "Almas",
     "Steclo", "Vosdux"},
    {},
};

const Language RUSSIAN{
    "ru",
    "ru",
    machine::CODE_PAGE_866,
    {" a  выход", " s  смена сред", " d  смена угла"},
    "Введите номер первого вещества  ",
    "Введите номер второго вещества  ",
    "введите   угол  ",
    {"1-Вода", "2-Кедровое масло", "3-Сероуглерод", "4-Лёд", "5-Каменная соль", "6-Кварц",
     "7-Рубин", "8-Алмаз", "9-Стекло", "10-Воздух"},
    {"Вода", "Кедровое масло", "Сероуглерод", "Лёд", "Каменная соль", "Кварц", "Рубин", "Алмаз",
     "Стекло", "Воздух"},
    {"ф", "ы", "в"},
};

const Language ENGLISH{
    "en",
    "en",
    machine::CODE_PAGE_437,
    {" a  exit", " s  new media", " d  new angle"},
    "Number of the first medium  ",
    "Number of the second medium  ",
    "incidence angle  ",
    {"1-Water", "2-Cedar oil", "3-Carbon disulphide", "4-Ice", "5-Rock salt", "6-Quartz", "7-Ruby",
     "8-Diamond", "9-Glass", "10-Air"},
    {"Water", "Cedar oil", "Carbon disulphide", "Ice", "Rock salt", "Quartz", "Ruby", "Diamond",
     "Glass", "Air"},
    {},
};

std::span<const Language* const> languages() {
  static constexpr std::array<const Language*, 3> all = {&LATIN, &RUSSIAN, &ENGLISH};
  return all;
}

const Language* language_named(std::string_view name) {
  const auto all = languages();
  const auto found =
      std::find_if(all.begin(), all.end(), [name](const Language* l) { return l->name == name; });
  return found == all.end() ? nullptr : *found;
}

}  // namespace lesson
