#pragma once
// What every custom function of the express tools shares: the one list text most take, the
// numbers that stand for "not given", colours as 0x00BBGGRR values, layers by name, an entity
// addressed by handle text or by id, and the drawing the functions work in.
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/win/CString.h"

class KvResbuf;
class QyDbDatabase;

namespace extools {

// What the list reader gives for an item that is missing or not a number.
constexpr int kMissingInt = -999999999;
constexpr double kMissingDouble = -999999999.0;

// Item 0 of the input as text; empty when there is none or it is no text.
CString ArgumentText(const KvResbuf* input);

// The colour of a 0x00BBGGRR value; kMissingInt: the database's current colour.
QyCmColor ColourOf(int value, QyDbDatabase* database);

// The existing or new layer of the name; the null id for an empty name.
QyDbObjectId LayerOf(const CString& name, QyDbDatabase* database);

// The entity item 0 of the input names: a handle text in the current control's drawing, or an
// id of a live object of the working drawing. The null id for anything else.
QyDbObjectId ResbufItemToObjectId(const KvResbuf* input);

// The drawing the functions work in (the host's working database); may be null.
QyDbDatabase* WorkingDatabase();

// The output items, without a code of their own.
void AddOutputDouble(KvResbuf* output, double value);
void AddOutputString(KvResbuf* output, const CString& text);

}  // namespace extools
