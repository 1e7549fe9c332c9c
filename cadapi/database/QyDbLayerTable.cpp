/*
 * Implements the layer table and its records: display properties, extended data by application,
 * filing and copying into another database. Property setters other than the brightness one call
 * modifyStep() and then change the implementation object, whose Set functions also keep the
 * derived display values in step and mark a visible change. The mark is used up in objectClose(),
 * so many edits under one open cost at most one refresh. Reading from a filer goes through the
 * same Set functions, so derived values follow there too.
 */
#include "cadapi/database/QyDbLayerTable.h"

#include "base/core/MemPoolAlloc.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbIdMapping.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbRoadFilers.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewLayerTable() { return new QyDbLayerTable(); }
QyRxObject* NewLayerTableRecord() { return new QyDbLayerTableRecord(); }

constexpr short kApplicationName = 1001;
// The dimmest a layer is drawn.
constexpr int kLeastBright = 110;

// Names are matched without regard to case: "MyApp" and "MYAPP" share one key. An item without
// text gives the empty key, whose group setXData() drops.
CString ApplicationKey(const resbuf* item) {
  CString key = item->resval.rstring != nullptr ? item->resval.rstring : _T("");
  key.MakeUpper();
  return key;
}

// Layer extended data goes into files of entity version 8 or later, and through other filers
// only while it is switched on.
bool CarriesXData(QyDbDwgFiler* filer) {
  // Writer and reader both ask this, so the optional data is expected exactly where it was
  // written, as long as filer type, version and switch are the same for both.
  if (filer->filerType() == QyDb::kFileFiler)
    return static_cast<int>(filer->getEntityVersion()) >= 8;
  return ArxData::Get().supportLayerxData;
}

// A copy of the chain appended to the end of `tail`'s chain; the new end.
resbuf** AppendCopy(resbuf** tail, const resbuf* chain) {
  *tail = Kv::DuplicateResBuf(chain);
  while (*tail != nullptr) tail = &(*tail)->rbnext;
  // This is the address of the last null link, where the next chain can be hooked on without
  // walking the list again. If the copy came back null, it is the address that was passed in.
  return tail;
}
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbLayerTable, QyDbSymbolTable, &NewLayerTable)
QYRX_DEFINE_MEMBERS(QyDbLayerTableRecord, QyDbSymbolTableRecord, &NewLayerTableRecord)

// --- Table ---

ErrorStatus QyDbLayerTable::add(QyDbLayerTableRecord* record) {
  QyDbObjectId id;
  return add(id, record);
}

ErrorStatus QyDbLayerTable::add(QyDbObjectId& id, QyDbLayerTableRecord* record) {
  QyDbDatabase* db = database();
  // A layer added without a linetype gets the record named "Continuous" of the same database. If
  // the table is in no database, or there is no such record, the linetype stays null and the add
  // goes on.
  if (record != nullptr && record->layerImp() != nullptr && db != nullptr &&
      record->linetypeObjectId().isNull()) {
    QyDbSymbolTable* linetypes = nullptr;
    if (db->getLinetypeTable(linetypes, QyDb::kForRead) == Qycore::eOk) {
      QyDbObjectId continuous;
      // Written straight to the field, so completing the record does not run the modify step of
      // setLinetypeObjectId().
      if (linetypes->getAt(_T("Continuous"), continuous) == Qycore::eOk)
        record->layerImp()->m_linetype = continuous;
      linetypes->close();
    }
  }
  return QyDbSymbolTable::add(id, record);
}

ErrorStatus QyDbLayerTable::getAt(LPCTSTR name, QyDbLayerTableRecord*& record, QyDb::OpenMode mode,
                                  bool openErased) {
  return GetTypedAt(name, record, mode, openErased);
}

ErrorStatus QyDbLayerTable::newIterator(QyDbLayerTableIterator*& iterator, bool atBeginning,
                                        bool skipErased) const {
  return NewTypedIterator(iterator, atBeginning, skipErased);
}

ErrorStatus QyDbLayerTableIterator::getRecord(QyDbLayerTableRecord*& record, QyDb::OpenMode mode,
                                              bool openErased) const {
  return getTypedRecord(record, mode, openErased);
}

// --- Record implementation ---

void* QyDbLayerTableRecordImp::operator new(size_t size) { return MemPoolAlloc::allocate(size); }
void QyDbLayerTableRecordImp::operator delete(void* p, size_t size) {
  if (p != nullptr) MemPoolAlloc::deallocate(p, size);
}

QyDbLayerTableRecordImp::QyDbLayerTableRecordImp(QyDbLayerTableRecord* owner) : m_owner(owner) {
  m_color.setRGB(255, 255, 255);
}

QyDbLayerTableRecordImp::~QyDbLayerTableRecordImp() { ClearXData(); }

void QyDbLayerTableRecordImp::ClearXData() {
  // The map holds bare pointers to chains this record owns, so each chain is released before its
  // entry goes.
  for (auto& entry : m_xdata) Kv::qyutRelRb(entry.second);
  m_xdata.clear();
}

// Takes one flag at a time: the comparisons below test for a single bit, so a combined mask would
// change the flags but miss the side effects.
void QyDbLayerTableRecordImp::SetState(int32_t bit, bool on) {
  const int32_t flags = on ? (m_flags | bit) : (m_flags & ~bit);
  // Setting a flag to the value it has costs no refresh and leaves measured boxes valid.
  if (flags == m_flags) return;
  m_flags = flags;
  // m_isOn mirrors the off flag the other way round, so the two have to change together.
  if (bit == kOff) m_isOn = on ? 0 : 1;
  // Locking does not count as a visible change and asks for no refresh.
  if (bit != kLocked) m_displayChanged = 1;
  // What a block shows changes with it: boxes measured through blocks are stale.
  if (bit == kFrozen || bit == kOff) QyDbBlockTableRecordImp::AdvanceContentsGeneration();
}

void QyDbLayerTableRecordImp::SetColor(const QyCmColor& color) {
  QyCmColor stored = color;
  // By-layer and by-block colours refer elsewhere for their value, so a layer given one stores
  // white instead.
  if (color.isByLayer() || color.isByBlock()) stored.setRGB(255, 255, 255);
  // Compared before the field is overwritten, and with the adjusted colour: giving a white layer a
  // by-layer colour need not cause a refresh.
  if (stored != m_color) m_displayChanged = 1;
  m_color = stored;
  // Packed with red highest: 255, 128, 0 gives 0xFF8000.
  m_displayRgb = (uint32_t{stored.red()} << 16) | (uint32_t{stored.green()} << 8) | stored.blue();
}

void QyDbLayerTableRecordImp::SetLineWeight(int32_t weight) {
  if (weight != m_lineWeight) m_displayChanged = 1;
  m_lineWeight = weight;
  // The three negative values are kept as set but drawn with 0: -3 is stored as -3 and displayed
  // as 0, while 25 is 25 in both.
  m_displayLineWeight = weight == -1 || weight == -2 || weight == -3 ? 0 : weight;
}

void QyDbLayerTableRecordImp::SetBright(int bright) {
  // Kept as the distance from full brightness: 200 is stored as 55, and 50 is first raised to 110
  // and stored as 145. The argument must not exceed 255, or the result would wrap in the byte;
  // callers see to that.
  m_dimming = static_cast<uint8_t>(255 - (bright < kLeastBright ? kLeastBright : bright));
}

// --- Record ---

QyDbLayerTableRecord::QyDbLayerTableRecord() : m_layerImp(new QyDbLayerTableRecordImp(this)) {}
QyDbLayerTableRecord::~QyDbLayerTableRecord() { delete m_layerImp; }

bool QyDbLayerTableRecord::isFrozen() const {
  assertReadEnabled();
  return (m_layerImp->m_flags & QyDbLayerTableRecordImp::kFrozen) != 0;
}
ErrorStatus QyDbLayerTableRecord::setIsFrozen(bool on) {
  modifyStep();
  m_layerImp->SetState(QyDbLayerTableRecordImp::kFrozen, on);
  return Qycore::eOk;
}
bool QyDbLayerTableRecord::isOff() const {
  assertReadEnabled();
  return (m_layerImp->m_flags & QyDbLayerTableRecordImp::kOff) != 0;
}
void QyDbLayerTableRecord::setIsOff(bool on) {
  modifyStep();
  m_layerImp->SetState(QyDbLayerTableRecordImp::kOff, on);
}
bool QyDbLayerTableRecord::isLocked() const {
  assertReadEnabled();
  return (m_layerImp->m_flags & QyDbLayerTableRecordImp::kLocked) != 0;
}
void QyDbLayerTableRecord::setIsLocked(bool on) {
  modifyStep();
  m_layerImp->SetState(QyDbLayerTableRecordImp::kLocked, on);
}
QyCmColor QyDbLayerTableRecord::color() const {
  assertReadEnabled();
  return m_layerImp->m_color;
}
void QyDbLayerTableRecord::setColor(const QyCmColor& color) {
  modifyStep();
  m_layerImp->SetColor(color);
}
unsigned char QyDbLayerTableRecord::bright() const {
  assertReadEnabled();
  // Turns the stored distance back into a brightness, so a layer set to 50 reads 110.
  return static_cast<unsigned char>(255 - m_layerImp->m_dimming);
}
void QyDbLayerTableRecord::setBright(unsigned char bright) {
  // The brightness is a display setting: its before image is kept, the record is not marked
  // modified.
  if (ArxThreadSwitches::Get().enableAssertWrite && imp()->hasValidRecord()) {
    imp()->assertWriteEnabledImp(0xE);
    imp()->Notifymodified();
  }
  m_layerImp->SetBright(bright);
}
bool QyDbLayerTableRecord::VPDFLT() const {
  assertReadEnabled();
  return m_layerImp->m_frozenInNewViewports != 0;
}
void QyDbLayerTableRecord::setVPDFLT(bool on) {
  modifyStep();
  m_layerImp->m_frozenInNewViewports = on ? 1 : 0;
}
bool QyDbLayerTableRecord::isPlottable() const {
  assertReadEnabled();
  return m_layerImp->m_plottable != 0;
}
ErrorStatus QyDbLayerTableRecord::setIsPlottable(bool on) {
  modifyStep();
  m_layerImp->m_plottable = on ? 1 : 0;
  return Qycore::eOk;
}
QyDbObjectId QyDbLayerTableRecord::linetypeObjectId() const {
  assertReadEnabled();
  return m_layerImp->m_linetype;
}
void QyDbLayerTableRecord::setLinetypeObjectId(QyDbObjectId id) {
  modifyStep();
  m_layerImp->m_linetype = id;
}
int32_t QyDbLayerTableRecord::lineWeight() const {
  assertReadEnabled();
  return m_layerImp->m_lineWeight;
}
ErrorStatus QyDbLayerTableRecord::setLineWeight(int32_t weight) {
  modifyStep();
  m_layerImp->SetLineWeight(weight);
  return Qycore::eOk;
}
// Returns a new copy that the caller frees; plotStyleNameConst() gives the record's own text
// instead.
TCHAR* QyDbLayerTableRecord::plotStyleName() const {
  assertReadEnabled();
  return Kv::NewString(m_layerImp->m_plotStyleName.GetString());
}
// The pointer holds only until the name is set again or the record is deleted.
const TCHAR* QyDbLayerTableRecord::plotStyleNameConst() const {
  assertReadEnabled();
  return m_layerImp->m_plotStyleName.GetString();
}
ErrorStatus QyDbLayerTableRecord::setPlotStyleName(LPCTSTR name) {
  modifyStep();
  m_layerImp->m_plotStyleName = name != nullptr ? name : _T("");
  return Qycore::eOk;
}
TCHAR* QyDbLayerTableRecord::description() const {
  assertReadEnabled();
  return Kv::NewString(m_layerImp->m_description.GetString());
}
// As with the plot style name, the text belongs to the record and must be neither freed nor kept
// past a change.
const TCHAR* QyDbLayerTableRecord::descriptionConst() const {
  assertReadEnabled();
  return m_layerImp->m_description.GetString();
}
ErrorStatus QyDbLayerTableRecord::setDescription(LPCTSTR text) {
  modifyStep();
  m_layerImp->m_description = text != nullptr ? text : _T("");
  return Qycore::eOk;
}
bool QyDbLayerTableRecord::isHidden() const {
  assertReadEnabled();
  return m_layerImp->m_hidden != 0;
}
ErrorStatus QyDbLayerTableRecord::setIsHidden(bool on) {
  modifyStep();
  m_layerImp->m_hidden = on ? 1 : 0;
  return Qycore::eOk;
}
bool QyDbLayerTableRecord::isReconciled() const {
  assertReadEnabled();
  return m_layerImp->m_reconciled != 0;
}
ErrorStatus QyDbLayerTableRecord::setIsReconciled(bool on) {
  modifyStep();
  m_layerImp->m_reconciled = on ? 1 : 0;
  return Qycore::eOk;
}

// Stores a chain as one group per application name, replacing the group each named application
// had. A chain of name A, one value, name B replaces the data of A and removes that of B;
// applications not named keep theirs.
ErrorStatus QyDbLayerTableRecord::setXData(const resbuf* chain) {
  // The chain has to open with a name, or its first items would belong to no application. This is
  // checked ahead of modifyStep(), so a refused chain leaves the record unmodified.
  if (chain == nullptr || chain->restype != kApplicationName || chain->resval.rstring == nullptr ||
      *chain->resval.rstring == 0)
    return Qycore::eInvalidInput;
  modifyStep();
  // The caller keeps its chain; the copy is cut into pieces and those pieces become the stored
  // groups.
  resbuf* copy = Kv::DuplicateResBuf(chain);
  while (copy != nullptr) {
    // Cut the group that starts here off at the next application name.
    resbuf* last = copy;
    while (last->rbnext != nullptr && last->rbnext->restype != kApplicationName)
      last = last->rbnext;
    // Remembered before the link is cut, as it is the only way to the remaining groups.
    resbuf* rest = last->rbnext;
    last->rbnext = nullptr;
    const CString key = ApplicationKey(copy);
    if (key.IsEmpty()) {
      Kv::qyutRelRb(copy);
    } else {
      auto found = m_layerImp->m_xdata.find(key);
      // The old group is released before its entry goes. If a chain names one application twice,
      // the later group wins.
      if (found != m_layerImp->m_xdata.end()) {
        Kv::qyutRelRb(found->second);
        m_layerImp->m_xdata.erase(found);
      }
      // A name with nothing after it is a request to remove: the old entry is gone by now and the
      // lone item is released.
      if (copy->rbnext != nullptr)
        m_layerImp->m_xdata[key] = copy;
      else
        Kv::qyutRelRb(copy);
    }
    copy = rest;
  }
  return Qycore::eOk;
}

// Hands out copies, so the caller frees the result and cannot alter the record through it. A name
// picks one group, in any case of letters; null or an empty name joins all groups into one chain.
// Null means there is no data.
resbuf* QyDbLayerTableRecord::xData(LPCTSTR application) const {
  assertReadEnabled();
  if (application != nullptr && *application != 0) {
    CString key = application;
    key.MakeUpper();
    const auto found = m_layerImp->m_xdata.find(key);
    return found != m_layerImp->m_xdata.end() ? Kv::DuplicateResBuf(found->second) : nullptr;
  }
  resbuf* all = nullptr;
  resbuf** tail = &all;
  for (const auto& entry : m_layerImp->m_xdata) tail = AppendCopy(tail, entry.second);
  return all;
}

ErrorStatus QyDbLayerTableRecord::dwgOutFields(QyDbDwgFiler* filer) const {
  QyDbSymbolTableRecord::dwgOutFields(filer);
  const QyDbLayerTableRecordImp& imp = *m_layerImp;
  if (filer->filerType() == QyDb::kUndoFiler) {
    ArxData::Get().layerUndoTouched = true;
    // Undo then restores only the record's name.
    if (ArxData::Get().disableLayerUndo) return Qycore::eOk;
  }
  filer->writeLong(imp.m_flags);
  filer->writeLong(static_cast<int32_t>(imp.m_color.color()));
  filer->writeLong(imp.m_lineWeight);
  // Files are given no linetype id here; the reader skips it by the same test, and the two must
  // agree or later fields would shift.
  if (filer->filerType() != QyDb::kFileFiler) filer->writeHardPointerId(imp.m_linetype);
  filer->writeInt(imp.m_frozenInNewViewports != 0 ? 1 : 0);
  filer->writeInt(imp.m_plottable != 0 ? 1 : 0);
  filer->writeString(imp.m_plotStyleName.GetString());
  filer->writeString(imp.m_description.GetString());
  filer->writeInt(imp.m_hidden != 0 ? 1 : 0);
  filer->writeInt(imp.m_reconciled != 0 ? 1 : 0);
  // Filed as brightness, not as the stored distance: a stored 55 goes out as 200, and SetBright()
  // converts it back on reading.
  filer->writeInt(255 - imp.m_dimming);
  // Comes last because it is optional, so the fields before it keep their places whether or not it
  // is written.
  if (CarriesXData(filer)) filer->writeXdataTempToFile(imp.m_xdata);
  return Qycore::eOk;
}

ErrorStatus QyDbLayerTableRecord::dwgInFields(QyDbDwgFiler* filer) {
  QyDbSymbolTableRecord::dwgInFields(filer);
  QyDbLayerTableRecordImp& imp = *m_layerImp;
  if (filer->filerType() == QyDb::kUndoFiler) {
    ArxData::Get().layerUndoTouched = true;
    // Leaves at the same point as dwgOutFields(), which recorded nothing beyond the base fields in
    // this case.
    if (ArxData::Get().disableLayerUndo) return Qycore::eOk;
  }
  auto readFlag = [filer](uint8_t& field) {
    int value = 0;
    filer->readInt(&value);
    field = value != 0 ? 1 : 0;
  };
  auto readText = [filer](CString& field) { Kv::ReadFilerText(filer, field, true); };
  int32_t flags = 0;
  filer->readLong(&flags);
  // Flags go in one by one so that each gets its side effects, and only if it differs. Other bits
  // of the filed word are ignored.
  for (int32_t bit : {QyDbLayerTableRecordImp::kFrozen, QyDbLayerTableRecordImp::kOff,
                      QyDbLayerTableRecordImp::kLocked})
    imp.SetState(bit, (flags & bit) != 0);
  int32_t word = 0;
  filer->readLong(&word);
  QyCmColor color;
  color.setColor(static_cast<uint32_t>(word));
  imp.SetColor(color);
  int32_t weight = 0;
  filer->readLong(&weight);
  imp.SetLineWeight(weight);
  if (filer->filerType() != QyDb::kFileFiler) {
    QyDbHardPointerId linetype;
    filer->readHardPointerId(&linetype);
    imp.m_linetype = linetype;
  }
  readFlag(imp.m_frozenInNewViewports);
  readFlag(imp.m_plottable);
  readText(imp.m_plotStyleName);
  readText(imp.m_description);
  readFlag(imp.m_hidden);
  readFlag(imp.m_reconciled);
  int bright = 255;
  filer->readInt(&bright);
  // The upper limit is applied here and the lower one in SetBright(): 300 becomes 255 and 20
  // becomes 110.
  imp.SetBright(bright > 255 ? 255 : bright);
  // What the filer does not carry is not kept either.
  imp.ClearXData();
  if (CarriesXData(filer)) filer->readXdataTempToFile(imp.m_xdata);
  return Qycore::eOk;
}

void QyDbLayerTableRecord::objectClose(const QyDbObject* object) {
  if (object == this && m_layerImp->displayChanged()) {
    // Cleared whether or not a refresh follows, so a change closed while refreshing is held back
    // does not cause one at a later close.
    m_layerImp->ClearDisplayChanged();
    // Once per open and close, whatever number of properties changed; not while the database
    // holds its graphics back or a file is being read into it.
    QyDbDatabase* db = database();
    if (db != nullptr && db->imp()->IsAutoUpdateGraphics() && !ArxData::Get().callReadOpt)
      KvServices::LayerDisplay().Refresh(db);
  }
  QyDbSymbolTableRecord::objectClose(object);
}

// --- Deep clone ---

ErrorStatus QyDbLayerTableRecord::deepClone(QyDbObject* owner, QyDbObject*& clone,
                                            QyDbIdMapping& mapping, bool) const {
  assertReadEnabled();
  clone = nullptr;
  QyDbDeepCloneFiler filer;
  QyDbSymbolTableRecord* made = nullptr;
  const ErrorStatus status = MakeRecordClone(mapping, made, filer);
  // Success without a new record also ends here, with clone left null.
  if (status != Qycore::eOk || made == nullptr) return status;
  QyDbDatabase* db = owner != nullptr ? owner->database() : nullptr;
  QyDbLayerTable* table = QyDbLayerTable::cast(owner);
  bool opened = false;
  // The owner may be something other than a layer table; the layer table of its database is then
  // opened here. The opened flag makes sure that only a table opened here is closed here, not one
  // the caller passed in.
  if (table == nullptr && db != nullptr) {
    QyDbSymbolTable* layers = nullptr;
    if (db->getLayerTable(layers, QyDb::kForWrite) == Qycore::eOk) {
      table = QyDbLayerTable::cast(layers);
      opened = true;
      if (table == nullptr) layers->close();
    }
  }
  if (table == nullptr) {
    // The null value notes that this layer has no counterpart, so references to it in the clones
    // become null in the translation. The new record was added nowhere and is deleted here.
    mapping.assign(QyDbIdPair(objectId(), QyDbObjectId(), false, false, true));
    delete made;
    return Qycore::eInvalidInput;
  }
  bool added = false;
  const ErrorStatus taken = AddOrTakeExisting(table, made, clone, added);
  // Closed before the status is tested, so a failed add does not leave the table open.
  if (opened) table->close();
  if (taken != Qycore::eOk) return taken;
  // Uses the id of clone rather than of made, since clone may be a record the destination had
  // already.
  mapping.assign(QyDbIdPair(objectId(), clone->objectId(), true, false, true));
  // The linetype the layer draws with comes along (or maps to the destination's of that name).
  QyDbObject* linetype = nullptr;
  // The last argument lets an erased linetype be opened too. One that cannot be opened is no
  // error: the layer stays copied and the result is eOk.
  if (db != nullptr &&
      Kv::qydbOpenQyDbObject(linetype, linetypeObjectId(), QyDb::kForRead, true) == Qycore::eOk) {
    QyDbSymbolTable* linetypes = nullptr;
    if (db->getLinetypeTable(linetypes, QyDb::kForWrite) == Qycore::eOk) {
      QyDbObject* linetypeClone = nullptr;
      linetype->deepClone(linetypes, linetypeClone, mapping, false);
      // The copied linetype, its table and the source linetype are each closed here, while the
      // layer clone is handed back to the caller as it is.
      if (linetypeClone != nullptr) linetypeClone->close();
      linetypes->close();
    }
    linetype->close();
  }
  return Qycore::eOk;
}
