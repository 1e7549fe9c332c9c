#pragma once
// Flags: block references tagged with a short text under the application "FlagBh", their block
// read once per drawing from a drawing file in the folder of the system's modules. They are
// entities of the drawing and are saved with it.
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class KvResbuf;

namespace sampleapp {

// A reference of the drawing file's block at the point, in the current space; the block is read
// from the file only when the drawing has none of the file's block name yet. The null id when
// the file cannot be read or inserted.
QyDbObjectId InsertBlockFromFile(const CString& path, const QyGePoint3d& point);

// Item 0 the fields file name, flag text, x, y (quoted texts). The file name is a bare name of
// a file in the modules' folder. True when the flag was placed.
bool InsertFlagFunction(const KvResbuf* input, KvResbuf* output);
// Item 0 the fields x, y. Out: the text of the flag nearest the point within 50 units.
bool GetFlagBhFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp
