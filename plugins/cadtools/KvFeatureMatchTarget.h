#pragma once
// The properties the feature match copies from its source onto one target, each when its
// switch (a check box id of the settings dialog) is on: colour, layer, linetype and its
// scale, line weight, transparency, then the hatch pattern, the text's rotation, width and
// height and style, the polyline's closed flag and elevation and the dimension style, each
// only between entities of the kinds it belongs to. The source is only read.
#include <functional>

#include "platform/win/WinTypes.h"

class QyDbEntity;

namespace cadtools {

void MatchProperties(const QyDbEntity& source, QyDbEntity& target,
                     const std::function<bool(UINT)>& checked);

}  // namespace cadtools
