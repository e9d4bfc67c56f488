#pragma once

#include <string>

#include "lesson/language.h"

namespace host::page {

// The language the page asks for, with its lesson texts and code page: the page's programs
// carry those of the languages the program names only, and every other language's come from
// the page with its words. Where they have not come (its words could not be fetched), English, as
// the page then speaks; for a language the program does not know, the default.
const lesson::Language& asked_language();

}  // namespace host::page
