// The lesson in a web page: runs it once, in the language the page asks for, on the web host
// and tells the page when it ends. Each of the page's lessons is a program of its own, built
// from this file (REFRACTION_CRITICAL_LESSON chooses the critical-angle lesson), so that a
// visit to one loads nothing of the other.
#include "host/web/page_language.h"
#include "host/web/web_host.h"
#include "lesson/program.h"

int main() {
  const lesson::Language& language = host::page::asked_language();
  host::WebHost web(language);
#ifdef REFRACTION_CRITICAL_LESSON
  const int status = lesson::run_critical_program(web, &web, language);
#else
  const int status = lesson::run_refraction_program(web, &web, language);
#endif
  web.finish(status);
  return status;
}
