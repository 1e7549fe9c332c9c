#pragma once
// The file records of the vertex buffers and of the buffer lists of the graph unit kinds.
// The layer key is not written: a reader passes the one of the kind it reads for.
//
// Reading trusts nothing it is given: a chunk whose size is not the written number of
// vertices, triangle indices that are not whole triangles or reach beyond the vertices, or a
// value the filer cannot deliver make the record fail, and nothing is read past the failure.
#include <cstdint>
#include <list>

#include "kernel/space/KvGraphUnitBase.h"

class KvKernelFileFiler;
class KvVBOObject;

namespace KvVBORecord {

// The buffer's own record (after its format code).
bool Write(const KvVBOObject* buffer, KvKernelFileFiler* filer, uint64_t layerKey);
// Reads the buffer's own record into a fresh buffer of the format; vertices go to the pools of
// the space data of the filer's content option.
bool Read(KvVBOObject* buffer, KvKernelFileFiler* filer, uint64_t layerKey);

// A buffer list: its length, then per buffer its format code and its record.
bool WriteList(const KvVboList& buffers, KvKernelFileFiler* filer, uint64_t layerKey);
// Appends the buffers of a list to `buffers`. A format code without a creator or a record that
// fails ends the list with false; the buffers read before stay appended.
bool ReadList(KvVboList& buffers, KvKernelFileFiler* filer, uint64_t layerKey);

}  // namespace KvVBORecord
