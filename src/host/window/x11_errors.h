#pragma once

namespace host {

// SDL wakes its own event wait by sending an event to the window from a second X connection.
// When the key that ends the lesson wakes it, that event may reach the server only after the
// window is gone, and SDL reads the server's BadWindow for it when it closes that connection:
// Xlib's default handler would then end a lesson that ended well with status 1. This makes
// Xlib pass over exactly that error (a sent event to a window that no longer exists) and
// hands every other one to the handler before it. Called before SDL starts its video, so that
// SDL, which puts back the handler it found when it stops, puts back this one.
void pass_over_events_sent_to_closed_windows();

}  // namespace host
