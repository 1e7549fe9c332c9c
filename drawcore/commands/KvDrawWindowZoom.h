#pragma once
// The handler of the built-in command "WindowZoom": it hands the active document a zoom window
// (TempZoomWindowMessageCommand) that outlives the callback. When the command's argument list
// starts with a point, that point is the first corner and one click finishes the zoom;
// otherwise two clicks do.
namespace KvDrawCommands {
void WindowZoom();
}  // namespace KvDrawCommands
