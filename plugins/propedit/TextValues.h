#pragma once
// What the text, block and dimension providers share: angles shown in degrees and stored in
// radians, and a text style chosen by its name.
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectId.h"

namespace KvPropEdit {

constexpr double kTextPi = 3.141592653589793;

inline double ToDegrees(double radians) { return radians * 180.0 / kTextPi; }
inline double ToRadians(double degrees) { return degrees * kTextPi / 180.0; }

bool IsTextNode(const resbuf* value);
bool IsLongNode(const resbuf* value);

// Gives the entity the style of that name from its drawing's text style table; a name that is
// not in the table, or an entity that cannot be opened for write, changes nothing.
void SetTextStyleByName(QyDbObjectId objectId, const resbuf* value);

}  // namespace KvPropEdit
