#pragma once
// Start-up of the API.
class IKvArx;

namespace Kv {
// Runs once per process: fills the option record, keeps the host's callback object (the API
// owns it from then on), registers the built-in run-time classes with their numbers and files
// the command table, the module loader and the editor in the system registry. A later call
// changes nothing; the callback object it hands over is released, since nothing keeps it.
void InitArx(int reserved, IKvArx* callback);
}  // namespace Kv
