#pragma once
// The handlers of the control's basic drawing commands, each run by the command runner on the
// active document: "_Line" a chain of separate lines, "_DrawRect" a closed rectangular
// polyline from two corners, "_DrawArc" an arc through three points, "_DrawCircle" a circle
// from its centre and radius. Points asked on the command line are in the user coordinate
// system and are turned into world points; points sampled by a drag are world points. New
// entities go into the current space of the working database; Esc, or anything but a point
// where a point is asked, ends a command quietly and keeps what it drew before.
namespace KvDrawShapes {

// The point option of the drags: a pick with either click event ends the drag.
inline constexpr int kPickEndsDrag = 3;
// The update body every drag of these commands shares: the sampler has already applied the
// input to the preview.
inline bool JigUpdate() { return true; }

void Line();
void DrawRect();
void DrawArc();
void DrawCircle();

}  // namespace KvDrawShapes
