// An event sent from a second X connection to a window that is gone by the time the server
// takes it, as SDL's wakeup of its own event wait can be when the last key ends the lesson:
// with the window program's handling of X errors, closing that connection reports the error
// and the program goes on (status 0); with Xlib's default handling it would end with status 1.
// Usage: sent_to_closed_window (with DISPLAY set)
#include <X11/Xlib.h>

#include <cstdio>

#include "host/window/x11_errors.h"

int main() {
  host::pass_over_events_sent_to_closed_windows();
  Display* owner = XOpenDisplay(nullptr);
  Display* waker = XOpenDisplay(nullptr);
  if (!owner || !waker) {
    std::fputs("sent_to_closed_window: cannot open the display\n", stderr);
    return 2;
  }
  const Window window = XCreateSimpleWindow(owner, DefaultRootWindow(owner), 0, 0, 8, 8, 0, 0, 0);
  XDestroyWindow(owner, window);
  XSync(owner, False);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.format = 8;
  XSendEvent(waker, window, False, NoEventMask, &event);
  XCloseDisplay(waker);
  XCloseDisplay(owner);
  return 0;
}
