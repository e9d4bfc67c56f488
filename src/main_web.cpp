// The lesson in a web page: runs it once on the web host and tells the page when it ends.
#include "host/web/web_host.h"
#include "lesson/program.h"

int main() {
  host::WebHost web;
  const int status = lesson::run_program(web, &web);
  web.finish(status);
  return status;
}
