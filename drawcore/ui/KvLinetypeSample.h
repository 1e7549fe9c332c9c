#pragma once
// What both linetype boxes share: the list of a database's linetypes in the order the
// boxes show them, and the sample line drawn beside each name.
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/ui/CComboBox.h"
#include "platform/win/CString.h"

class QyDbDatabase;
class QyDbLinetypeTableRecord;

namespace KvLinetypeSample {
// The sample area runs from x 2 to 66; the text from 66.
constexpr int kSampleLeft = 2;
constexpr int kSampleWidth = 64;
constexpr int kTextLeft = 66;

// The names of the linetypes that are not erased, "ByLayer", "ByBlock" and "Continuous" first
// (each only when the table has it, spelled so whatever the record's case), then the others in
// table order. A record whose id is `given`'s is read from `given` instead.
std::vector<CString> ListNames(QyDbDatabase* database, QyDbLinetypeTableRecord* given = nullptr);
// The id of the linetype of the name (erased ones too); null when there is none.
QyDbObjectId FindLinetype(QyDbDatabase* database, const CString& name);
// Draws the sample line of the linetype of the name into the sample area of the item; nothing
// for a name the table lacks or when the line cannot be drawn.
void DrawSample(const DRAWITEMSTRUCT& draw, QyDbDatabase* database, const CString& name);
}  // namespace KvLinetypeSample
