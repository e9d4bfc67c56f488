// The lesson in a web page: runs it once on the web host and tells the page when it ends.
#include "flow/program.h"
#include "host/web_host.h"

int main() {
  host::WebHost web;
  const int status = flow::run_program(web);
  web.finish(status);
  return status;
}
