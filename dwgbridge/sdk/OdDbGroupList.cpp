/*
 * Converts an object's fields to a chain of result buffers and back, driven by the field table of
 * its class. oddbEntGet walks the table and lets Item turn each field into a buffer. oddbEntMod
 * goes through the chain, uses Find to match each group to a field of the subclass opened last,
 * and calls Apply after the whole chain has been accepted. Item and Apply are mirror images, so a
 * kind added to one needs the same buffer type and unit in the other.
 */
#include "dwgbridge/sdk/OdDbGroupList.h"

#include <cstring>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbSymbolTables.h"

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// The fields that name their object: the layout's name and the records' names.
bool IsNameField(const char* marker, int code) {
  // The null test must come first, since strcmp cannot take a null marker. Code 2 counts under a
  // marker such as "AcDbLayerTableRecord", but not under the common "AcDbSymbolTableRecord".
  return marker != nullptr && ((std::strcmp(marker, "AcDbLayout") == 0 && code == 1) ||
                               (std::strcmp(marker, "AcDbSymbolTableRecord") != 0 && code == 2 &&
                                std::strstr(marker, "TableRecord") != nullptr));
}

OdResBufPtr Item(const OdDbFieldDef& def, OdDbObject* object) {
  // The member comes back untyped, so the cast in each case has to match the kind the table
  // declares.
  void* m = def.member(object);
  OdResBufPtr rb = OdResBuf::newRb(def.code);
  switch (def.kind) {
    case OdDbFieldKind::kDouble:
      rb->setDouble(*static_cast<double*>(m));
      break;
    case OdDbFieldKind::kAngle:
      // Members hold radians and buffers degrees: π/2 is listed as 90, and Apply multiplies it
      // back.
      rb->setDouble(*static_cast<double*>(m) / kDegree);
      break;
    case OdDbFieldKind::kInt16:
      rb->setInt16(*static_cast<int16_t*>(m));
      break;
    case OdDbFieldKind::kInt32:
      rb->setInt32(*static_cast<int32_t*>(m));
      break;
    case OdDbFieldKind::kBool:
      rb->setInt16(*static_cast<bool*>(m) ? 1 : 0);
      break;
    // Differs from kBool in the width of the buffer value, 8 bits instead of 16; Apply must read
    // it back with the same width.
    case OdDbFieldKind::kBool8:
      rb->setInt8(*static_cast<bool*>(m) ? 1 : 0);
      break;
    case OdDbFieldKind::kString:
      rb->setString(*static_cast<OdString*>(m));
      break;
    case OdDbFieldKind::kPoint3d:
      rb->setPoint3d(*static_cast<OdGePoint3d*>(m));
      break;
    case OdDbFieldKind::kPoint2d: {
      // The buffer takes a 3D point, so z is filled with 0 here and dropped again in Apply.
      const OdGePoint2d p = *static_cast<OdGePoint2d*>(m);
      rb->setPoint3d(OdGePoint3d(p.x, p.y, 0));
      break;
    }
    case OdDbFieldKind::kVector3d: {
      const OdGeVector3d v = *static_cast<OdGeVector3d*>(m);
      rb->setPoint3d(OdGePoint3d(v.x, v.y, v.z));
      break;
    }
    case OdDbFieldKind::kHardPointer:
      rb->setObjectId(*static_cast<OdDbObjectId*>(m));
      break;
    default:  // records by name are not listed
      // A null buffer makes oddbEntGet leave the field out.
      return OdResBufPtr();
  }
  return rb;
}

void Apply(const OdDbFieldDef& def, OdDbObject* object, const OdResBuf* rb) {
  void* m = def.member(object);
  switch (def.kind) {
    case OdDbFieldKind::kDouble:
      *static_cast<double*>(m) = rb->getDouble();
      break;
    case OdDbFieldKind::kAngle:
      *static_cast<double*>(m) = rb->getDouble() * kDegree;
      break;
    case OdDbFieldKind::kInt16:
      *static_cast<int16_t*>(m) = rb->getInt16();
      break;
    case OdDbFieldKind::kInt32:
      *static_cast<int32_t*>(m) = rb->getInt32();
      break;
    case OdDbFieldKind::kBool:
      *static_cast<bool*>(m) = rb->getInt16() != 0;
      break;
    case OdDbFieldKind::kBool8:
      *static_cast<bool*>(m) = rb->getInt8() != 0;
      break;
    case OdDbFieldKind::kString:
      *static_cast<OdString*>(m) = rb->getString();
      break;
    case OdDbFieldKind::kPoint3d:
      *static_cast<OdGePoint3d*>(m) = rb->getPoint3d();
      break;
    case OdDbFieldKind::kPoint2d:
      *static_cast<OdGePoint2d*>(m) = OdGePoint2d(rb->getPoint3d().x, rb->getPoint3d().y);
      break;
    case OdDbFieldKind::kVector3d:
      *static_cast<OdGeVector3d*>(m) = rb->getPoint3d().asVector();
      break;
    case OdDbFieldKind::kHardPointer:
      *static_cast<OdDbObjectId*>(m) = rb->getObjectId();
      break;
    // Kinds that Item does not list are left unchanged.
    default:
      break;
  }
}

// The field of the group's code in the subclass that begins at first; null when none.
const OdDbFieldDef* Find(const OdDbFieldTable* table, std::size_t first, int code,
                         std::vector<bool>& used) {
  for (std::size_t k = first; k < table->count; ++k) {
    const OdDbFieldDef& def = table->defs[k];
    // The next marker ends the subclass, so a code that appears in a later subclass is not matched
    // by mistake.
    if (def.kind == OdDbFieldKind::kMarker) break;
    // A field is handed out once. When a subclass has two fields of the same code, the second
    // group with that code goes to the second field, and a third finds none.
    if (def.kind == OdDbFieldKind::kHook || used[k] || def.code != code) continue;
    used[k] = true;
    return &def;
  }
  return nullptr;
}

}  // namespace

OdResBufPtr oddbEntGet(const OdDbObject* object) {
  const OdDbFieldTable* table = object ? object->isA()->fieldTable() : nullptr;
  if (table == nullptr) return OdResBufPtr();
  // The chain starts with a 0 group carrying the DXF name, which oddbEntMod skips.
  OdResBufPtr head = OdResBuf::newRb(0, OdString(object->dxfName()));
  OdResBufPtr tail = head;
  for (std::size_t k = 0; k < table->count; ++k) {
    const OdDbFieldDef& def = table->defs[k];
    if (def.kind == OdDbFieldKind::kHook) continue;
    // The const_cast is there because def.member takes a non-const object; Item does no more than
    // read through it.
    OdResBufPtr item = def.kind == OdDbFieldKind::kMarker
                           ? OdResBuf::newRb(100, OdString(def.marker))
                           : Item(def, const_cast<OdDbObject*>(object));
    if (item.isNull()) continue;
    tail->setNext(item);
    tail = item;
  }
  return head;
}

void oddbEntMod(OdDbObject* object, const OdResBuf* groups) {
  const OdDbFieldTable* table = object ? object->isA()->fieldTable() : nullptr;
  if (table == nullptr) throw OdError(eNotImplemented, "no group list for the class");
  // The fields each group sets, found first: a refused name leaves the object as it was.
  std::vector<std::pair<const OdDbFieldDef*, const OdResBuf*>> changes;
  std::vector<bool> used(table->count, false);
  // One past the end means no subclass is open, so groups ahead of the first known 100 marker
  // match nothing.
  std::size_t first = table->count;
  const char* marker = nullptr;
  for (const OdResBuf* rb = groups; rb != nullptr; rb = rb->next().get()) {
    if (rb->restype() == 0) continue;
    if (rb->restype() == 100) {
      // The scope is closed before the search, so groups after an unknown marker are ignored and
      // do not land in the previous subclass.
      first = table->count;
      marker = nullptr;
      for (std::size_t k = 0; k < table->count; ++k)
        if (table->defs[k].kind == OdDbFieldKind::kMarker && !used[k] &&
            rb->getString().utf8() == table->defs[k].marker) {
          // Marking it used lets a repeated 100 group move on to the next marker of the same name,
          // if the table has one.
          used[k] = true;
          first = k + 1;
          marker = table->defs[k].marker;
          break;
        }
      continue;
    }
    const OdDbFieldDef* def = Find(table, first, rb->restype(), used);
    if (def == nullptr) continue;
    if (IsNameField(marker, def->code) && !OdDbSymbolTableRecord::isValidName(rb->getString()))
      throw OdError(eInvalidName, rb->getString().utf8());
    changes.emplace_back(def, rb);
  }
  // The pairs point into the caller's chain and the static table, so nothing is copied until this
  // point.
  for (const auto& [def, rb] : changes) Apply(*def, object, rb);
}
