#pragma once
// The geometry of the extended grip frame's handles, which the frame, its hover and its edit
// share: where each handle sits, how it is drawn and hit, the transform a dragged handle stands
// for and the cursor that tells what it does.
#include <array>
#include <cstdint>
#include <vector>

#include "drawcore/commands/ExGripHandle.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/ui/GdiTypes.h"

class CDC;
class KvExGripObject;
class KvViewData;
class QyGeMatrix3d;

using ExGripCorners = std::array<QyGePoint3d, 4>;

// Whether handles of the kind show: every kind while the process-wide set is empty.
bool IsExGripKindEnabled(int kind);
// The handles of the corners, centre first, each with its offset for the display; none for a
// frame without a non-zero width and height but the centre. Side handles only when `sides`.
std::vector<ExGripHandle> BuildExGripHandles(const ExGripCorners& corners, bool sides,
                                             void* displayHandle);
// The handles of a valid frame; none for an invalid one.
std::vector<ExGripHandle> BuildExGripHandles(const KvExGripObject& frame);
// The offset in pixels of a handle of the axis-aligned frame from `lower` to `upper`, turned by
// `angle` back into the drawing's orientation; `length` is the corner offset in pixels.
QyGeVector3d GetExGripHandleOffset(int kind, const QyGePoint2d& lower, const QyGePoint2d& upper,
                                   double angle, double length);
// The corner offset in pixels: the kernel's grip size, half as large again except in the
// CorelDRAW mode.
double ExGripOffsetLength(void* displayHandle);
// Where a handle shows: its frame point moved against its offset by the view's pixel size.
QyGePoint3d ToDisplayPoint(const KvViewData& view, const QyGePoint3d& point,
                           const QyGeVector3d& offset);
QyGePoint2d HandleDisplayPoint2d(const KvViewData& view, const ExGripHandle& handle);
// The polar angle in [0, 2 pi) of a point about the centre of the corners.
double FrameCentreAngle(const ExGripCorners& corners, const QyGePoint2d& point);
// The same for the corners a hover focus keeps.
double FocusCentreAngle(const ExGripCorners& corners, const QyGePoint2d& point);
// The box of a handle shown at the drawing point: its pixel, half the kernel's grip size to
// each side.
RECT GetExGripRect(void* displayHandle, const QyGePoint3d& displayPoint);
// Draws a handle at its display position in the colour: boxes for the centre and sides, a
// triangle pointing away from the centre for the corners, and for the rotation handles nothing,
// or a box when `boxForRotation`.
void DrawExGripHandle(CDC* dc, void* displayHandle, const ExGripHandle& handle,
                      const ExGripCorners& corners, uint32_t colour, bool boxForRotation);
// The handle of the frame under the cursor (view coordinates): the one whose display position
// is nearest among those whose box holds the cursor, the first one of equal distance.
bool HitTestExGripHandles(const KvExGripObject& frame, const QyGePoint2d& cursor,
                          ExGripHandle& hit);

// The transform a handle dragged so that its frame point lies at `dragged` stands for, in the
// frame's own axes; false for a degenerate corner scale (no width or height, or the point on
// the fixed corner's row or column).
bool ComputeExGripTransform(int kind, const QyGePoint3d& dragged, const QyGePoint3d& p0,
                            const QyGePoint3d& p1, const QyGePoint3d& p3, const QyGePoint3d& p2,
                            QyGeMatrix3d& transform);
// The frame point a dragged cursor point stands for: the handle is shown off its frame point.
QyGePoint3d ExGripFramePointOf(const KvViewData& view, const ExGripHandle& handle,
                               const QyGePoint3d& cursor);
// The cursor kind of the resources manager for a handle at the angle (radians) about the frame
// centre.
int GetExGripCursorKind(int kind, double angle);
