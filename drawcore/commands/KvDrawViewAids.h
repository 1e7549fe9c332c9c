#pragma once
// The handlers of the built-in commands "DsViewer" and "MagnifyingGlass": each hands the
// active document its floating view aid, which runs until Esc, another command or its frame's
// close box ends it.
namespace KvDrawCommands {
void DsViewer();
void MagnifyingGlass();
}  // namespace KvDrawCommands
