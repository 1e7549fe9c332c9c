// The operations that only the server's filer interface has: floats and reals, 64-bit and 8-bit
// integers, narrow strings and extended data as items of the chain.
#include <cstring>

#include "cadapi/runtime/QyDbDwgFiler.h"

using Qycore::eOk;
using Qycore::ErrorStatus;

namespace {
// A reader must ask NextOf for the code its writer appended, or the item does not match. 8-bit
// integers share this code, and reals use the next one.
constexpr short kShortCode = 1070;
constexpr short kRealCode = 1040;
}  // namespace

// The float is filed as a double. Widening is exact, so narrowing on the way back restores the
// same number.
ErrorStatus QyDbDwgFiler::readFloat(float* value) {
  double wide = 0.0;
  readDouble(&wide);
  *value = static_cast<float>(wide);
  return eOk;
}
ErrorStatus QyDbDwgFiler::writeFloat(float value) { return writeDouble(value); }

// A missing or differently typed item gives 0.0 and still eOk, so the status cannot tell it from a
// stored zero.
ErrorStatus QyDbDwgFiler::readReal(double* value) {
  const resbuf* node = NextOf(kRealCode);
  *value = node ? node->resval.rreal : 0.0;
  return eOk;
}
ErrorStatus QyDbDwgFiler::writeReal(double value) {
  Append(kRealCode)->resval.rreal = value;
  return eOk;
}

ErrorStatus QyDbDwgFiler::readInt64(int64_t* value) {
  const resbuf* node = NextOf(KvRb::kInt64);
  *value = node ? node->resval.mnLongPtr : 0;
  return eOk;
}
ErrorStatus QyDbDwgFiler::writeInt64(int64_t value) {
  Append(KvRb::kInt64)->resval.mnLongPtr = value;
  return eOk;
}
// Signed and unsigned values share one item type. The largest uint64_t is kept as -1, and the cast
// here turns it back.
ErrorStatus QyDbDwgFiler::readUInt64(uint64_t* value) {
  const resbuf* node = NextOf(KvRb::kInt64);
  *value = node ? static_cast<uint64_t>(node->resval.mnLongPtr) : 0;
  return eOk;
}
ErrorStatus QyDbDwgFiler::writeUInt64(uint64_t value) {
  Append(KvRb::kInt64)->resval.mnLongPtr = static_cast<int64_t>(value);
  return eOk;
}

// Masking to the low byte before the cast restores the sign: -1 is kept as -1, masked to 0xFF and
// read as -1.
ErrorStatus QyDbDwgFiler::readInt8(int8_t* value) {
  const resbuf* node = NextOf(kShortCode);
  *value = node ? static_cast<int8_t>(node->resval.rint & 0xFF) : 0;
  return eOk;
}
ErrorStatus QyDbDwgFiler::writeInt8(int8_t value) {
  Append(kShortCode)->resval.rint = value;
  return eOk;
}

// Files a start item, then a name item with copies of its nodes for each application, then an end
// item. The map keeps its own chains.
ErrorStatus QyDbDwgFiler::writeXdata(const std::map<CString, resbuf*>& map) {
  Append(KvRb::kXDataStart);
  for (const auto& entry : map) {
    Append(KvRb::kXDataApp)->resval.rstring = Kv::NewString(entry.first.GetString());
    for (const resbuf* node = entry.second; node != nullptr; node = node->rbnext) {
      resbuf* copy = Kv::DuplicateResBufNode(node);
      if (copy == nullptr) continue;
      // Splices the copy in behind the cursor and moves onto it, so the nodes keep their order and
      // whatever followed the cursor stays linked.
      copy->rbnext = imp()->cursor->rbnext;
      imp()->cursor->rbnext = copy;
      imp()->cursor = copy;
    }
  }
  Append(KvRb::kXDataEnd);
  return eOk;
}

ErrorStatus QyDbDwgFiler::readXdata(std::map<CString, resbuf*>& map) {
  // The map must own the chains it arrives with, since they are released here.
  for (auto& entry : map) Kv::qyutRelRb(entry.second);
  map.clear();
  QyDbDwgFilerImp* d = imp();
  if (NextOf(KvRb::kXDataStart) == nullptr) return eOk;
  resbuf* current = d->cursor->rbnext;
  if (current == nullptr) return eOk;
  d->cursor = current;
  while (current != nullptr && current->restype == KvRb::kXDataApp) {
    const CString name(current->resval.rstring != nullptr ? current->resval.rstring : _T(""));
    resbuf* chain = nullptr;
    // Points at the link to fill next, so nodes are appended in order without walking the chain.
    resbuf** tail = &chain;
    current = current->rbnext;
    while (current != nullptr && current->restype != KvRb::kXDataApp &&
           current->restype != KvRb::kXDataEnd) {
      d->cursor = current;
      if (resbuf* copy = Kv::DuplicateResBufNode(current)) {
        *tail = copy;
        tail = &copy->rbnext;
      }
      current = current->rbnext;
    }
    // Moves onto the next name or the end item, so that after the last application the following
    // read starts behind the block.
    if (current != nullptr) d->cursor = current;
    // An application filed without data gets no entry in the map.
    if (chain == nullptr) continue;
    auto placed = map.emplace(name, chain);
    // A name filed twice: its nodes join the first one's.
    if (!placed.second) Kv::GetLastResBuf(placed.first->second)->rbnext = chain;
  }
  return eOk;
}
