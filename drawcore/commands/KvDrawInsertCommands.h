#pragma once
// The handlers of the control's commands that place prepared content, run by the command
// runner on the active document: "_DrawText" a single-line text from a start point, a height
// (the last one entered is the default, kept in the host application's profile) and the text
// dialog's text and angle; "_InsertBlock" a drawing file as a block reference dragged into
// place; "_InsertImage" the output folder's raster image insertion. Esc, or anything but a point
// where the start point is asked, ends a command without a change.
namespace KvDrawInsert {

// The profile value of the last text height.
inline constexpr const wchar_t* kTextSection = L"DrawText";
inline constexpr const wchar_t* kTextHeightKey = L"DrawTextHeight";

void DrawText();
void InsertBlock();
void InsertImage();

}  // namespace KvDrawInsert
