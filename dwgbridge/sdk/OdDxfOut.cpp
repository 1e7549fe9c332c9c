// The DXF writer.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbComplexEntity.h"
#include "dwgbridge/sdk/OdDxfCodec.h"

namespace {

// Returns the $ACADVER text for a version number, or nullptr for a number with no case here. The
// OdDxfOut constructor uses that null to reject a version, which is why header() can pass the
// result straight to write().
const char* AcadVer(int version) {
  switch (version) {
    case 23:
      return "AC1015";
    case 25:
      return "AC1018";
    case 27:
      return "AC1021";
    case 29:
      return "AC1024";
    case 31:
      return "AC1027";
    default:
      return nullptr;
  }
}

// Exact equality, with no tolerance: a double that differs from the default in its last bit counts
// as changed and is written. The kind must match the real type behind both pointers, since the
// casts check nothing. The default case compares object ids, which covers the kinds that fields()
// writes as a record name or a handle. Markers and hooks don't get here, because fields() deals
// with them first.
bool SameValue(OdDbFieldKind kind, const void* a, const void* b) {
  switch (kind) {
    case OdDbFieldKind::kDouble:
    case OdDbFieldKind::kAngle:
      return *static_cast<const double*>(a) == *static_cast<const double*>(b);
    case OdDbFieldKind::kInt16:
      return *static_cast<const int16_t*>(a) == *static_cast<const int16_t*>(b);
    case OdDbFieldKind::kInt32:
      return *static_cast<const int32_t*>(a) == *static_cast<const int32_t*>(b);
    case OdDbFieldKind::kBool:
    case OdDbFieldKind::kBool8:
      return *static_cast<const bool*>(a) == *static_cast<const bool*>(b);
    case OdDbFieldKind::kString:
      return *static_cast<const OdString*>(a) == *static_cast<const OdString*>(b);
    case OdDbFieldKind::kPoint3d: {
      const auto* p = static_cast<const OdGePoint3d*>(a);
      const auto* q = static_cast<const OdGePoint3d*>(b);
      return p->x == q->x && p->y == q->y && p->z == q->z;
    }
    case OdDbFieldKind::kPoint2d: {
      const auto* p = static_cast<const OdGePoint2d*>(a);
      const auto* q = static_cast<const OdGePoint2d*>(b);
      return p->x == q->x && p->y == q->y;
    }
    case OdDbFieldKind::kVector3d: {
      const auto* p = static_cast<const OdGeVector3d*>(a);
      const auto* q = static_cast<const OdGeVector3d*>(b);
      return p->x == q->x && p->y == q->y && p->z == q->z;
    }
    default:
      return *static_cast<const OdDbObjectId*>(a) == *static_cast<const OdDbObjectId*>(b);
  }
}

// Where the kept groups of an embedded object begin (its 101), or the end when there is none.
std::size_t EmbeddedStart(const std::vector<OdDbExtraTag>& extras) {
  for (std::size_t i = 0; i < extras.size(); ++i)
    if (extras[i].code == 101) return i;
  return extras.size();
}

// A new object of the class: the values an optional field is left out for.
OdDbObject* Prototype(OdRxClass* cls) {
  // One object per class and thread, made on first use and kept for the thread's later calls. The
  // map owns it, so the returned pointer must not be deleted, and changing the object would shift
  // the defaults for later writes on that thread.
  static thread_local std::map<OdRxClass*, OdDbObjectPtr> prototypes;
  OdDbObjectPtr& p = prototypes[cls];
  if (!p) p = OdDbObjectPtr(cls->create());
  return p.get();
}

// Turns an id into the name DXF stores for it. An id that doesn't open to a symbol table record
// gives the caller's fallback, so an entity without a usable layer ends up on "0".
OdString RecordName(OdDbObjectId id, const char* fallback) {
  OdDbObjectPtr obj = id.openObject(false, true);
  if (auto* rec = OdDbSymbolTableRecord::cast(obj.get())) return rec->getName();
  return OdString(fallback);
}

}  // namespace

// Writes the nodes in chain order. The group code, not the node, decides which getter is called
// and how the value is formatted, so a node's code and stored value must agree. Nodes without a
// value are passed over, and a null chain writes nothing.
void WriteResBufChain(const OdResBuf* chain, OdDxfOut& out) {
  for (const OdResBuf* p = chain; p; p = p->next().get()) {
    const int code = p->restype();
    if (!p->hasValue()) continue;
    switch (OdDxfCode::_getType(code)) {
      case OdDxfCode::Bool:
      case OdDxfCode::Integer8:
      case OdDxfCode::Integer16:
        out.writeInt(code, p->getInt16());
        break;
      case OdDxfCode::Integer32:
        out.writeInt(code, p->getInt32());
        break;
      case OdDxfCode::Integer64:
        out.writeInt(code, p->getInt64());
        break;
      // Angles go out in the unit the node holds; the conversion from radians to degrees in
      // fields() isn't applied here.
      case OdDxfCode::Double:
      case OdDxfCode::Angle:
        out.writeDouble(code, p->getDouble());
        break;
      case OdDxfCode::Point:
        out.writePoint(code, p->getPoint3d());
        break;
      case OdDxfCode::BinaryChunk: {
        static const char kHex[] = "0123456789ABCDEF";
        std::string hex;
        // Two digits per byte, high half first: 0x3F becomes "3F". The whole chunk ends up in one
        // group.
        for (uint8_t b : p->getBinaryChunk()) {
          hex += kHex[b >> 4];
          hex += kHex[b & 15];
        }
        out.write(code, hex);
        break;
      }
      case OdDxfCode::ObjectId:
      case OdDxfCode::SoftPointerId:
      case OdDxfCode::HardPointerId:
      case OdDxfCode::SoftOwnershipId:
      case OdDxfCode::HardOwnershipId:
        // An id that fails isWritten() comes out as a default handle, so the group itself stays in
        // place.
        out.writeReference(code, p->getObjectId());
        break;
      case OdDxfCode::Handle:
        out.write(code, p->getString().bytes());
        break;
      default:
        out.writeString(code, p->getString());
        break;
    }
  }
}

OdDxfOut::OdDxfOut(const OdDbDatabase* db, int version) : m_db(db), m_version(version) {
  // Checked before anything else, so no writer exists for a version that header() could not name.
  if (!AcadVer(version)) throw OdError(eInvalidVersion, "version " + std::to_string(version));
  // From version 27 on strings are written as UTF-8 (65001); below that they use the drawing's own
  // code page.
  m_codePage = version >= 27 ? 65001 : db->getDWGCODEPAGE();
  // Starts at the larger of the drawing's seed and one past the highest handle in use, so that new
  // handles don't collide with existing ones. With a seed of 0x50 and an object at 0x7A, it
  // becomes 0x7B.
  m_nextHandle = db->handseed().value();
  for (const auto& id : db->allObjects())
    m_nextHandle = std::max(m_nextHandle, id.getHandle().value() + 1);
}

// Appends one group: the code on one line, the value on the next. The text goes out unchanged, so
// it must be encoded already and hold no line break, which would put the following code and value
// lines out of step. to_chars adds no terminator; the append uses the end pointer instead.
void OdDxfOut::write(int code, const char* text) {
  char number[16];
  auto r = std::to_chars(number, number + sizeof number, code);
  m_out.append(number, r.ptr);
  m_out += '\n';
  m_out += text;
  m_out += '\n';
}

// Converts to the file's code page first and tests the converted bytes for characters that need
// caret encoding. Text from the drawing should come through here rather than go directly to
// write().
void OdDxfOut::writeString(int code, const OdString& text) {
  const std::string value = text.inCodePage(m_codePage);
  write(code, NeedsCarets(value) ? EncodeCarets(value) : value);
}

void OdDxfOut::writeDouble(int code, double value) {
  char text[32];
  // Infinity and NaN become 0, since to_chars would otherwise write "inf" or "nan" as the group's
  // value.
  if (!std::isfinite(value)) value = 0.0;
  // Without a precision, to_chars gives the shortest text that reads back as the same double, and
  // ignores the locale: 0.1 stays "0.1" with a point. The last byte of the buffer is held back for
  // the terminator.
  auto r = std::to_chars(text, text + sizeof text - 1, value);
  *r.ptr = 0;
  write(code, text);
}

void OdDxfOut::writeInt(int code, long long value) {
  char text[24];
  auto r = std::to_chars(text, text + sizeof text - 1, value);
  *r.ptr = 0;
  write(code, text);
}

// The coordinates sit ten codes apart: code 11 gives x in 11, y in 21 and z in 31. With dims at 2
// the z group is left out.
void OdDxfOut::writePoint(int code, const OdGePoint3d& p, int dims) {
  writeDouble(code, p.x);
  writeDouble(code + 10, p.y);
  if (dims > 2) writeDouble(code + 20, p.z);
}

void OdDxfOut::writeHandle(int code, OdDbHandle handle) { write(code, handle.ascii()); }

// Tells whether an id may be referred to in this file: it must be valid, not erased, and belong to
// the database being written. Most loops over ids use it as a filter before opening the object.
bool OdDxfOut::isWritten(OdDbObjectId id) const {
  return id.isValid() && !id.isErased() && id.database() == m_db;
}

// Writes the group even when the target is left out, with a default handle in place of one that
// would lead nowhere.
void OdDxfOut::writeReference(int code, OdDbObjectId id) {
  writeHandle(code, isWritten(id) ? id.getHandle() : OdDbHandle());
}

void OdDxfOut::writeLinetypeName(int code, OdDbObjectId id) {
  writeString(code, RecordName(id, "BYLAYER"));
}

// Writes the groups that come before an object's own data. Reactors and the owner share code 330;
// the 102 braces are what tells them apart, so the owner has to stay outside them and after them.
void OdDxfOut::objectHead(const OdDbObject* obj, const std::string& dxfName, OdDbHandle owner) {
  write(0, dxfName);
  // DXF puts the handle of a dimension style record in 105 rather than 5.
  writeHandle(OdDbDimStyleTableRecord::cast(obj) ? 105 : 5, obj->handle());
  // Filtered before the opening brace is written, so an object whose reactors are all left out
  // gets no empty group.
  std::vector<OdDbObjectId> reactors;
  for (const auto& r : obj->getPersistentReactors())
    if (isWritten(r)) reactors.push_back(r);
  if (!reactors.empty()) {
    write(102, "{ACAD_REACTORS");
    for (const auto& r : reactors) writeReference(330, r);
    write(102, "}");
  }
  if (isWritten(obj->extensionDictionary())) {
    write(102, "{ACAD_XDICTIONARY");
    writeReference(360, obj->extensionDictionary());
    write(102, "}");
  }
  writeHandle(330, owner);
}

// Merges two sources into one run of groups: the members described by the field table, in table
// order, and the extra tags kept on the object. Each kept group is put back in the part it is
// marked with, and extraDone stops it from being written twice.
void OdDxfOut::fields(const OdDbObject* obj, const OdDbFieldTable* table) {
  const auto& extras = obj->extraTags();
  std::vector<bool> extraDone(extras.size(), false);
  // Groups from an embedded object's 101 on come last, as they were read.
  const std::size_t embedded = EmbeddedStart(extras);
  auto flushExtras = [&](const std::string& marker) {
    for (std::size_t i = 0; i < embedded; ++i)
      if (!extraDone[i] && extras[i].marker == marker) {
        write(extras[i].code, extras[i].value);
        extraDone[i] = true;
      }
  };
  if (!table) {
    // Kept as read: markers among them.
    for (std::size_t i = 0; i < extras.size(); ++i)
      if (i >= embedded || extras[i].marker != "AcDbEntity") write(extras[i].code, extras[i].value);
    return;
  }
  OdDbObject* proto = Prototype(obj->isA());
  // The cast is there because member() is given a non-const object; the value is only read through
  // it.
  auto* self = const_cast<OdDbObject*>(obj);
  std::string marker;
  std::set<std::string> seen;
  for (std::size_t k = 0; k < table->count; ++k) {
    const OdDbFieldDef& def = table->defs[k];
    if (def.kind == OdDbFieldKind::kMarker) {
      // A new marker ends the previous part, so that part's kept groups must go out before the
      // next 100. With parts A and B and a kept 300 in A, the order is 100 A, A's fields, 300, 100
      // B, B's fields. B's own kept groups wait for the loop at the end.
      if (!marker.empty() && !seen.count(marker)) {
        flushExtras(marker);
        seen.insert(marker);
      }
      marker = def.marker;
      write(100, def.marker);
      continue;
    }
    if (def.kind == OdDbFieldKind::kHook) {
      // The hook writes straight into this output at its place in the table, so moving its entry
      // moves its groups in the file.
      if (table->writeHook) table->writeHook(obj, *this);
      continue;
    }
    const void* m = def.member(self);
    // A field at its default is left out, unless a kept group has its code: read back, that
    // group would take the field's place and go.
    if (def.optional && SameValue(def.kind, m, def.member(proto)) &&
        std::none_of(extras.begin(), extras.end(),
                     [&](const OdDbExtraTag& e) { return e.code == def.code; }))
      continue;
    switch (def.kind) {
      case OdDbFieldKind::kDouble:
        writeDouble(def.code, *static_cast<const double*>(m));
        break;
      case OdDbFieldKind::kAngle:
        // DXF angles are in degrees while the member is in radians: a stored pi/2 is written as
        // 90.
        writeDouble(def.code, *static_cast<const double*>(m) * 180.0 / 3.14159265358979323846);
        break;
      case OdDbFieldKind::kInt16:
        writeInt(def.code, *static_cast<const int16_t*>(m));
        break;
      case OdDbFieldKind::kInt32:
        writeInt(def.code, *static_cast<const int32_t*>(m));
        break;
      case OdDbFieldKind::kBool:
      case OdDbFieldKind::kBool8:
        writeInt(def.code, *static_cast<const bool*>(m) ? 1 : 0);
        break;
      case OdDbFieldKind::kString:
        writeString(def.code, *static_cast<const OdString*>(m));
        break;
      case OdDbFieldKind::kPoint3d:
        writePoint(def.code, *static_cast<const OdGePoint3d*>(m));
        break;
      case OdDbFieldKind::kPoint2d: {
        const auto* p = static_cast<const OdGePoint2d*>(m);
        // The zero z only fills the 3D type; dims of 2 keeps it out of the file.
        writePoint(def.code, OdGePoint3d(p->x, p->y, 0.0), 2);
        break;
      }
      case OdDbFieldKind::kVector3d: {
        const auto* v = static_cast<const OdGeVector3d*>(m);
        writePoint(def.code, OdGePoint3d(v->x, v->y, v->z));
        break;
      }
      case OdDbFieldKind::kTextStyleName:
        // The style, linetype, block and dimension style kinds go out as names rather than
        // handles, so a target that can't be opened gives a fallback name and not a null
        // reference.
        writeString(def.code, RecordName(*static_cast<const OdDbObjectId*>(m), "Standard"));
        break;
      case OdDbFieldKind::kLinetypeName:
        writeString(def.code, RecordName(*static_cast<const OdDbObjectId*>(m), "Continuous"));
        break;
      case OdDbFieldKind::kBlockName:
        writeString(def.code, RecordName(*static_cast<const OdDbObjectId*>(m), ""));
        break;
      case OdDbFieldKind::kDimStyleName:
        writeString(def.code, RecordName(*static_cast<const OdDbObjectId*>(m), "Standard"));
        break;
      case OdDbFieldKind::kHardPointer:
        writeReference(def.code, *static_cast<const OdDbObjectId*>(m));
        break;
      default:
        break;
    }
  }
  // Groups of the last part, then those of parts the table does not have.
  for (std::size_t i = 0; i < extras.size(); ++i)
    if (!extraDone[i] && (i >= embedded || extras[i].marker != "AcDbEntity")) {
      // Reached by groups of the last part, by groups whose marker is empty or absent from the
      // table, and by everything from the embedded object's 101 on. The embedded groups are
      // written here even if marked AcDbEntity, since entity() stops short of them.
      write(extras[i].code, extras[i].value);
      extraDone[i] = true;
    }
}

// Filters the extended data by application. A 1001 node names an application and governs the nodes
// up to the next 1001. If only A is registered, the chain 1001 A, 1000 x, 1001 B, 1000 y is
// written as 1001 A, 1000 x.
void OdDxfOut::xdata(const OdDbObject* obj) {
  // Only the applications the drawing registers are written.
  OdResBufPtr chain = obj->xData();
  OdResBufPtr head, tail;
  // Nodes ahead of the first 1001 belong to no application and are kept.
  bool keep = true;
  for (OdResBufPtr p = chain; p;) {
    // The next node has to be fetched before the link is cut. The cut itself matters too: a kept
    // node would otherwise still lead to the dropped ones after it.
    OdResBufPtr next = p->next();
    p->setNext(OdResBufPtr());
    if (p->restype() == 1001)
      keep = !m_db->findRecord(m_db->getRegAppTableId(), p->getString()).isNull();
    if (keep) {
      if (tail)
        tail->setNext(p);
      else
        head = p;
      tail = p;
    }
    p = next;
  }
  WriteResBufChain(head.get(), *this);
}

// Writes one entity in full: head, common AcDbEntity part, class parts, extended data, then the
// entities it owns as records of their own. It calls itself for attributes and vertices. Common
// properties at their default value are left out.
void OdDxfOut::entity(const OdDbEntity* ent) {
  OdDbObjectPtr owner = ent->ownerId().openObject(false, true);
  OdDbHandle ownerHandle = owner ? owner->handle() : OdDbHandle();
  objectHead(ent, ent->dxfName(), ownerHandle);
  write(100, "AcDbEntity");
  auto* block = OdDbBlockTableRecord::cast(owner.get());
  // Only the exact name, ignoring case, sets the paper space flag; a block such as *Paper_Space0
  // doesn't match.
  if (block && OdCodePage::asciiLower(block->getName().utf8()) == "*paper_space") writeInt(67, 1);
  writeString(8, RecordName(ent->layerId(), "0"));
  if (isWritten(ent->linetypeId())) writeString(6, RecordName(ent->linetypeId(), "ByLayer"));
  // A true colour goes to 420 with its top byte masked off: 0xC2FF8000 becomes 0xFF8000, written
  // as 16744448. Other colours go to 62 as an index, except ByLayer, which is expressed by having
  // no group at all.
  const OdCmColor c = ent->color();
  if (c.isByColor()) {
    writeInt(420, static_cast<long long>(c.color() & 0xFFFFFF));
  } else if (!c.isByLayer()) {
    writeInt(62, c.colorIndex());
  }
  if (ent->lineWeight() != OdDb::kLnWtByLayer) writeInt(370, ent->lineWeight());
  if (ent->linetypeScale() != 1.0) writeDouble(48, ent->linetypeScale());
  if (ent->visibility() == OdDb::kInvisible) writeInt(60, 1);
  if (ent->transparency().serializeOut() != 0)
    writeInt(440, static_cast<int32_t>(ent->transparency().serializeOut()));
  // An embedded object that began in the entity's own part still comes after all of the
  // entity's parts: written before them, it would take them in when the file is read again.
  const auto& extras = ent->extraTags();
  for (std::size_t i = 0; i < EmbeddedStart(extras); ++i)
    if (extras[i].marker == "AcDbEntity") write(extras[i].code, extras[i].value);
  fields(ent, ent->isA()->fieldTable());
  xdata(ent);

  // What the entity owns follows it.
  if (auto* ref = OdDbBlockReference::cast(ent)) {
    // Records whether an attribute really went out. SEQEND closes a run of attributes, so a
    // reference with none, or with only erased ones, must not get one.
    bool any = false;
    for (const auto& id : ref->attributeIds()) {
      if (!isWritten(id)) continue;
      OdDbObjectPtr a = id.openObject();
      entity(static_cast<OdDbEntity*>(a.get()));
      any = true;
    }
    if (any) {
      OdDbObjectPtr end = ref->sequenceEndId().openObject();
      write(0, "SEQEND");
      // Keeps the handle of the existing end object if it opens, and takes a new one otherwise.
      // New handles taken while the body is written are the reason run() leaves the header until
      // later.
      writeHandle(5, end ? end->handle() : newHandle());
      writeHandle(330, ent->handle());
      write(100, "AcDbEntity");
      writeString(8, RecordName(ent->layerId(), "0"));
    }
  }
  if (auto* poly = OdDbComplexEntity::cast(ent)) {
    for (const auto& id : poly->vertexIds()) {
      if (!isWritten(id)) continue;
      OdDbObjectPtr v = id.openObject();
      entity(static_cast<OdDbEntity*>(v.get()));
    }
    // Unlike a block reference, a complex entity gets its SEQEND even when no vertex was written.
    OdDbObjectPtr end = poly->sequenceEndId().openObject();
    write(0, "SEQEND");
    writeHandle(5, end ? end->handle() : newHandle());
    writeHandle(330, ent->handle());
    write(100, "AcDbEntity");
    writeString(8, RecordName(ent->layerId(), "0"));
  }
}

namespace {
// Complements isWritten(), which looks at the entity's own id: this looks at what a block
// reference points to. blocks() and entities() both ask it before calling entity().
bool Writable(const OdDbEntity* e) {
  // A block reference to no block cannot be written.
  if (auto* ref = OdDbBlockReference::cast(e))
    return ref->blockTableRecord().isValid() && !ref->blockTableRecord().isErased();
  return true;
}
}  // namespace

// Writes each symbol table with its records, in the order of the array below. A table id that
// doesn't open to a symbol table is skipped without a trace in the file.
void OdDxfOut::tables() {
  write(0, "SECTION");
  write(2, "TABLES");
  const OdDbObjectId order[] = {
      m_db->getViewportTableId(),  m_db->getLinetypeTableId(), m_db->getLayerTableId(),
      m_db->getTextStyleTableId(), m_db->getViewTableId(),     m_db->getUCSTableId(),
      m_db->getRegAppTableId(),    m_db->getDimStyleTableId(), m_db->getBlockTableId()};
  for (const OdDbObjectId& tableId : order) {
    OdDbObjectPtr obj = tableId.openObject();
    auto* table = OdDbSymbolTable::cast(obj.get());
    if (!table) continue;
    // The records are gathered first because their count goes into group 70, ahead of the records
    // themselves, and has to leave out erased ones.
    std::vector<OdDbObjectPtr> records;
    for (const auto& id : table->recordIds())
      if (isWritten(id)) records.push_back(id.openObject());
    write(0, "TABLE");
    write(2, table->tableName());
    writeHandle(5, table->handle());
    writeHandle(330, OdDbHandle());
    write(100, "AcDbSymbolTable");
    writeInt(70, static_cast<long long>(records.size()));
    // The dimension style table carries a second subclass marker after the common one.
    if (std::string(table->tableName()) == "DIMSTYLE") write(100, "AcDbDimStyleTable");
    for (const auto& rec : records) {
      objectHead(rec.get(), rec->dxfName(), table->handle());
      fields(rec.get(), rec->isA()->fieldTable());
      xdata(rec.get());
    }
    write(0, "ENDTAB");
  }
  write(0, "ENDSEC");
}

// Writes the definition of each block: BLOCK, its entities, ENDBLK. The block's table record was
// already written by tables(); both ends refer to it as their owner through 330.
void OdDxfOut::blocks() {
  write(0, "SECTION");
  write(2, "BLOCKS");
  OdDbObjectPtr obj = m_db->getBlockTableId().openObject();
  auto* table = OdDbSymbolTable::cast(obj.get());
  for (const auto& id : table ? table->recordIds() : std::vector<OdDbObjectId>()) {
    if (!isWritten(id)) continue;
    OdDbObjectPtr recObj = id.openObject();
    auto* rec = static_cast<OdDbBlockTableRecord*>(recObj.get());
    const std::string lower = OdCodePage::asciiLower(rec->getName().utf8());
    // These two blocks are written with no content, because entities() writes theirs; filling them
    // here would put the same handles in the file twice. Other layout blocks, such as
    // *Paper_Space0, don't match and keep their entities here.
    const bool layout = lower == "*model_space" || lower == "*paper_space";
    write(0, "BLOCK");
    // A block that has no handle stored for its BLOCK or ENDBLK gets a new one, which moves the
    // seed.
    writeHandle(5, rec->m_beginHandle.isNull() ? newHandle() : rec->m_beginHandle);
    writeHandle(330, rec->handle());
    write(100, "AcDbEntity");
    if (lower == "*paper_space") writeInt(67, 1);
    writeString(8, rec->m_beginLayer.isEmpty() ? OdString("0") : rec->m_beginLayer);
    write(100, "AcDbBlockBegin");
    writeString(2, rec->getName());
    writeInt(70, rec->m_blockFlags);
    writePoint(10, rec->m_origin);
    writeString(3, rec->getName());
    writeString(1, rec->m_pathName);
    if (!rec->m_comments.isEmpty()) writeString(4, rec->m_comments);
    if (!layout)
      for (const auto& e : rec->entityIds()) {
        if (!isWritten(e)) continue;
        OdDbObjectPtr ent = e.openObject();
        if (Writable(static_cast<OdDbEntity*>(ent.get())))
          entity(static_cast<OdDbEntity*>(ent.get()));
      }
    write(0, "ENDBLK");
    writeHandle(5, rec->m_endHandle.isNull() ? newHandle() : rec->m_endHandle);
    writeHandle(330, rec->handle());
    write(100, "AcDbEntity");
    if (lower == "*paper_space") writeInt(67, 1);
    // ENDBLK has no layer of its own here and takes the one of BLOCK, with the same fallback to
    // "0".
    writeString(8, rec->m_beginLayer.isEmpty() ? OdString("0") : rec->m_beginLayer);
    write(100, "AcDbBlockEnd");
  }
  write(0, "ENDSEC");
}

void OdDxfOut::entities() {
  write(0, "SECTION");
  write(2, "ENTITIES");
  // Model space comes before paper space. Both share this one section, and it is the 67 group
  // written by entity() that marks the paper space ones.
  for (const OdDbObjectId& spaceId : {m_db->getModelSpaceId(), m_db->getPaperSpaceId()}) {
    OdDbObjectPtr obj = spaceId.openObject();
    auto* space = OdDbBlockTableRecord::cast(obj.get());
    if (!space) continue;
    for (const auto& e : space->entityIds()) {
      if (!isWritten(e)) continue;
      OdDbObjectPtr ent = e.openObject();
      if (Writable(static_cast<OdDbEntity*>(ent.get())))
        entity(static_cast<OdDbEntity*>(ent.get()));
    }
  }
  write(0, "ENDSEC");
}

// Writes what the other sections don't: objects that are neither entities, symbol tables nor table
// records. Each is written with the same head, fields and extended data steps as a table record.
void OdDxfOut::objects() {
  write(0, "SECTION");
  write(2, "OBJECTS");
  // The named objects dictionary goes first, since DXF readers expect the root dictionary at the
  // start of the section. The loop then skips it so that it isn't written again.
  std::vector<OdDbObjectId> order;
  if (isWritten(m_db->getNamedObjectsDictionaryId()))
    order.push_back(m_db->getNamedObjectsDictionaryId());
  for (const auto& id : m_db->allObjects()) {
    if (id == m_db->getNamedObjectsDictionaryId() || !isWritten(id)) continue;
    OdDbObjectPtr obj = id.openObject();
    if (OdDbEntity::cast(obj.get()) || OdDbSymbolTable::cast(obj.get()) ||
        OdDbSymbolTableRecord::cast(obj.get()))
      continue;
    order.push_back(id);
  }
  for (const auto& id : order) {
    OdDbObjectPtr obj = id.openObject();
    // An owner that doesn't open or isn't written leaves a default handle in 330.
    OdDbObjectPtr owner = obj->ownerId().openObject();
    objectHead(obj.get(), obj->dxfName(),
               owner && isWritten(obj->ownerId()) ? owner->handle() : OdDbHandle());
    fields(obj.get(), obj->isA()->fieldTable());
    xdata(obj.get());
  }
  write(0, "ENDSEC");
}

void OdDxfOut::classes() {
  write(0, "SECTION");
  write(2, "CLASSES");
  for (const auto& cls : m_db->m_classes) {
    write(0, "CLASS");
    // The stored groups are repeated as they are, with no conversion of code page or carets.
    for (const auto& t : cls) write(t.code, t.value);
  }
  write(0, "ENDSEC");
}

// Must run after the body is complete, because $HANDSEED depends on the handles given out by then.
void OdDxfOut::header() {
  write(0, "SECTION");
  write(2, "HEADER");
  write(9, "$ACADVER");
  write(1, AcadVer(m_version));
  write(9, "$DWGCODEPAGE");
  // Names the drawing's code page even for versions from 27 on, whose strings are written as
  // UTF-8.
  write(3, OdCodePage::dxfName(m_db->getDWGCODEPAGE()));
  // The section's own variables are written apart: the version and code page first, the seed
  // last, from what this writer knows rather than what was read.
  auto ownVariable = [](const std::string& lowerName) {
    // Names arrive here in lower case. $ACADMAINTVER is matched too but has no replacement, so it
    // doesn't appear in the header.
    return lowerName == "$acadver" || lowerName == "$dwgcodepage" || lowerName == "$handseed" ||
           lowerName == "$acadmaintver";
  };
  // Every variable of the table that files hold, at its value or its default.
  std::size_t count = 0;
  const OdDbHeaderVarDef* defs = OdDbHeaderVars::all(count);
  std::set<std::string> written;
  for (std::size_t i = 0; i < count; ++i) {
    const OdDbHeaderVarDef& def = defs[i];
    if (def.dxfName == nullptr) continue;
    const std::string lower = OdCodePage::asciiLower(def.dxfName);
    // If two table entries differ only in case, or not at all, the first one wins.
    if (ownVariable(lower) || !written.insert(lower).second) continue;
    OdResBufPtr value = m_db->headerValue(def);
    write(9, def.dxfName);
    // A point code in WriteResBufChain would bring three coordinates, so 2D variables are written
    // directly with two.
    if (def.kind == OdDbHeaderKind::kPoint2d && value)
      writePoint(def.code, value->getPoint3d(), 2);
    else
      WriteResBufChain(value.get(), *this);
  }
  // What the table does not name (custom properties, variables of other writers) follows in
  // the order it was read or set.
  for (const auto& v : m_db->headerVariables()) {
    const std::string lower = OdCodePage::asciiLower(v.name);
    // Names are looked up in the set but not added to it, so a name that occurs several times in
    // this list is written each time, as repeated custom property entries need.
    if (ownVariable(lower) || written.count(lower) != 0) continue;
    write(9, v.name);
    WriteResBufChain(v.value.get(), *this);
  }
  write(9, "$HANDSEED");
  // One above the counter, to stay clear of the handles handed out: a counter at 0x7B gives a seed
  // of 0x7C.
  writeHandle(5, OdDbHandle(m_nextHandle + 1));
  write(0, "ENDSEC");
}

// Builds the whole file in memory and returns it. The sections share m_out, so the body is set
// aside while the header and classes are written, then appended after them. The counter stays
// advanced and m_out is moved from at the end, so use a writer for a single run.
std::string OdDxfOut::run() {
  // The body first: the marks it numbers anew move the handle seed the header gives.
  tables();
  blocks();
  entities();
  objects();
  std::string body = std::move(m_out);
  // A string that was moved from may hold anything, so it is emptied before header() appends to
  // it.
  m_out.clear();
  header();
  classes();
  m_out += body;
  write(0, "EOF");
  return std::move(m_out);
}
