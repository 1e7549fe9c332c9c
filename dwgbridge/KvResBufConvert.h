#pragma once
// Result-buffer lists between the CAD API (resbuf chains) and the kit (result-buffer chains):
// extended data, extension records and custom-entity data. Items keep their group codes; each
// value crosses by the kind the kit gives its code and the type the CAD API gives it. Binary
// chunks cross whole up to the 32,767 bytes a chunk can hold. Object references stay
// references: an item names the object of the same handle in the target database (both roads
// keep handles), the null object when that database has no such object (or none is given).
#include "cadapi/runtime/KvResbufNode.h"
#include "dwgbridge/sdk/OdResBuf.h"

class OdDbDatabase;
class QyDbDatabase;

// The whole list; items whose value cannot be carried keep their code without a value (with
// a line to the debugger output). Null for an empty list.
OdResBufPtr QyResBuf2OdResBuf(const resbuf* first, OdDbDatabase* target = nullptr);
// At most 30 items from *current on; *current moves past them (null at the end of the list).
OdResBufPtr QyResBuf2OdResBufChunk(const resbuf** current, OdDbDatabase* target = nullptr);
// The whole list, without debugger output.
OdResBufPtr QyResBuf2OdResBufSilent(const resbuf* first, OdDbDatabase* target = nullptr);

// A new list the caller frees with Kv::qyutRelRb; items whose value the CAD API has no type
// for are dropped. Null for an empty chain.
resbuf* OdResBuf2QyResBuf(const OdResBuf* first, QyDbDatabase* target = nullptr);

namespace KvResBuf {
// The most bytes a binary chunk carries (its length is 16 bits).
constexpr int kMaxChunkBytes = 32767;
// Items per chunk of QyResBuf2OdResBufChunk.
constexpr int kChunkItems = 30;
}  // namespace KvResBuf
