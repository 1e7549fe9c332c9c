#pragma once
// Symbols of a schematic drawing found by the label text beside them: nothing in the drawing
// links a label to its symbol, so a symbol is known by its kind, size and orientation near the
// label. A status box is a closed four-vertex polyline or two parallel side lines of fixed
// lengths, a switch blade a short line, an arrowhead a filled solid. Every search works on
// model space of the working database, selects with crossing windows and changes nothing; a
// failure of any kind gives false or the null id.
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

namespace sampleapp {

// A label text is a single-line text whose string equals the label exactly, or a multi-line
// text whose raw contents (format codes included) hold the label. The first in model-space
// order, or the null id.
QyDbObjectId FindLabelText(const CString& label);
// Appends every label text in model-space order; true when there was one.
bool FindAllLabelTexts(const CString& label, QyArray<QyDbObjectId>& ids);

// The extents of the closed four-vertex polyline nearest the label.
bool FindLabelRectPolyline(const CString& label, QyGePoint3d& min, QyGePoint3d& max);
// The lower-left and upper-right corners of the box between two side lines beside the label.
bool FindLabelRectBetweenLines(const CString& label, QyGePoint3d& corner1, QyGePoint3d& corner2);
// The switch blade nearest the label text: a line at 45 degrees (on) or almost none (off).
QyDbObjectId FindSwitchBlade(const QyDbObjectId& textId);
// The solid nearest the label (multi-line labels too).
QyDbObjectId FindArrowSolid(const CString& label);

}  // namespace sampleapp
