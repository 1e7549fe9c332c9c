/*
 * Saves and restores the record of a block reference, field by field in a fixed order. Reading
 * accepts older records by testing the version before each later field and giving missing fields a
 * default. The record itself comes from the memory pool, while its clip boundary is an ordinary
 * heap object, so both must be released through FreePropery.
 */
#include "kernel/filer/KvFileBlockReferencePropery.h"

#include <new>

#include "base/core/MemPoolAlloc.h"
#include "kernel/core/KvKernelFileFiler.h"
#include "kernel/space/stuBlockReferencePropery.h"

namespace {
// Grow length of a clip boundary read from a file.
constexpr int32_t kClipGrowLength = 8;
}  // namespace

stuBlockReferencePropery* KvFileBlockReferencePropery::NewPropery() {
  void* memory = MemPoolAlloc::allocate(sizeof(stuBlockReferencePropery));
  auto* data = new (memory) stuBlockReferencePropery{};
  data->clipBoundary = nullptr;
  return data;
}

void KvFileBlockReferencePropery::FreePropery(stuBlockReferencePropery* data) {
  if (data == nullptr) return;
  delete data->clipBoundary;
  // Placement new built the object, so its destructor is called by hand before the memory returns
  // to the pool with the size it was allocated with.
  data->~stuBlockReferencePropery();
  MemPoolAlloc::deallocate(data, sizeof(stuBlockReferencePropery));
}

bool KvFileBlockReferencePropery::dwgOutFields(KvKernelFileFiler* filer) const {
  if (filer == nullptr || m_data == nullptr) return false;
  const QyArray<QyGePoint3d>* clip = m_data->clipBoundary;
  const int32_t points = clip != nullptr ? clip->logicalLength() : 0;
  // The order here is the file format and must match dwgInFields; a new field goes at the end with
  // a higher version.
  if (!filer->writeInt8(kVersion) || !filer->writeMatrix3d(m_data->transform) ||
      !filer->writeUInt64(m_data->blockRecordHandle) || !filer->writeUInt64(m_data->layer) ||
      !filer->writeUInt32(m_data->color) || !filer->writeInt8(m_data->flag ? 1 : 0) ||
      !filer->writeUInt64(m_data->entityHandle) ||
      !filer->writeUInt32(static_cast<unsigned int>(points)))
    return false;
  for (int32_t i = 0; i < points; ++i)
    if (!filer->writePoint3d((*clip)[i])) return false;
  return filer->writeInt8(m_data->clipInverted ? 1 : 0);
}

bool KvFileBlockReferencePropery::dwgInFields(KvKernelFileFiler* filer) {
  // The former pointer is dropped and not released, as this class does not own it.
  m_data = nullptr;
  if (filer == nullptr) return false;
  stuBlockReferencePropery* data = NewPropery();
  auto fail = [data]() {
    FreePropery(data);
    return false;
  };
  signed char version = 0;
  unsigned int colour = 0;
  if (!filer->readInt8(&version) || !filer->readMatrix3d(&data->transform) ||
      !filer->readUInt64(&data->blockRecordHandle) || !filer->readUInt64(&data->layer) ||
      !filer->readUInt32(&colour))
    return fail();
  data->color = colour;
  data->flag = false;
  // Each step adds what its version brought. A version 3 record yields flag and entity handle, but
  // no clip boundary, and `clipInverted` stays false.
  if (version >= 2) {
    signed char flag = 0;
    if (!filer->readInt8(&flag)) return fail();
    data->flag = flag == 1;
  }
  data->entityHandle = 0;
  if (version >= 3 && !filer->readUInt64(&data->entityHandle)) return fail();
  if (version >= 4) {
    unsigned int count = 0;
    if (!filer->readUInt32(&count)) return fail();
    // A count of 0 leaves the boundary null, so an empty array that was saved comes back as no
    // boundary.
    if (count != 0) {
      // The points are read one by one: a count beyond what the record holds fails at
      // the end of the data instead of reserving memory for it.
      data->clipBoundary = new QyArray<QyGePoint3d>(0, kClipGrowLength);
      for (unsigned int i = 0; i < count; ++i) {
        QyGePoint3d point;
        if (!filer->readPoint3d(&point) || i >= 0x7FFFFFFFu) return fail();
        data->clipBoundary->append(point);
      }
    }
  }
  data->clipInverted = false;
  if (version >= 5) {
    signed char inverted = 0;
    if (!filer->readInt8(&inverted)) return fail();
    // Inversion without a boundary has nothing to act on and is read as false.
    data->clipInverted = inverted == 1 && data->clipBoundary != nullptr;
  }
  // Published only after the last field was read, so a failure never exposes a half-filled record.
  m_data = data;
  return true;
}
