#pragma once
// Process-wide switches of the desktop kernel that the layers above read.
namespace Kv {
// The permanent exception guard: while on, the handlers that run under it report a fault to
// the debugger output and return normally instead of letting it reach the message loop. On
// unless switched off.
bool IsEnablePermanentTrySeh();
void SetEnablePermanentTrySeh(bool on);
}  // namespace Kv
