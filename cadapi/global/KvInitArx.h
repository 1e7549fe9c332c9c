#pragma once
// Start-up of the API.
class IKvArx;
class QyDbDatabase;

namespace Kv {
// Runs once per process: fills the option record, keeps the host's callback object (the API
// owns it from then on), registers the built-in run-time classes with their numbers and files
// the command table, the module loader and the editor in the system registry. A later call
// changes nothing: the callback object it hands over is neither kept nor released.
void InitArx(int reserved, IKvArx* callback);
// The database's mark that the last command changed it; false for null.
bool IsCommandModifyed(QyDbDatabase* database);
// Empties the text of the base library's error object.
void ClearError();
}  // namespace Kv
