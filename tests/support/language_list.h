#pragma once

#include <string>

#include "lesson/language.h"

namespace testing_support {

// The build's languages as a usage error names them: "latin, be, bg, …".
inline std::string every_code() {
  std::string codes;
  for (const lesson::Language* language : lesson::languages()) {
    codes += (codes.empty() ? "" : ", ") + std::string(language->name);
  }
  return codes;
}

}  // namespace testing_support
