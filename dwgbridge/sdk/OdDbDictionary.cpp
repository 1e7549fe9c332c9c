#include "dwgbridge/sdk/OdDbDictionary.h"

#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdDxfCodec.h"

namespace {
std::string Key(const OdString& name) { return OdCodePage::asciiLower(name.utf8()); }
}  // namespace

struct OdDbDictionaryCodec {
  static void write(const OdDbObject* obj, OdDxfOut& out) {
    const auto* d = static_cast<const OdDbDictionary*>(obj);
    for (const auto& [key, e] : d->m_entries) {
      if (!out.isWritten(e.id)) continue;
      out.writeString(3, e.name);
      out.writeReference(d->isTreatElementsAsHard() ? 360 : 350, e.id);
    }
  }
};

#define ODDB_CURRENT_CLASS OdDbDictionary
ODDB_DEFINE_FIELDS(OdDbDictionary, ODDB_DICTIONARY_FIELDS, nullptr, &OdDbDictionaryCodec::write)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbDictionary, OdDbObject, 42, "DICTIONARY", OdDbDictionary::fieldTable())

OdDbObjectId OdDbDictionary::getAt(const OdString& name) const {
  auto it = m_entries.find(Key(name));
  if (it == m_entries.end() || !it->second.id.isValid() || it->second.id.isErased())
    return OdDbObjectId();
  return it->second.id;
}

OdDbObjectPtr OdDbDictionary::getAt(const OdString& name, OdDb::OpenMode mode) const {
  OdDbObjectId id = getAt(name);
  if (id.isNull()) throw OdError(eKeyNotFound, name.utf8());
  return id.safeOpenObject(mode == OdDb::kForWrite);
}

bool OdDbDictionary::has(OdDbObjectId id) const {
  for (const auto& [key, e] : m_entries)
    if (e.id == id) return true;
  return false;
}

OdDbObjectId OdDbDictionary::setAt(const OdString& name, OdDbObject* object) {
  if (!object) throw OdError(eInvalidInput, "null object");
  if (name.isEmpty()) throw OdError(eInvalidName, "empty key");
  if (object == this) throw OdError(eSelfReference, name.utf8());
  OdDbObjectId id = object->objectId();
  if (id.isNull()) {
    OdDbDatabase* db = database();
    if (!db) throw OdError(eNotInDatabase, "dictionary");
    id = db->addOdDbObject(object, objectId());
  } else if (!object->ownerId().isNull() && object->ownerId() != objectId()) {
    throw OdError(eAlreadyInDb, name.utf8());
  } else {
    object->setOwnerId(objectId());
  }
  m_entries[Key(name)] = Entry{name, id};
  return id;
}

bool OdDbDictionary::remove(const OdString& name) { return m_entries.erase(Key(name)) > 0; }

OdString OdDbDictionary::nameAt(OdDbObjectId id) const {
  for (const auto& [key, e] : m_entries)
    if (e.id == id) return e.name;
  return OdString();
}

OdDbDictionaryIteratorPtr OdDbDictionary::newIterator() const {
  std::vector<std::pair<OdString, OdDbObjectId>> entries;
  for (const auto& [key, e] : m_entries)
    if (e.id.isValid() && !e.id.isErased()) entries.emplace_back(e.name, e.id);
  return OdDbDictionaryIteratorPtr(new OdDbDictionaryIterator(std::move(entries)));
}

OdDbObjectPtr OdDbDictionaryIterator::getObject(OdDb::OpenMode mode) const {
  if (done()) throw OdError(eInvalidIndex, "iterator at its end");
  return objectId().safeOpenObject(mode == OdDb::kForWrite);
}

// ---- extension records ----

struct OdDbXrecordCodec {
  static bool read(OdDbObject* obj, const OdDxfTag& tag, OdDxfIn& in) {
    auto* x = static_cast<OdDbXrecord*>(obj);
    OdResBufPtr rb = OdResBuf::newRb(tag.code);
    switch (OdDxfCode::_getType(tag.code)) {
      case OdDxfCode::Bool:
      case OdDxfCode::Integer8:
      case OdDxfCode::Integer16:
      case OdDxfCode::Integer32:
        rb->setValue(static_cast<int>(in.toInt32(tag)));
        break;
      case OdDxfCode::Integer64: {
        const double v = in.toDouble(tag);
        if (!(v >= -9.2e18 && v <= 9.2e18)) in.fail(tag, "a 64-bit integer out of range");
        rb->setInt64(static_cast<int64_t>(v));
        break;
      }
      case OdDxfCode::Double:
      case OdDxfCode::Angle:
        rb->setDouble(in.toDouble(tag));
        break;
      case OdDxfCode::Point:
        if (tag.dims == 0) in.fail(tag, "a point expected for group " + std::to_string(tag.code));
        rb->setPoint3d(tag.point);
        break;
      case OdDxfCode::BinaryChunk: {
        std::vector<uint8_t> bytes;
        std::string_view hex = tag.value;
        if (hex.size() % 2 != 0) in.fail(tag, "a binary chunk of odd length");
        bytes.reserve(hex.size() / 2);
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
          uint64_t b = 0;
          if (!OdDbHandle::parse(hex.substr(i, 2), b))
            in.fail(tag, "a binary chunk that is not hexadecimal");
          bytes.push_back(static_cast<uint8_t>(b));
        }
        rb->setBinaryChunk(std::move(bytes));
        break;
      }
      case OdDxfCode::ObjectId:
      case OdDxfCode::SoftPointerId:
      case OdDxfCode::HardPointerId:
      case OdDxfCode::SoftOwnershipId:
      case OdDxfCode::HardOwnershipId:
        in.deferReference(&rb->objectIdSlot(), tag.value);
        break;
      default:
        rb->setString(in.toString(tag));
        break;
    }
    if (x->m_data)
      x->m_data->last()->setNext(rb);
    else
      x->m_data = rb;
    return true;
  }
  static void write(const OdDbObject* obj, OdDxfOut& out);
};

void WriteResBufChain(const OdResBuf* chain, OdDxfOut& out);

void OdDbXrecordCodec::write(const OdDbObject* obj, OdDxfOut& out) {
  WriteResBufChain(static_cast<const OdDbXrecord*>(obj)->m_data.get(), out);
}

#define ODDB_CURRENT_CLASS OdDbXrecord
ODDB_DEFINE_FIELDS(OdDbXrecord, ODDB_XRECORD_FIELDS, &OdDbXrecordCodec::read,
                   &OdDbXrecordCodec::write)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbXrecord, OdDbObject, 79, "XRECORD", OdDbXrecord::fieldTable())

OdResBufPtr OdDbXrecord::rbChain() const { return m_data ? m_data->copyChain() : OdResBufPtr(); }

void OdDbXrecord::setFromRbChain(const OdResBuf* chain) {
  m_data = chain ? chain->copyChain() : OdResBufPtr();
}
