/*
 * Converts result-buffer chains in both directions, one item at a time and in order. The public
 * overloads lead to one loop for each direction, ToKit toward the kit and OdResBuf2QyResBuf toward
 * the CAD API; the loop makes an item with the same group code and lets SetKitValue or SetQyValue
 * fill it. References pass through a function that the caller gives or that ByHandle builds from a
 * target database. A refused value is treated differently by direction: the kit item stays in the
 * chain without it, the CAD API item is released and left out.
 */
#include "dwgbridge/values/KvResBufConvert.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KvIdList.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/win/Debug.h"

namespace {

// The kinds listed here are the ones SetKitValue and SetQyValue hand to the reference function, so
// a change to the list belongs in all three places.
bool IsReference(OdDxfCode::Type type) {
  switch (type) {
    case OdDxfCode::ObjectId:
    case OdDxfCode::SoftPointerId:
    case OdDxfCode::HardPointerId:
    case OdDxfCode::SoftOwnershipId:
    case OdDxfCode::HardOwnershipId:
      return true;
    default:
      return false;
  }
}

// The kit id of the object that has the QyDb object's handle in the kit database; a stub is
// made for a handle no object has yet, so that the object added under it later is named.
KvResBuf::ToKitReference ByHandle(OdDbDatabase* target) {
  // Gives an empty function, which SetKitValue tests before calling; calling an empty
  // std::function throws.
  if (target == nullptr) return nullptr;
  // The lambda keeps the bare pointer, so the database has to outlive the function.
  return [target](const QyDbObjectId& id) {
    QyDbHandle handle = id.isNull() ? QyDbHandle() : id.handle();
    if (handle.isNull()) return OdDbObjectId();
    // The high word is widened before the shift so that its bits survive: high 0x1 and low 0x2A
    // give 0x10000002A.
    return target->getOdDbObjectId(OdDbHandle((uint64_t{handle.high()} << 32) | handle.low()),
                                   true);
  };
}

// The QyDb object that has the kit object's handle in the QyDb database.
KvResBuf::ToQyReference ByHandle(QyDbDatabase* target) {
  if (target == nullptr) return nullptr;
  return [target](const OdDbObjectId& kit) {
    QyDbObjectId id;
    if (kit.isNull()) return id;
    OdDbHandle handle = kit.getHandle();
    // Splits the 64-bit handle with the low word first: 0x10000002A gives 0x2A and then 0x1.
    QyDbHandle wanted(static_cast<uint32_t>(handle.value()),
                      static_cast<uint32_t>(handle.value() >> 32));
    target->imp()->getAcDbObjectId(id, false, wanted);
    return id;
  };
}

// Sets the kit item's value from the CAD API item; false when it carries none.
bool SetKitValue(OdResBuf& out, const resbuf& in, const KvResBuf::ToKitReference& reference) {
  switch (OdDxfCode::_getType(in.restype)) {
    case OdDxfCode::Unknown:
      // 5011 has no kit type, yet its rint is taken as a colour index; other codes of unknown type
      // are refused.
      if (in.restype != 5011) return false;
      {
        OdCmEntityColor color;
        color.setColorIndex(in.resval.rint);
        out.setColor(color);
      }
      return true;
    case OdDxfCode::Bool:
      out.setBool(in.resval.rint == 1);
      return true;
    case OdDxfCode::Integer8:
      // Keeps the low byte as a signed value: 200 becomes -56 and 255 becomes -1.
      out.setInt8(static_cast<int8_t>(in.resval.rint & 0xFF));
      return true;
    case OdDxfCode::Integer16:
      out.setInt16(in.resval.rint);
      return true;
    case OdDxfCode::Integer32:
      out.setInt32(in.resval.rlong);
      return true;
    case OdDxfCode::Double:
    case OdDxfCode::Angle:
      out.setDouble(in.resval.rreal);
      return true;
    case OdDxfCode::Point:
      out.setPoint3d(OdGePoint3d(in.resval.rpoint[0], in.resval.rpoint[1], in.resval.rpoint[2]));
      return true;
    case OdDxfCode::BinaryChunk: {
      const qds_binary& chunk = in.resval.rbinary;
      std::vector<uint8_t> bytes;
      // A null buffer or a length of zero or less gives an empty chunk, and the item still counts
      // as carried.
      if (chunk.clen > 0 && chunk.buf != nullptr) {
        const auto* begin = reinterpret_cast<const uint8_t*>(chunk.buf);
        bytes.assign(begin, begin + chunk.clen);
      }
      out.setBinaryChunk(std::move(bytes));
      return true;
    }
    case OdDxfCode::Handle:
    case OdDxfCode::Name:
    case OdDxfCode::String:
    case OdDxfCode::LayerName:
      out.setString(KvOdText::FromCString(in.resval.rstring));
      return true;
    case OdDxfCode::ObjectId:
    case OdDxfCode::SoftPointerId:
    case OdDxfCode::HardPointerId:
    case OdDxfCode::SoftOwnershipId:
    case OdDxfCode::HardOwnershipId: {
      if (!reference) return false;
      QyDbObjectId id;
      Kv::qydbGetObjectId(id, in.resval.rlname);
      out.setObjectId(reference(id));
      return true;
    }
    case OdDxfCode::Integer64:
      return false;
  }
  return false;
}

// Converts up to `limit` items (all with a negative limit) from *current on.
OdResBufPtr ToKit(const resbuf** current, int limit, const KvResBuf::ToKitReference& reference,
                  bool silent) {
  // A cursor already at the end gives null, so a caller that takes chunks can stop on that.
  if (current == nullptr || *current == nullptr) return OdResBufPtr();
  OdResBufPtr head, tail;
  int count = 0;
  const resbuf* in = *current;
  // Refused items count toward the limit too. With a limit of 30, a list of 70 items comes out as
  // 30, 30 and 10 over three calls, since the cursor is left on the first item not yet read.
  for (; in != nullptr && (limit < 0 || count < limit); in = in->rbnext, ++count) {
    OdResBufPtr out = OdResBuf::newRb(in->restype);
    // A refusal is only reported; the item is still linked below, so the kit chain is as long as
    // the run that was read.
    if (!SetKitValue(*out, *in, reference) && !silent) {
      OutputDebugString(_T(" QyResBuf2OdResBuf Invalid resbuf data type"));
    }
    if (tail) {
      tail->setNext(out);
    } else {
      head = out;
    }
    tail = out;
  }
  *current = in;
  return head;
}

// The CString ends with this function, so its text is copied into a string that outlives it. The
// pointer starts as null, and SetQyValue takes a null result as a failure.
TCHAR* NewText(const OdString& text) {
  CString value = KvOdText::ToCString(text);
  TCHAR* copy = nullptr;
  Kv::qyutNewString(value, &copy);
  return copy;
}

// Fills the CAD API item from the kit item; false when the item is to be dropped.
bool SetQyValue(resbuf& out, const OdResBuf& in, const KvResBuf::ToQyReference& reference) {
  // One group code is classified twice: _getType tells how the kit item holds its value, DXFToType
  // which resval member the CAD API uses. Most cases below compare the two and refuse the item
  // before writing when they do not fit.
  const int code = in.restype();
  const int type = Kv::DXFToType(code);
  const bool integer = type == KvRb::kShort || type == KvRb::kLong;
  // The CAD API type picks the member, so a kit Bool goes to rint under a kShort code and to rlong
  // under a kLong one.
  auto setInteger = [&](int32_t value) {
    if (type == KvRb::kShort) {
      out.resval.rint = static_cast<short>(value);
    } else {
      out.resval.rlong = value;
    }
  };
  switch (OdDxfCode::_getType(code)) {
    case OdDxfCode::ObjectId:
    case OdDxfCode::SoftPointerId:
    case OdDxfCode::HardPointerId:
    case OdDxfCode::SoftOwnershipId:
    case OdDxfCode::HardOwnershipId: {
      if (type != KvRb::kEntityName) return false;
      // Without a mapping the item is kept with the null id, whereas SetKitValue refuses the value
      // in that case.
      const QyDbObjectId id = reference ? reference(in.getObjectId()) : QyDbObjectId();
      Kv::qydbGetAdsName(out.resval.rlname, id);
      return true;
    }
    case OdDxfCode::Bool:
      if (!integer) return false;
      setInteger(in.getBool() ? 1 : 0);
      return true;
    case OdDxfCode::Integer8:
      if (!integer) return false;
      setInteger(in.getInt8());
      return true;
    case OdDxfCode::Integer16:
      if (!integer) return false;
      setInteger(in.getInt16());
      return true;
    case OdDxfCode::Integer32:
      if (!integer) return false;
      setInteger(in.getInt32());
      return true;
    case OdDxfCode::Double:
    case OdDxfCode::Angle:
      if (type != KvRb::kReal) return false;
      out.resval.rreal = in.getDouble();
      return true;
    case OdDxfCode::Point:
      if (type != KvRb::kPoint2d && type != KvRb::kPoint3d) return false;
      out.resval.rpoint[0] = in.getPoint3d().x;
      out.resval.rpoint[1] = in.getPoint3d().y;
      out.resval.rpoint[2] = in.getPoint3d().z;
      return true;
    case OdDxfCode::BinaryChunk: {
      // Group codes 310 to 319 are accepted whatever type DXFToType gives them; other codes need
      // the type 1004.
      if (type != 1004 && !(code >= 310 && code <= 319)) return false;
      const std::vector<uint8_t>& bytes = in.getBinaryChunk();
      // Longer data is cut: of 40,000 bytes the first 32,767 cross, the largest length the cast to
      // short below can hold.
      const size_t n = std::min<size_t>(bytes.size(), KvResBuf::kMaxChunkBytes);
      // Set before the allocation, so that an item refused for lack of memory reaches qyutRelRb
      // with a null buffer and zero length.
      out.resval.rbinary.clen = 0;
      out.resval.rbinary.buf = nullptr;
      if (n > 0) {
        auto* buffer = static_cast<char*>(Kv::qycore_malloc(n));
        if (buffer == nullptr) return false;
        std::memcpy(buffer, bytes.data(), n);
        out.resval.rbinary.buf = buffer;
        out.resval.rbinary.clen = static_cast<short>(n);
      }
      return true;
    }
    case OdDxfCode::Handle:
      if (type != KvRb::kString) return false;
      out.resval.rstring = NewText(OdString(in.getHandle().ascii()));
      return out.resval.rstring != nullptr;
    case OdDxfCode::Name:
    case OdDxfCode::String:
    case OdDxfCode::LayerName:
      if (type != KvRb::kString) return false;
      out.resval.rstring = NewText(in.getString());
      return out.resval.rstring != nullptr;
    case OdDxfCode::Integer64:
    case OdDxfCode::Unknown:
      // These codes are kept with no value written, as the code alone is what crosses; other codes
      // of these two kinds are dropped.
      return code == -3 || code == KvRb::kListBegin || code == KvRb::kListEnd;
  }
  return false;
}

}  // namespace

// Looks at group codes only, so an item that holds a null id still counts; an empty chain gives
// false.
bool KvResBuf::HasReferences(const resbuf* first) {
  for (const resbuf* item = first; item != nullptr; item = item->rbnext) {
    if (IsReference(OdDxfCode::_getType(item->restype))) return true;
  }
  return false;
}

bool KvResBuf::HasReferences(const OdResBuf* first) {
  for (const OdResBuf* item = first; item != nullptr; item = item->next().get()) {
    if (IsReference(OdDxfCode::_getType(item->restype()))) return true;
  }
  return false;
}

OdResBufPtr QyResBuf2OdResBuf(const resbuf* first, OdDbDatabase* target) {
  // ToKit advances the cursor it is given, which here is the local parameter, so the caller's
  // pointer stays on the head.
  return ToKit(&first, -1, ByHandle(target), false);
}

OdResBufPtr QyResBuf2OdResBuf(const resbuf* first, const KvResBuf::ToKitReference& reference) {
  return ToKit(&first, -1, reference, false);
}

OdResBufPtr QyResBuf2OdResBufChunk(const resbuf** current, OdDbDatabase* target) {
  return ToKit(current, KvResBuf::kChunkItems, ByHandle(target), false);
}

OdResBufPtr QyResBuf2OdResBufSilent(const resbuf* first, OdDbDatabase* target) {
  return ToKit(&first, -1, ByHandle(target), true);
}

resbuf* OdResBuf2QyResBuf(const OdResBuf* first, QyDbDatabase* target) {
  return OdResBuf2QyResBuf(first, ByHandle(target));
}

resbuf* OdResBuf2QyResBuf(const OdResBuf* first, const KvResBuf::ToQyReference& reference) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const OdResBuf* in = first; in != nullptr; in = in->next().get()) {
    resbuf* out = Kv::qyutNewRb(in->restype());
    // A failed allocation ends the loop, and the items linked so far are returned as a shorter
    // list.
    if (out == nullptr) break;
    if (!SetQyValue(*out, *in, reference)) {
      // The item is not linked yet, so releasing it leaves the chain alone. The tail stays on the
      // last kept item: of three items with the middle one refused, the first links straight to
      // the third.
      Kv::qyutRelRb(out);
      continue;
    }
    if (tail != nullptr) {
      tail->rbnext = out;
    } else {
      head = out;
    }
    tail = out;
  }
  return head;
}
