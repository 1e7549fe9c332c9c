#pragma once
// The handler of the built-in command "PLOT": the output's main print dialog over the active
// control window. Two leading points of the command's argument list give the print window (their
// extents); otherwise the dialog starts with a 10 by 10 window around the origin. While the
// dialog asks to pick the window in the drawing, two corners are asked and the dialog shown
// again with their window; a window without width or height is refused with "打印范围太小".
namespace KvDrawCommands {
void Plot();
}  // namespace KvDrawCommands
