// The lesson in a web page: runs it once, in the language the page asks for, on the web host
// and tells the page when it ends. The page offers the refraction lesson alone, so its program
// holds nothing of the critical-angle lesson.
#include "host/web/page_calls.h"
#include "host/web/web_host.h"
#include "lesson/program.h"

int main() {
  const lesson::Language* named = lesson::language_named(host::page::language());
  const lesson::Language& language = named ? *named : lesson::LATIN;
  host::WebHost web(language);
  const int status = lesson::run_refraction_program(web, &web, language);
  web.finish(status);
  return status;
}
