/*
 * Implements what drawing entities have in common: display properties, extended data, filing and
 * notices to the owner. A typical setter calls AssertWrite first and then changes the
 * QyDbEntityImp behind the entity; a typical getter calls assertReadEnabled and returns a member.
 * Extended data is a map from upper-cased application names to resbuf chains that the entity owns,
 * while xData hands out copies. dwgOutFields and dwgInFields must list the same items in the same
 * order. Geometry operations here are defaults for derived classes to replace.
 */
#include "cadapi/runtime/QyDbEntity.h"

#include <cmath>
#include <new>

#include "base/core/MemPoolAlloc.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvObjectProtocol.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbEntityXData.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewEntity() { return new QyDbEntity(); }

constexpr short kAppCode = 1001;

// Both storing and looking up go through this, which makes application names case-insensitive. A
// null name becomes the empty string.
CString UpperName(const TCHAR* name) {
  CString upper(name != nullptr ? name : _T(""));
  upper.MakeUpper();
  return upper;
}

bool IsNamedApplication(const resbuf* node) {
  return node != nullptr && node->restype == kAppCode && node->resval.rstring != nullptr &&
         node->resval.rstring[0] != 0;
}

using EntityRecord = KvObjectDatabaseLink::EntityRecord;

// Keeps the id when it opens for read as a record of the kind; 3 otherwise.
ErrorStatus SetRecordId(QyDbHardPointerId& field, EntityRecord kind, const QyDbObjectId& id) {
  // The field is assigned only after the check has passed, so a refused id leaves the old
  // reference in place.
  if (!KvServices::DatabaseLink().isEntityRecord(kind, id)) return Qycore::eInvalidInput;
  field = QyDbHardPointerId(id);
  return Qycore::eOk;
}

// Keeps the id of the named record of the kind in the entity's database; 3 otherwise.
ErrorStatus SetRecordByName(QyDbHardPointerId& field, const QyDbEntity* entity, const TCHAR* name,
                            EntityRecord kind) {
  // A name can be resolved only inside a database, so an entity that has none yet must be given
  // its layer or linetype by id.
  QyDbDatabase* database = entity->imp()->database();
  if (name == nullptr || name[0] == 0 || database == nullptr) return Qycore::eInvalidInput;
  QyDbObjectId id;
  if (KvServices::DatabaseLink().entityRecordId(database, kind, name, id) != Qycore::eOk ||
      id.isNull())
    return Qycore::eInvalidInput;
  field = QyDbHardPointerId(id);
  return Qycore::eOk;
}
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbEntity, QyDbObject, &NewEntity)

const TCHAR* const QyDbEntity::kDrawSelectLineApp = _T("_KvIsDrawSelectLine");
// The application names are the keys under which the data is stored; changing a letter would leave
// existing data unfound.
const TCHAR* const QyDbEntity::kShowLineWeightApp = _T("_KvShowLineWeight");
const TCHAR* const QyDbEntity::kHyperlinksApp = _T("KVCAD_ENEITY_HYPERLINKS");

// --- The implementation object ---
QyDbEntityImp::QyDbEntityImp(QyDbEntity* owner) : m_owner(owner) {
  // A new entity takes its colour from its layer until a colour is set.
  m_color.setColorMethod(QyCmColor::kByLayer);
}

QyDbEntityImp::~QyDbEntityImp() { ReleaseXData(); }

void* QyDbEntityImp::operator new(size_t size) { return MemPoolAlloc::allocate(size); }
// The pool needs the block's size back, which the language passes to this sized form. An object
// placed in side room never comes through here.
void QyDbEntityImp::operator delete(void* p, size_t size) {
  if (p != nullptr) MemPoolAlloc::deallocate(p, size);
}

ErrorStatus QyDbEntityImp::setColor(const QyCmColor& color) {
  m_color = color;
  return Qycore::eOk;
}

ErrorStatus QyDbEntityImp::setColorIndex(uint16_t index) {
  m_color.setColorIndex(index);
  return Qycore::eOk;
}

ErrorStatus QyDbEntityImp::setLinetypeScale(double scale) {
  m_linetypeScale = scale;
  return Qycore::eOk;
}

ErrorStatus QyDbEntityImp::setVisibility(QyDb::Visibility visibility) {
  m_visibility = visibility;
  return Qycore::eOk;
}

ErrorStatus QyDbEntityImp::setLineWeight(QyDb::LineWeight weight) {
  m_lineWeight = weight;
  return Qycore::eOk;
}

// The result is a copy that the caller releases with qyutRelRb, as XDataFlag does. A null or empty
// name asks for the data of all applications, joined in map order.
resbuf* QyDbEntityImp::xData(const TCHAR* application) const {
  // Most entities carry none: no name is upper-cased for them (every drawing asks).
  if (m_xdata.empty()) return nullptr;
  if (application != nullptr && application[0] != 0) {
    const auto it = m_xdata.find(UpperName(application));
    return it != m_xdata.end() ? Kv::DuplicateResBuf(it->second) : nullptr;
  }
  resbuf* head = nullptr;
  // Tail is the address of the last null link. After each copy it advances to that copy's end, so
  // the next application is attached there.
  resbuf** tail = &head;
  for (const auto& entry : m_xdata) {
    *tail = Kv::DuplicateResBuf(entry.second);
    while (*tail != nullptr) tail = &(*tail)->rbnext;
  }
  return head;
}

// Replaces the data of the applications named in the chain and leaves the others alone. The input
// is checked in full before anything changes, and the caller keeps its chain because the work is
// done on a copy. For example, 1001 "A", 1071 5, 1001 "B" stores the flag under A and removes B,
// whose name has no data behind it.
ErrorStatus QyDbEntityImp::setXData(const resbuf* chain) {
  if (!IsNamedApplication(chain)) return Qycore::eInvalidInput;
  // The copy, undo and deep-clone roads file the map between items of these codes (start,
  // name, end): an item of one inside the data would end an application there or start one.
  for (const resbuf* node = chain; node != nullptr; node = node->rbnext)
    if (node->restype >= -9002 && node->restype <= -9000) return Qycore::eInvalidInput;
  resbuf* rest = Kv::DuplicateResBuf(chain);
  while (rest != nullptr) {
    // One group: a 1001 item and the items up to the next one.
    resbuf* group = rest;
    resbuf* last = group;
    while (last->rbnext != nullptr && last->rbnext->restype != kAppCode) last = last->rbnext;
    rest = last->rbnext;
    // Cutting the link lets the group be stored or released alone; otherwise releasing it would
    // take the remaining groups along.
    last->rbnext = nullptr;
    if (!IsNamedApplication(group)) {
      // A later 1001 item without a name names no application.
      Kv::qyutRelRb(group);
      continue;
    }
    const CString key = UpperName(group->resval.rstring);
    const auto it = m_xdata.find(key);
    // A name with nothing behind it means removal. SetXDataFlag and SetHyperlinks rely on this to
    // switch their data off.
    if (group->rbnext == nullptr) {
      if (it != m_xdata.end()) {
        Kv::qyutRelRb(it->second);
        m_xdata.erase(it);
      }
      Kv::qyutRelRb(group);
    } else if (it != m_xdata.end()) {
      // The old chain must go before its pointer is overwritten, or it would leak. The stored
      // chain keeps its 1001 item at the head, so the data begins at rbnext.
      Kv::qyutRelRb(it->second);
      it->second = group;
    } else {
      m_xdata.emplace(key, group);
    }
  }
  return Qycore::eOk;
}

// A null or empty name deletes the data of all applications. A name that is not present still
// gives eOk.
ErrorStatus QyDbEntityImp::delXData(const TCHAR* application) {
  if (application == nullptr || application[0] == 0) {
    ReleaseXData();
    return Qycore::eOk;
  }
  const auto it = m_xdata.find(UpperName(application));
  if (it != m_xdata.end()) {
    Kv::qyutRelRb(it->second);
    m_xdata.erase(it);
  }
  return Qycore::eOk;
}

ErrorStatus QyDbEntityImp::setLayer(const QyDbObjectId& layer) {
  return SetRecordId(m_layer, EntityRecord::kLayer, layer);
}

ErrorStatus QyDbEntityImp::setLayer(const TCHAR* name) {
  return SetRecordByName(m_layer, m_owner, name, EntityRecord::kLayer);
}

ErrorStatus QyDbEntityImp::setLinetype(const QyDbObjectId& linetype) {
  return SetRecordId(m_linetype, EntityRecord::kLinetype, linetype);
}

ErrorStatus QyDbEntityImp::setLinetype(const TCHAR* name) {
  return SetRecordByName(m_linetype, m_owner, name, EntityRecord::kLinetype);
}

ErrorStatus QyDbEntityImp::eraseImp() {
  // The ordinary erase is asked for first and no later return takes it back. An error from the
  // checks below therefore says only that the permanent erase was not attempted.
  m_owner->erase(true);
  QyDbObjectImp* object = m_owner->imp();
  QyDbIdRecord* record = object->record();
  QyDbDatabase* database = object->database();
  if (record == nullptr || !record->isValid() || database == nullptr) return Qycore::eNoDatabase;
  KvObjectDatabaseLink& link = KvServices::DatabaseLink();
  // While undo records, the erase stays undoable.
  if (link.undoRecording(database)) return Qycore::eInvalidInput;
  return link.eraseForGood(m_owner);
}

// Clearing the map after the release leaves no dangling pointers, so the entity can be refilled,
// as dwgInFields does, or destroyed afterwards.
void QyDbEntityImp::ReleaseXData() {
  for (auto& entry : m_xdata) Kv::qyutRelRb(entry.second);
  m_xdata.clear();
}

// --- Construction ---
namespace {
// Prefers the room reserved in the entity's own memory block and falls back to a separate
// allocation when there is none. m_inObjectBlock records which it was, because the destructor must
// treat the two differently.
QyDbEntityImp* NewEntityImp(QyDbEntity* entity) {
  if (void* room = KvObjectProtocol::TakeSideRoom(entity, sizeof(QyDbEntityImp))) {
    // The global form is required: the class declares its own operator new, which hides the
    // placement version.
    auto* imp = ::new (room) QyDbEntityImp(entity);
    imp->m_inObjectBlock = true;
    return imp;
  }
  return new QyDbEntityImp(entity);
}
// Room for both implementation objects, the first rounded up to a multiple of 16 so that the
// second starts aligned. A first size of 100 would give 115 / 16 = 7, times 16 = 112 bytes before
// the second.
constexpr size_t kImpRoom = (sizeof(QyDbObjectImp) + 15) / 16 * 16 + sizeof(QyDbEntityImp);
}  // namespace

void* QyDbEntity::operator new(size_t size) {
  return KvObjectProtocol::NewWithSideRoom(size, kImpRoom);
}
void QyDbEntity::operator delete(void* p, size_t size) { QyDbObject::operator delete(p, size); }

// Derived constructors have not run yet, so MakeControl receives an object of which only the base
// part exists and virtual calls resolve to this class. A null control is simply not installed.
QyDbEntity::QyDbEntity() : m_entityImp(NewEntityImp(this)) {
  if (KvDisplayDataControl* control = KvServices::EntityDisplay().MakeControl(this))
    imp()->SetDisplayDataControl(control);
}

QyDbEntity::~QyDbEntity() {
  // An implementation inside the object's block is only destroyed, since its memory goes with the
  // block; delete would hand the pool memory it did not allocate.
  if (m_entityImp != nullptr && m_entityImp->m_inObjectBlock)
    m_entityImp->~QyDbEntityImp();
  else
    delete m_entityImp;
}

// --- The write check ---
void QyDbEntity::AssertWrite(ChangeKind kind) {
  // Must run before the member is changed, or the before image would hold the new value. It does
  // nothing when the thread's switch is off, when the object has no valid record, or when the
  // record carries kNoAssert; the setter goes on in each case.
  QyDbObjectImp* object = imp();
  if (!ArxThreadSwitches::Get().enableAssertWrite || !object->hasValidRecord() ||
      object->record()->has(KvIdFlag::kNoAssert))
    return;
  if (kind == ChangeKind::kHighlight) {
    // No before image, no modified mark, no notice.
    object->assertWriteEnabledImp(0x8);
    return;
  }
  // The before image (0x4) and the kind: 0x1 properties only, 0x2 the graphics.
  object->assertWriteEnabledImp(kind == ChangeKind::kProperty ? 0x5 : 0x6);
  object->Notifymodified();
}

// --- Object overrides ---
ErrorStatus QyDbEntity::clear() {
  // The before image has to be taken while the entity is still intact, so the write check precedes
  // the erase.
  AssertWrite(ChangeKind::kGraphics);
  return m_entityImp->eraseImp();
}

ErrorStatus QyDbEntity::dwgOutFields(QyDbDwgFiler* filer) const {
  // The base fields go first, and dwgInFields takes them first too. Items carry no field names, so
  // an item added or moved here needs the same change there.
  const ErrorStatus status = QyDbObject::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  const QyDbEntityImp& d = *m_entityImp;
  const QyDb::FilerType type = filer->filerType();
  filer->writeColor(d.m_color);
  // The short form holds no references: layer, linetype and text style are left out, as are the
  // extended data and the transparency. Only kFileFiler adds the draw order, at the end.
  if (type == QyDb::kCustomEntityFiler || type == QyDb::kFileFiler) {
    filer->writeDouble(d.m_linetypeScale);
    filer->writeLong(d.m_visibility);
    filer->writeLong(d.m_lineWeight);
    filer->writeVector3d(d.m_normal);
    if (type == QyDb::kFileFiler) filer->writeLong(d.m_drawOrder);
    return Qycore::eOk;
  }
  filer->writeHardPointerId(d.m_layer);
  filer->writeHardPointerId(d.m_linetype);
  filer->writeDouble(d.m_linetypeScale);
  filer->writeLong(d.m_visibility);
  filer->writeLong(d.m_lineWeight);
  filer->writeVector3d(d.m_normal);
  filer->writeHardPointerId(d.m_textStyle);
  KvEntityXDataFiling::Write(filer, d.m_xdata);
  filer->writeUInt32(d.m_transparency.serializeOut());
  return Qycore::eOk;
}

ErrorStatus QyDbEntity::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbObject::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  QyDbEntityImp& d = *m_entityImp;
  const QyDb::FilerType type = filer->filerType();
  // The enumerations are filed as 32-bit integers, so they are read into this variable and cast
  // rather than read straight into the members.
  int32_t value = 0;
  filer->readColor(d.m_color);
  // This test must match the one in dwgOutFields. If the two chose different forms, the reads
  // after the colour would meet items of other fields.
  if (type == QyDb::kCustomEntityFiler || type == QyDb::kFileFiler) {
    filer->readDouble(&d.m_linetypeScale);
    filer->readLong(&value);
    d.m_visibility = static_cast<QyDb::Visibility>(value);
    filer->readLong(&value);
    d.m_lineWeight = static_cast<QyDb::LineWeight>(value);
    filer->readVector3d(&d.m_normal);
    if (type == QyDb::kFileFiler) filer->readLong(&d.m_drawOrder);
    return Qycore::eOk;
  }
  filer->readHardPointerId(&d.m_layer);
  filer->readHardPointerId(&d.m_linetype);
  filer->readDouble(&d.m_linetypeScale);
  filer->readLong(&value);
  d.m_visibility = static_cast<QyDb::Visibility>(value);
  filer->readLong(&value);
  d.m_lineWeight = static_cast<QyDb::LineWeight>(value);
  filer->readVector3d(&d.m_normal);
  filer->readHardPointerId(&d.m_textStyle);
  // Releases the chains held so far, so that none is lost and the map is empty when Read fills it.
  d.ReleaseXData();
  KvEntityXDataFiling::Read(filer, d.m_xdata);
  // The transparency travels as one packed word, and starting from 0 gives serializeIn a defined
  // value even if nothing is read.
  uint32_t word = 0;
  filer->readUInt32(&word);
  d.m_transparency.serializeIn(word);
  return Qycore::eOk;
}

void QyDbEntity::modified(const QyDbObject* object) {
  QyDbObject::modified(object);
  // Only the entity's own change is passed on. An owner that runs this same code receives a
  // foreign object and stops there, so a notice climbs one level.
  if (object == this) TellOwner(false, false);
}

void QyDbEntity::erased(const QyDbObject* object, bool erasing) {
  QyDbObject::erased(object, erasing);
  if (object == this) TellOwner(true, erasing);
}

void QyDbEntity::TellOwner(bool erase, bool erasing) const {
  const QyDbObjectId owner = ownerId();
  // The validity test protects the use of the record below. The second test stops an entity that
  // is its own owner from notifying itself without end.
  if (!owner.isValid() || owner == objectId()) return;
  QyDbObject* object = owner.record()->object;
  // The owner's record can exist while its object is not in memory; then there is nobody to tell.
  if (object == nullptr) return;
  if (erase)
    object->erased(this, erasing);
  else
    object->modified(this);
}

// --- The entity protocol: defaults ---
ErrorStatus QyDbEntity::getGripPoints(QyArray<QyGePoint3d>&, QyArray<int>&, QyArray<int>&) const {
  // Having no grip points counts as success: the arrays stay as the caller passed them.
  assertReadEnabled();
  return Qycore::eOk;
}

ErrorStatus QyDbEntity::moveGripPointsAt(const QyArray<int>&, const QyGeVector3d&) {
  AssertWrite(ChangeKind::kGraphics);
  return Qycore::eOk;
}

// The base class has no geometry to measure, so the caller's extents are left untouched and the
// status says so.
ErrorStatus QyDbEntity::getGeomExtents(QyDbExtents&) const {
  assertReadEnabled();
  return Qycore::eInvalidExtents;
}

// Colour is a kProperty change, which takes the before image without marking the graphics as
// changed. The trailing bool is not used.
ErrorStatus QyDbEntity::setColor(const QyCmColor& color, bool) {
  AssertWrite(ChangeKind::kProperty);
  return m_entityImp->setColor(color);
}

ErrorStatus QyDbEntity::setColorIndex(uint16_t index, bool) {
  AssertWrite(ChangeKind::kProperty);
  return m_entityImp->setColorIndex(index);
}

// The write check comes before the id is tested, so a refused layer still goes through
// AssertWrite, though the stored layer stays the same.
ErrorStatus QyDbEntity::setLayer(const QyDbObjectId& layer, bool) {
  AssertWrite(ChangeKind::kProperty);
  return m_entityImp->setLayer(layer);
}

ErrorStatus QyDbEntity::setLayer(const TCHAR* name, bool) {
  AssertWrite(ChangeKind::kProperty);
  return m_entityImp->setLayer(name);
}

// Unlike colour, layer and line weight, the linetype and its scale are filed as graphics changes.
ErrorStatus QyDbEntity::setLinetype(const QyDbObjectId& linetype, bool) {
  AssertWrite(ChangeKind::kGraphics);
  return m_entityImp->setLinetype(linetype);
}

ErrorStatus QyDbEntity::setLinetype(const TCHAR* name, bool) {
  AssertWrite(ChangeKind::kGraphics);
  return m_entityImp->setLinetype(name);
}

ErrorStatus QyDbEntity::setLinetypeScale(double scale, bool) {
  AssertWrite(ChangeKind::kGraphics);
  return m_entityImp->setLinetypeScale(scale);
}

ErrorStatus QyDbEntity::setVisibility(QyDb::Visibility visibility, bool) {
  // While invisible entities are kept out of the space (the switch off), a change of
  // visibility must rebuild the graphics.
  AssertWrite(ArxThreadSwitches::Get().enableInvisibleToSpace ? ChangeKind::kProperty
                                                              : ChangeKind::kGraphics);
  return m_entityImp->setVisibility(visibility);
}

ErrorStatus QyDbEntity::setLineWeight(QyDb::LineWeight weight, bool) {
  AssertWrite(ChangeKind::kProperty);
  return m_entityImp->setLineWeight(weight);
}

bool QyDbEntity::cloneMeForDragging() { return true; }

ErrorStatus QyDbEntity::setNormal(const QyGeVector3d& normal) {
  AssertWrite(ChangeKind::kGraphics);
  m_entityImp->m_normal = normal;
  return Qycore::eOk;
}

ErrorStatus QyDbEntity::setXData(const resbuf* chain) {
  AssertWrite(ChangeKind::kGraphics);
  return m_entityImp->setXData(chain);
}

resbuf* QyDbEntity::xData(const TCHAR* application) const {
  assertReadEnabled();
  return m_entityImp->xData(application);
}

// The state lives in the id record, not in the entity. Without a record nothing is marked, and the
// result is still eOk.
ErrorStatus QyDbEntity::highlight(const QyDbFullSubentPath&, bool) {
  AssertWrite(ChangeKind::kHighlight);
  if (QyDbIdRecord* r = imp()->record()) r->flags |= KvIdFlag::kHighlight1 | KvIdFlag::kHighlight2;
  return Qycore::eOk;
}

ErrorStatus QyDbEntity::unhighlight(const QyDbFullSubentPath&, bool) {
  AssertWrite(ChangeKind::kHighlight);
  if (QyDbIdRecord* r = imp()->record()) {
    // kHighlight1 is set by both calls, while kHighlight2 is the on/off state that isHightlight
    // tests.
    r->flags |= KvIdFlag::kHighlight1;
    r->flags &= ~KvIdFlag::kHighlight2;
  }
  return Qycore::eOk;
}

ErrorStatus QyDbEntity::intersectWith(const QyDbEntity* other, QyDb::Intersect mode,
                                      const QyGePlane&, QyArray<QyGePoint3d>& points,
                                      int64_t thisGsMarker, int64_t otherGsMarker,
                                      int flags) const {
  // The plane is ignored. The markers are narrowed to int for the other overload, so they must fit
  // in that range.
  return intersectWith(other, mode, points, static_cast<int>(thisGsMarker),
                       static_cast<int>(otherGsMarker), flags);
}

// Refuses because there is no geometry here to transform. A derived class has to override this for
// Mirror and getTransformedCopy to succeed on it.
ErrorStatus QyDbEntity::transformBy(const QyGeMatrix3d&) {
  AssertWrite(ChangeKind::kGraphics);
  return Qycore::eInvalidInput;
}

ErrorStatus QyDbEntity::explode(QyArray<void*>&) const { return Qycore::eInvalidInput; }

ErrorStatus QyDbEntity::getOsnapPoints(QyDb::OsnapMode, int, const QyGePoint3d&, const QyGePoint3d&,
                                       const QyGeMatrix3d&, QyArray<QyGePoint3d>&,
                                       QyArray<int>&) const {
  return Qycore::eInvalidInput;
}

ErrorStatus QyDbEntity::Mirror(QyGePoint3d p1, QyGePoint3d p2) {
  AssertWrite(ChangeKind::kGraphics);
  // Two equal points define no mirror line, so they are refused before a matrix is built from
  // them.
  if (p1.isEqualTo(p2)) return Qycore::eInvalidInput;
  return transformBy(QyGeMatrix3d::mirroring(p1, p2));
}

QyDbObjectId QyDbEntity::GetInnerId() const { return QyDbObjectId(); }
void QyDbEntity::SetInnerId(QyDbObjectId) {}
void* QyDbEntity::GetInnerListId() const { return nullptr; }
void QyDbEntity::SetInnerListId(void*) {}

// --- Plain properties ---
QyCmColor QyDbEntity::color() const {
  assertReadEnabled();
  return m_entityImp->m_color;
}

uint16_t QyDbEntity::colorIndex() const {
  assertReadEnabled();
  return m_entityImp->m_color.colorIndex();
}

QyDbObjectId QyDbEntity::layerId() const {
  assertReadEnabled();
  return m_entityImp->m_layer;
}

QyDbObjectId QyDbEntity::linetypeId() const {
  assertReadEnabled();
  return m_entityImp->m_linetype;
}

TCHAR* QyDbEntity::layer() const { return KvServices::DatabaseLink().recordName(layerId()); }
CString QyDbEntity::layerEx() const {
  return KvServices::DatabaseLink().recordNameInPlace(layerId());
}
TCHAR* QyDbEntity::linetype() const { return KvServices::DatabaseLink().recordName(linetypeId()); }
CString QyDbEntity::linetypeEx() const {
  return KvServices::DatabaseLink().recordNameInPlace(linetypeId());
}
CString QyDbEntity::textStyleEx() const {
  return KvServices::DatabaseLink().recordNameInPlace(textStyle());
}

double QyDbEntity::linetypeScale() const {
  assertReadEnabled();
  return m_entityImp->m_linetypeScale;
}

QyDb::Visibility QyDbEntity::visibility() const {
  assertReadEnabled();
  return m_entityImp->m_visibility;
}

QyDb::LineWeight QyDbEntity::lineWeight() const {
  assertReadEnabled();
  return m_entityImp->m_lineWeight;
}

QyGeVector3d QyDbEntity::normal() const {
  assertReadEnabled();
  return m_entityImp->m_normal;
}

double QyDbEntity::thickness() const {
  assertReadEnabled();
  return m_entityImp->m_thickness;
}

ErrorStatus QyDbEntity::setThickness(double thickness) {
  AssertWrite(ChangeKind::kGraphics);
  m_entityImp->m_thickness = thickness;
  return Qycore::eOk;
}

QyCmTransparency QyDbEntity::transparency() const {
  assertReadEnabled();
  return m_entityImp->m_transparency;
}

void QyDbEntity::setTransparency(const QyCmTransparency& transparency, bool) {
  AssertWrite(ChangeKind::kGraphics);
  m_entityImp->m_transparency = transparency;
}

QyDbObjectId QyDbEntity::textStyle() const {
  assertReadEnabled();
  return m_entityImp->m_textStyle;
}

// The id is stored without the record check that setLayer and setLinetype make, so a null id is
// accepted too.
ErrorStatus QyDbEntity::setTextStyle(const QyDbObjectId& style, bool) {
  AssertWrite(ChangeKind::kGraphics);
  m_entityImp->m_textStyle = style;
  return Qycore::eOk;
}

// True unless the normal is (0, 0, 1) within 1e-6 in every component. The normal is not scaled
// first: (0, 0, -1) differs by 2 in z and gives true, and so does (0, 0, 2).
bool QyDbEntity::isOCS() const {
  const QyGeVector3d n = normal();
  return !(std::fabs(n.x) <= 1e-6 && std::fabs(n.y) <= 1e-6 && std::fabs(n.z - 1.0) <= 1e-6);
}

bool QyDbEntity::isHightlight() const {
  const QyDbIdRecord* r = imp()->record();
  return r != nullptr && r->has(KvIdFlag::kHighlight2);
}

// The flag is on when the item right behind the application name is a 1071 with a non-zero value;
// later items are not looked at. The chain is a copy, so it is released before returning.
bool QyDbEntity::XDataFlag(const TCHAR* application) const {
  resbuf* chain = xData(application);
  const bool on = chain != nullptr && chain->rbnext != nullptr && chain->rbnext->restype == 1071 &&
                  chain->rbnext->resval.rlong != 0;
  Kv::qyutRelRb(chain);
  return on;
}

void QyDbEntity::SetXDataFlag(const TCHAR* application, bool on) {
  // Switching off a flag that is not on ends here, which spares the entity a before image and a
  // modified mark.
  if (!on && !XDataFlag(application)) return;
  resbuf* chain = KvEntityXDataFiling::NewApplication(application);
  if (on) {
    chain->rbnext = Kv::qyutNewRb(1071);
    chain->rbnext->resval.rlong = 1;
  }
  // When switching off, the chain holds the name alone, which setXData takes as removal. It stores
  // its own copy, so this chain must still be released.
  setXData(chain);
  Kv::qyutRelRb(chain);
}

bool QyDbEntity::isDrawSelectLine() const { return XDataFlag(kDrawSelectLineApp); }
void QyDbEntity::setDrawSelectLine(bool on) { SetXDataFlag(kDrawSelectLineApp, on); }
bool QyDbEntity::isAlwaysShowLineWeight() const { return XDataFlag(kShowLineWeightApp); }
void QyDbEntity::setAlwaysShowLineWeight(bool on) { SetXDataFlag(kShowLineWeightApp, on); }

// The text is copied into the CString before the chain that holds it is released. No data, or a
// first item that is not a text, gives an empty string.
CString QyDbEntity::GetHyperlinks() const {
  resbuf* chain = xData(kHyperlinksApp);
  CString text;
  if (chain != nullptr && chain->rbnext != nullptr && chain->rbnext->restype == 1000 &&
      chain->rbnext->resval.rstring != nullptr)
    text = chain->rbnext->resval.rstring;
  Kv::qyutRelRb(chain);
  return text;
}

// An empty text leaves only the application name in the chain, so the stored hyperlinks are
// removed instead of replaced by an empty item.
void QyDbEntity::SetHyperlinks(const CString& text) {
  resbuf* chain = KvEntityXDataFiling::NewApplication(kHyperlinksApp);
  if (!text.IsEmpty()) {
    chain->rbnext = Kv::qyutNewRb(1000);
    chain->rbnext->resval.rstring = Kv::NewString(text.GetString());
  }
  setXData(chain);
  Kv::qyutRelRb(chain);
}

ErrorStatus QyDbEntity::setPropertiesFrom(const QyDbEntity* other, bool) { return copyFrom(other); }

ErrorStatus QyDbEntity::getTransformedCopy(const QyGeMatrix3d& transform, QyDbEntity*& copy) const {
  QyRxObject* made = clone();
  copy = QyDbEntity::cast(made);
  // Covers both a clone that failed and one that is not an entity; deleting a null pointer does
  // nothing.
  if (copy == nullptr) {
    delete made;
    return Qycore::eInvalidInput;
  }
  // The copy is handed over whatever transformBy answers, so the caller must dispose of it even
  // when the status is an error.
  return copy->transformBy(transform);
}

// Hands out the live map, not a copy, so the entity goes on owning it and its chains.
void* QyDbEntity::GetInnerExData() const { return &m_entityImp->m_xdata; }

// The assignment copies the chain pointers, not the chains. This entity will release them later,
// so the map passed in must not release them as well.
void QyDbEntity::SetInnerExData(void* map) {
  m_entityImp->ReleaseXData();
  if (map != nullptr && map != &m_entityImp->m_xdata)
    m_entityImp->m_xdata = *static_cast<KvEntityXDataMap*>(map);
}

// These two accessors make no access check. GetEnityDrawOrder and SetEnityDrawOrder below add the
// checks and accept a null entity.
int32_t QyDbEntity::drawOrder() const { return m_entityImp->m_drawOrder; }
void QyDbEntity::setDrawOrder(int32_t order) { m_entityImp->m_drawOrder = order; }

namespace Kv {
int32_t GetEnityDrawOrder(const QyDbEntity* entity) {
  if (entity == nullptr) return QyDbEntity::kNoDrawOrder;
  entity->assertReadEnabled();
  return entity->drawOrder();
}

void SetEnityDrawOrder(QyDbEntity* entity, int32_t order) {
  if (entity == nullptr) return;
  entity->AssertWrite(QyDbEntity::ChangeKind::kGraphics);
  entity->setDrawOrder(order);
}

// For a call whose two entities have changed places: extending "this" becomes extending the
// argument and the reverse. Other modes stay as they are.
QyDb::Intersect ReverseIntersectType(QyDb::Intersect mode) {
  if (mode == QyDb::kExtendThis) return QyDb::kExtendArg;
  if (mode == QyDb::kExtendArg) return QyDb::kExtendThis;
  return mode;
}

// Swaps bits 0-1 with bits 2-3, one pair for each entity. For 6 (0110), the left part is 24 & 15 =
// 8 and the right part is 1, giving 9 (1001). Higher bits are dropped.
int ReverseExtendDirection(int flags) { return ((flags << 2) & 15) | ((flags >> 2) & 3); }

ErrorStatus qydbOpenAcDbEntity(QyDbEntity*& entity, const QyDbObjectId& id, QyDb::OpenMode mode,
                               bool openErased) {
  // Cleared first, so the caller finds null after any failure.
  entity = nullptr;
  QyDbObject* object = nullptr;
  const ErrorStatus status = qydbOpenQyDbObject(object, id, mode, openErased);
  if (status != Qycore::eOk) return status;
  if (object == nullptr) return Qycore::eNullObjectId;
  entity = QyDbEntity::cast(object);
  if (entity == nullptr) {
    // The object is already open at this point and the caller gets no pointer to it, so it has to
    // be closed here. On success, closing is left to the caller.
    object->close();
    return Qycore::eNotAnEntity;
  }
  return Qycore::eOk;
}
}  // namespace Kv
