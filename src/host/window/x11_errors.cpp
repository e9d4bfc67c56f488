#include "host/window/x11_errors.h"

#if REFRACTION_WINDOW_X11
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace host {

#if REFRACTION_WINDOW_X11
namespace {

XErrorHandler g_handler_before = nullptr;

int pass_over_sent_to_closed_window(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return g_handler_before ? g_handler_before(display, error) : 0;
}

}  // namespace

void pass_over_events_sent_to_closed_windows() {
  if (g_handler_before) return;
  g_handler_before = XSetErrorHandler(pass_over_sent_to_closed_window);
}
#else
void pass_over_events_sent_to_closed_windows() {}  // no X: SDL runs on another window system
#endif

}  // namespace host
