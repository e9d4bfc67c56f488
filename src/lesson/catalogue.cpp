#include "lesson/catalogue.h"

#include <algorithm>
#include <stdexcept>

namespace lesson {

const Medium& find_medium(float number) {
  const auto found = std::find_if(media_catalogue.begin(), media_catalogue.end(),
                                  [number](const Medium& m) { return m.number == number; });
  if (found == media_catalogue.end()) throw std::out_of_range("no medium with that number");
  return *found;
}

}  // namespace lesson
