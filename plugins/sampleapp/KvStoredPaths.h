#pragma once
// Named paths kept in the drawing: each is an extension record under the named-objects
// dictionary's entry "PigDict", keyed by the path's name, holding one handle text a curve, so
// that a path survives saving and reopening the drawing. Also the colouring of a path's curves.
#include "cadapi/runtime/QyDbObjectId.h"

class KvResbuf;

namespace sampleapp {

// The entry of the named-objects dictionary the paths live under.
extern const wchar_t* const kPathDictionary;
// The group code of a stored handle; records of older drawings hold them as plain text items
// (result type 5005), which are read as well.
constexpr short kHandleGroup = 1;

// The record of the path name, with "PigDict" and the record made (empty) when missing; null
// when the drawing's dictionaries cannot be opened or made.
QyDbObjectId PathRecordId(const wchar_t* name);

// Items 0 to 2 red, green, blue (a missing one counts as 0), then the ids of the entities to
// colour with that true colour. False with fewer than four items.
bool ModifyPathColorFunction(const KvResbuf* input, KvResbuf* output);
// Item 0 the path name, then the curves' ids. Replaces the path's record with the curves'
// handles; a call with no live id leaves the record as it was. False without a name.
bool WritePathFunction(const KvResbuf* input, KvResbuf* output);
// Item 0 the path name. Appends the ids of the stored curves still in the drawing, in stored
// order; false when nothing is stored under the name.
bool ReadPathFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp
