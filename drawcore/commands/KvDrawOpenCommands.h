#pragma once
// The control's commands that read a chosen drawing into the active document: DWG, DXF, the own
// format and pictures; the own format first with its password; DWG and DXF on the fast road; a
// DWF import; and a drawing from a web address. Each file command starts its dialog in its
// remembered folder, remembers the chosen folder and shows the file's name as the control
// window's text before it reads; a failed read is said in a message box. A cancelled dialog
// changes nothing, and without an active document nothing happens.

namespace KvDrawOpenCommands {

// The read content of the fast road: the fast-reading bit 0x20000 with the parts it reads.
inline constexpr int kFastReadContent = 0x20558;

void OpenDwg();
void OpenKvg();
void FastOpenDwg();
void ImportDwf();
void OpenWebDwg();

}  // namespace KvDrawOpenCommands
