#pragma once
// Result-buffer lists between the CAD API (resbuf chains) and the kit (result-buffer chains):
// extended data, extension records and custom-entity data. Items keep their group codes; each
// value crosses by the kind the kit gives its code and the type the CAD API gives it. Binary
// chunks cross whole up to the 32,767 bytes a chunk can hold. Object references stay
// references: an item names the object of the same handle in the target database (both roads
// keep handles), the null object when that database has no such object (or none is given);
// the forms with a mapping name what the mapping gives.
#include <functional>

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "dwgbridge/sdk/OdDbObjectId.h"
#include "dwgbridge/sdk/OdResBuf.h"

class OdDbDatabase;
class QyDbDatabase;

namespace KvResBuf {
// The object of the target database that stands for a referenced object of the source.
using ToKitReference = std::function<OdDbObjectId(const QyDbObjectId&)>;
using ToQyReference = std::function<QyDbObjectId(const OdDbObjectId&)>;
// Whether a list holds an item that refers to an object (a pointer, ownership or id group).
bool HasReferences(const resbuf* first);
bool HasReferences(const OdResBuf* first);
}  // namespace KvResBuf

// The whole list; items whose value cannot be carried keep their code without a value (with
// a line to the debugger output). Null for an empty list.
OdResBufPtr QyResBuf2OdResBuf(const resbuf* first, OdDbDatabase* target = nullptr);
OdResBufPtr QyResBuf2OdResBuf(const resbuf* first, const KvResBuf::ToKitReference& reference);
// At most 30 items from *current on; *current moves past them (null at the end of the list).
OdResBufPtr QyResBuf2OdResBufChunk(const resbuf** current, OdDbDatabase* target = nullptr);
// The whole list, without debugger output.
OdResBufPtr QyResBuf2OdResBufSilent(const resbuf* first, OdDbDatabase* target = nullptr);

// A new list the caller frees with Kv::qyutRelRb; items whose value the CAD API has no type
// for are dropped. Null for an empty chain.
resbuf* OdResBuf2QyResBuf(const OdResBuf* first, QyDbDatabase* target = nullptr);
resbuf* OdResBuf2QyResBuf(const OdResBuf* first, const KvResBuf::ToQyReference& reference);

namespace KvResBuf {
// The most bytes a binary chunk carries (its length is 16 bits).
constexpr int kMaxChunkBytes = 32767;
// Items per chunk of QyResBuf2OdResBufChunk.
constexpr int kChunkItems = 30;
}  // namespace KvResBuf
