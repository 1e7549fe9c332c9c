#pragma once
// The first and the last call of the web-socket host: starting the server drawing system with
// the web back end on it, and shutting the drawing system down.

namespace Rq {
// Starts the drawing system (kernel, file module, CAD runtime, DWG module), installs the
// display-change manager that sends a tracked command's changes, registers the web entity
// classes and the background entity's class, makes the drawing server and then the app
// delegate, the sketch and the background. A second call makes nothing new. The argument is
// not read.
void DoInternal(bool flag = true);
// Shuts the drawing system down, then destroys the display-change manager and forgets its
// factory: both are the back end's code, which the host may unload before the process ends, so
// they must not be left for the CAD runtime to destroy at exit. The back end's own singletons
// stay for the host's destroyInstance calls.
void UnInit();
}  // namespace Rq
