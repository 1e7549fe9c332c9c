#pragma once
// Process objects and paths of the server base library.

namespace Kv {
// Deletes the timing singleton (KvRunTime) if it exists; a later getInstance makes a new one.
// The error object is not touched.
void UninitBase();
// The folder of the server libraries as the platform layer reports it; never null, owned by
// the platform layer.
const char* GetDllPath();
}  // namespace Kv

namespace KvT {
// Has no effect in the server family.
void OutThreadID(const char* label);
}  // namespace KvT
