#pragma once
// The two comment commands: a text asked in a dialog, then the comment placed by dragging its
// base point and its text point.
namespace extools {

// A comment of the drawing's typical text height with a circle frame.
void DrawCommentCommand();
// A red circle-mode comment of height 15.
void DrawCircleCommentCommand();

}  // namespace extools
