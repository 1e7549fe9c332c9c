/*
 * Small helpers over the drawing database for ids and handles, adding entities and table records,
 * layers, coordinates, system variables and layouts. Objects are mostly opened through a
 * QyDbObjectPointer, whose status is checked before use and which closes the object at the end of
 * its scope. In many of them a null database stands for the active document's, found through
 * OrActive. Failure comes back as an error status, a null id, an empty string or false, except in
 * the locked-layer test, which answers true. The functions that add a style or layer first look
 * the name up and return a record that is already there.
 */
#include "cadapi/runtime/KplDbgUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "base/core/KvFilePath.h"
#include "cadapi/database/CKvSysVar.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KplDbgUtilsDetail.h"
#include "cadapi/global/KvCoordinateSystem.h"
#include "cadapi/global/KvCurrentSpace.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbHandle.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "kernel/core/KvKernel.h"
#include "platform/win/KvFamily.h"

namespace KplDbgUtilsDetail {

// Null and a string of no characters count as the same.
bool IsEmpty(const TCHAR* text) { return text == nullptr || text[0] == 0; }

QyDbDatabase* ActiveDatabase() {
  // The desktop family's document may hold a database of its own.
  if constexpr (!kv::kServerFamily) {
    // The cast gives null when there is no active document or it is of another kind; the working
    // database below is then used.
    if (auto* document = dynamic_cast<KvDocArx*>(Kv::ActiveDoc()))
      if (document->GetDatabase() != nullptr) return document->GetDatabase();
  }
  return KvServices::ActiveDocument().workingDatabase();
}

// The result can still be null, so callers that open tables test it again.
QyDbDatabase* OrActive(QyDbDatabase* database) {
  return database != nullptr ? database : ActiveDatabase();
}

// The id of the record of that name in the table, or null.
QyDbObjectId RecordOf(QyDbDatabase* database, QyDbObjectId tableId, const TCHAR* name) {
  // The table is closed again on return, which lets a caller open the same table for write
  // straight after the lookup.
  QyDbObjectPointer<QyDbSymbolTable> table(tableId, QyDb::kForRead);
  QyDbObjectId id;
  // A table that cannot be opened and a name that is not in it look the same to the caller: both
  // give a null id.
  if (table.openStatus() != Qycore::eOk || table->getAt(name, id) != Qycore::eOk) return {};
  (void)database;
  return id;
}

}  // namespace KplDbgUtilsDetail

using KplDbgUtilsDetail::ActiveDatabase;
using KplDbgUtilsDetail::IsEmpty;
using KplDbgUtilsDetail::OrActive;
using KplDbgUtilsDetail::RecordOf;

namespace {

// Every failure becomes eInvalidInput, so the getters below cannot tell an unknown variable from
// other causes. A null database is replaced by the active one here, which is why they pass theirs
// on unchecked.
Qycore::ErrorStatus ReadVar(const TCHAR* name, resbuf& value, QyDbDatabase* database) {
  value.rbnext = nullptr;
  value.restype = KvRb::kShort;
  value.resval.rlong = 0;
  return CKvSysVar::qyedGetVar(name, &value, OrActive(database)) == KvRb::kNormal
             ? Qycore::eOk
             : Qycore::eInvalidInput;
}

}  // namespace

// --- Ids, names and handles ---

Qycore::ErrorStatus KplDbgUtils::objIdToEname(const QyDbObjectId& id, int32_t name[2]) {
  // The id is not checked and the status is eOk whatever it holds.
  Kv::qydbGetAdsName(name, id);
  return Qycore::eOk;
}

Qycore::ErrorStatus KplDbgUtils::enameToObjId(const int32_t name[2], QyDbObjectId& id) {
  // The status says nothing about whether the name was known; a caller has to look at the id.
  Kv::qydbGetObjectId(id, name);
  return Qycore::eOk;
}

Qycore::ErrorStatus KplDbgUtils::handleStrToObjId(QyDbDatabase* database, const TCHAR* handle,
                                                  QyDbObjectId& id, bool print) {
  // The lookup must succeed and also give a non-null id. A null database fails here and is not
  // replaced by the active one.
  if (database != nullptr && handle != nullptr &&
      database->getAcDbObjectId(id, false, QyDbHandle(handle)) == Qycore::eOk && !id.isNull())
    return Qycore::eOk;
  if constexpr (!kv::kServerFamily) {
    // Only the desktop family prints; in the server family the print argument has no effect.
    if (print)
      KplDbgUtilsDetail::PrintOnCommandLine(
          CString(_T("\nERROR: Could not translate handle to objectId")));
  }
  return Qycore::eInvalidInput;
}

// The returned pointer leads into text and holds only until text is changed or destroyed. An
// object that is null or in no database gives the text of a default handle.
const TCHAR* KplDbgUtils::objToHandleStr(const QyDbObject* object, CString& text) {
  QyDbHandle handle;
  if (object != nullptr && object->database() != nullptr) handle = object->objectId().handle();
  TCHAR buffer[20] = {0};
  handle.getIntoAsciiBuffer(buffer);
  text = buffer;
  return text.GetString();
}

const TCHAR* KplDbgUtils::objIdToHandleStr(const QyDbObjectId& id, CString& text) {
  QyDbObjectPointer<QyDbObject> object(id, QyDb::kForRead);
  // On failure text keeps its old contents, so callers should use the returned string and not
  // text.
  if (object.openStatus() != Qycore::eOk) return _T("");
  return objToHandleStr(object.object(), text);
}

// --- Adding to the current space ---

Qycore::ErrorStatus KplDbgUtils::addToCurrentSpace(QyDbEntity* entity, QyDbDatabase* database) {
  if (entity == nullptr || database == nullptr) return Qycore::eInvalidInput;
  QyDbObjectPointer<QyDbBlockTableRecord> space(Kv::CurrentSpaceId(database), QyDb::kForWrite);
  // A space that cannot be opened is reported as eInvalidInput, the same as a null argument.
  if (space.openStatus() != Qycore::eOk) return Qycore::eInvalidInput;
  // On success the entity is in the database but still open, and the caller has to close it.
  return space->appendAcDbEntity(entity);
}

Qycore::ErrorStatus KplDbgUtils::addToCurrentSpace(QyDbEntity* entity) {
  return addToCurrentSpace(entity, ActiveDatabase());
}

Qycore::ErrorStatus KplDbgUtils::addToCurrentSpaceAndClose(QyDbEntity* entity,
                                                           QyDbDatabase* database) {
  const Qycore::ErrorStatus status = addToCurrentSpace(entity, database);
  // Closed only on success. After a failure the entity was not taken over, so it is still the
  // caller's to delete.
  if (status == Qycore::eOk) entity->close();
  return status;
}

Qycore::ErrorStatus KplDbgUtils::addToCurrentSpaceAndClose(QyDbEntity* entity) {
  return addToCurrentSpaceAndClose(entity, ActiveDatabase());
}

// --- Tables, records and dictionaries ---

namespace {

// The style of that name, or a new one set up by `fill` and added; null on failure.
template <class Fill>
QyDbObjectId AddTextStyle(const TCHAR* name, double widthFactor, QyDbDatabase* database,
                          Fill fill) {
  database = OrActive(database);
  if (database == nullptr) return {};
  // An existing style is returned as it is: the font and width asked for are not applied to it.
  const QyDbObjectId existing = RecordOf(database, database->textStyleTableId(), name);
  if (!existing.isNull()) return existing;
  QyDbObjectPointer<QyDbSymbolTable> table(database->textStyleTableId(), QyDb::kForWrite);
  if (table.openStatus() != Qycore::eOk) return {};
  auto* style = new QyDbTextStyleTableRecord();
  style->setName(name);
  // The style is filled in before the add, so it enters the table complete.
  fill(style);
  // Widths below 0.1, zero and negative ones included, become 1.0: 0.05 gives 1.0, while 0.1 and
  // 0.7 are kept.
  style->setXScale(widthFactor < 0.1 ? 1.0 : widthFactor);
  QyDbObjectId id;
  // Until the add succeeds the record belongs to this function, so a failure deletes it;
  // afterwards the table owns it and it is only closed.
  if (table->add(id, style) != Qycore::eOk) {
    delete style;
    return {};
  }
  style->close();
  return id;
}

}  // namespace

QyDbObjectId KplDbgUtils::addTrueTypeTextStyle(const TCHAR* name, const TCHAR* face,
                                               double widthFactor, QyDbDatabase* database) {
  if (IsEmpty(name) || IsEmpty(face)) return {};
  // The lambda refers to this call's arguments, which is enough because AddTextStyle runs it
  // before returning.
  return AddTextStyle(name, widthFactor, database, [&](QyDbTextStyleTableRecord* style) {
    style->setFont(face, false, false, 1, 32);
  });
}

QyDbObjectId KplDbgUtils::addTextStyle(const TCHAR* name, const TCHAR* fontFile,
                                       const TCHAR* bigFontFile, double widthFactor,
                                       QyDbDatabase* database) {
  // The big font is required too, so a style without one cannot be made through this function.
  if (IsEmpty(name) || IsEmpty(fontFile) || IsEmpty(bigFontFile)) return {};
  return AddTextStyle(name, widthFactor, database, [&](QyDbTextStyleTableRecord* style) {
    style->setFileName(fontFile);
    style->setBigFontFileName(bigFontFile);
  });
}

QyDbObjectId KplDbgUtils::addLayer(const TCHAR* name, const QyDbObjectId& linetype,
                                   const QyCmColor* colour, QyDbDatabase* database) {
  if (IsEmpty(name)) return {};
  database = OrActive(database);
  if (database == nullptr) return {};
  // As with text styles, a layer that already exists keeps its own colour, linetype and state, and
  // the arguments are ignored.
  const QyDbObjectId existing = RecordOf(database, database->layerTableId(), name);
  if (!existing.isNull()) return existing;
  auto* layer = new QyDbLayerTableRecord();
  layer->setIsFrozen(false);
  // A null colour, like a null linetype below, leaves the new record's own default in place.
  if (colour != nullptr) layer->setColor(*colour);
  layer->setIsOff(false);
  layer->setIsLocked(false);
  layer->setName(name);
  if (!linetype.isNull()) layer->setLinetypeObjectId(linetype);
  QyDbObjectPointer<QyDbSymbolTable> table(database->layerTableId(), QyDb::kForWrite);
  QyDbObjectId id;
  // The add is tried only if the table opened. Either failure leaves the layer with this function,
  // which deletes it.
  if (table.openStatus() != Qycore::eOk || table->add(id, layer) != Qycore::eOk) {
    delete layer;
    return {};
  }
  layer->close();
  return id;
}

// Moves the block's origin to the middle of the box around its entities, seen in plan. For boxes
// (0, 0)-(4, 2) and (2, -2)-(10, 6) the joint box is (0, -2)-(10, 6) and the origin becomes (5, 2,
// 0).
bool KplDbgUtils::compteBlkOriginPointToCenter(const QyDbObjectId& blockRecord) {
  QyDbObjectPointer<QyDbBlockTableRecord> record(blockRecord, QyDb::kForWrite);
  if (record.openStatus() != Qycore::eOk) return false;
  QyDbBlockTableRecordIterator* walk = nullptr;
  if (record->newIterator(walk) != Qycore::eOk || walk == nullptr) return false;
  // The iterator belongs to the caller, and this frees it on each way out.
  std::unique_ptr<QyDbBlockTableRecordIterator> owned(walk);
  bool any = false;
  QyGePoint3d low, high;
  for (walk->start(false); !walk->done(); walk->step(false)) {
    QyDbObjectId id;
    if (walk->getEntityId(id) != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    QyDbExtents extents;
    // An entity that cannot be opened or has no extents is passed over and does not make the whole
    // call fail.
    if (entity.openStatus() != Qycore::eOk || entity->getGeomExtents(extents) != Qycore::eOk)
      continue;
    const QyGePoint3d a = extents.minPoint(), b = extents.maxPoint();
    // The first box is taken as it is, so low and high need no starting values. Heights play no
    // part, since the origin gets z = 0.
    low = any ? QyGePoint3d(std::min(low.x, a.x), std::min(low.y, a.y), 0) : a;
    high = any ? QyGePoint3d(std::max(high.x, b.x), std::max(high.y, b.y), 0) : b;
    any = true;
  }
  // Without a single usable box the origin stays as it was.
  if (!any) return false;
  record->setOrigin(QyGePoint3d(low.x + (high.x - low.x) * 0.5, low.y + (high.y - low.y) * 0.5, 0));
  return true;
}

CString KplDbgUtils::getSymbolTableRecordName(const QyDbObjectId& id, bool includeAnonymous) {
  if (id.isNull()) return CString();
  QyDbObjectPointer<QyDbSymbolTableRecord> record(id, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return CString();
  // An anonymous record looks like a failed call, an empty string, unless the caller asks for such
  // names.
  if (record->isAnonymity() && !includeAnonymous) return CString();
  const TCHAR* name = nullptr;
  if (record->getName(name) != Qycore::eOk || name == nullptr) return CString();
  // The name is copied because the record that holds it is closed on return.
  return CString(name);
}

// --- Layers ---

bool KplDbgUtils::isOnLockedLayer(const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
  // What cannot be read counts as locked, so a caller that edits only unlocked entities leaves it
  // alone. A null entity and an unreadable layer are treated the same way below.
  if (entity.openStatus() != Qycore::eOk) return true;
  return isOnLockedLayer(entity.object());
}

bool KplDbgUtils::isOnLockedLayer(const QyDbEntity* entity) {
  if (entity == nullptr) return true;
  QyDbObjectPointer<QyDbLayerTableRecord> layer(entity->layerId(), QyDb::kForRead);
  if (layer.openStatus() != Qycore::eOk) return true;
  return layer->isLocked();
}

// --- Coordinates ---

void KplDbgUtils::getUcsToWcsMatrix(QyGeMatrix3d& matrix, QyDbDatabase* database) {
  // This group passes the database on as it is; null is not replaced by the active one here.
  Kv::getUcsToWcsMatrix(matrix, database);
}
void KplDbgUtils::getWcsToUcsMatrix(QyGeMatrix3d& matrix, QyDbDatabase* database) {
  Kv::getWcsToUcsMatrix(matrix, database);
}
QyGePoint3d KplDbgUtils::wcsToUcs(const QyGePoint3d& point, QyDbDatabase* database) {
  return Kv::wcsToUcs(point, database);
}
// A vector is only turned into the axes of the UCS, while a point is also shifted by its origin.
// With an unturned UCS at (10, 0, 0), the point (12, 5, 0) becomes (2, 5, 0) but the vector (12,
// 5, 0) stays the same.
QyGeVector3d KplDbgUtils::wcsToUcs(const QyGeVector3d& vector, QyDbDatabase* database) {
  return Kv::wcsToUcs(vector, database);
}
QyGePoint3d KplDbgUtils::ucsToWcs(const QyGePoint3d& point, QyDbDatabase* database) {
  return Kv::ucsToWcs(point, database);
}
QyGeVector3d KplDbgUtils::ucsToWcs(const QyGeVector3d& vector, QyDbDatabase* database) {
  return Kv::ucsToWcs(vector, database);
}

void KplDbgUtils::wcsToUcs(double point[3], QyDbDatabase* database) {
  // The result is worked out completely before the array is written, as all three old coordinates
  // may be needed for each new one.
  const QyGePoint3d p = Kv::wcsToUcs(QyGePoint3d(point[0], point[1], point[2]), database);
  point[0] = p.x, point[1] = p.y, point[2] = p.z;
}

void KplDbgUtils::ucsToWcs(double point[3], QyDbDatabase* database) {
  const QyGePoint3d p = Kv::ucsToWcs(QyGePoint3d(point[0], point[1], point[2]), database);
  point[0] = p.x, point[1] = p.y, point[2] = p.z;
}

void KplDbgUtils::wcsToUcs(QyArray<QyGePoint3d>& points, QyDbDatabase* database) {
  // The points are replaced one by one in place, so their number and order stay the same and an
  // empty array is left alone.
  for (int32_t i = 0; i < points.length(); ++i) points[i] = Kv::wcsToUcs(points[i], database);
}

void KplDbgUtils::ucsToWcs(QyArray<QyGePoint3d>& points, QyDbDatabase* database) {
  for (int32_t i = 0; i < points.length(); ++i) points[i] = Kv::ucsToWcs(points[i], database);
}

// --- System variables ---

Qycore::ErrorStatus KplDbgUtils::getSysVar(const TCHAR* name, int32_t& value,
                                           QyDbDatabase* database) {
  resbuf result{};
  if (ReadVar(name, result, database) != Qycore::eOk) return Qycore::eInvalidInput;
  // The type tag tells which member of the union was filled: a long is read from rlong, otherwise
  // the value is taken from rint and widened.
  value = result.restype == KvRb::kLong ? result.resval.rlong
                                        : static_cast<int32_t>(result.resval.rint);
  return Qycore::eOk;
}

Qycore::ErrorStatus KplDbgUtils::getSysVar(const TCHAR* name, double& value,
                                           QyDbDatabase* database) {
  resbuf result{};
  if (ReadVar(name, result, database) != Qycore::eOk) return Qycore::eInvalidInput;
  // The type tag is not tested, so the name has to be that of a variable holding a real.
  value = result.resval.rreal;
  return Qycore::eOk;
}

Qycore::ErrorStatus KplDbgUtils::getSysVar(const TCHAR* name, CString& value,
                                           QyDbDatabase* database) {
  resbuf result{};
  if (ReadVar(name, result, database) != Qycore::eOk) return Qycore::eInvalidInput;
  // Tested before the union is read as a pointer, since a number taken for a string address could
  // not be followed. The caller's value is unchanged on this path.
  if (result.restype != KvRb::kString) return Qycore::eInvalidInput;
  value = result.resval.rstring != nullptr ? result.resval.rstring : _T("");
  // The string was allocated for this call, so it is freed once it has been copied into value. A
  // null string has become an empty one.
  Kv::qyutDelString(result.resval.rstring);
  return Qycore::eOk;
}

Qycore::ErrorStatus KplDbgUtils::getSysVar(const TCHAR* name, QyGePoint3d& value,
                                           QyDbDatabase* database) {
  resbuf result{};
  if (ReadVar(name, result, database) != Qycore::eOk) return Qycore::eInvalidInput;
  value.set(result.resval.rpoint[0], result.resval.rpoint[1], result.resval.rpoint[2]);
  return Qycore::eOk;
}

Qycore::ErrorStatus KplDbgUtils::getSysVar(const TCHAR* name, QyGePoint2d& value,
                                           QyDbDatabase* database) {
  resbuf result{};
  if (ReadVar(name, result, database) != Qycore::eOk) return Qycore::eInvalidInput;
  // Only x and y are taken, so the height of a three-dimensional variable is dropped.
  value.set(result.resval.rpoint[0], result.resval.rpoint[1]);
  return Qycore::eOk;
}

Qycore::ErrorStatus KplDbgUtils::setVar(const TCHAR* name, const resbuf* value,
                                        QyDbDatabase* database) {
  // The setSysVar overloads all end here with a single tagged item. As in reading, null means the
  // active database and each failure is eInvalidInput.
  return CKvSysVar::qyedSetVar(name, value, OrActive(database)) == KvRb::kNormal
             ? Qycore::eOk
             : Qycore::eInvalidInput;
}

Qycore::ErrorStatus KplDbgUtils::setSysVar(const TCHAR* name, int32_t value,
                                           QyDbDatabase* database) {
  // The braces clear the link to a next item, so the variable is given a list of exactly one. The
  // tag set below must match the member filled.
  resbuf item{};
  item.restype = KvRb::kLong;
  item.resval.rlong = value;
  return setVar(name, &item, database);
}

Qycore::ErrorStatus KplDbgUtils::setSysVar(const TCHAR* name, double value,
                                           QyDbDatabase* database) {
  resbuf item{};
  item.restype = KvRb::kReal;
  item.resval.rreal = value;
  return setVar(name, &item, database);
}

Qycore::ErrorStatus KplDbgUtils::setSysVar(const TCHAR* name, const TCHAR* value,
                                           QyDbDatabase* database) {
  resbuf item{};
  item.restype = KvRb::kString;
  // Not copied: the variable takes its own copy.
  item.resval.rstring = const_cast<TCHAR*>(value);
  return setVar(name, &item, database);
}

Qycore::ErrorStatus KplDbgUtils::setSysVar(const TCHAR* name, const QyGePoint3d& value,
                                           QyDbDatabase* database) {
  resbuf item{};
  item.restype = KvRb::kPoint3d;
  item.resval.rpoint[0] = value.x;
  item.resval.rpoint[1] = value.y;
  item.resval.rpoint[2] = value.z;
  return setVar(name, &item, database);
}

Qycore::ErrorStatus KplDbgUtils::setSysVar(const TCHAR* name, const QyGePoint2d& value,
                                           QyDbDatabase* database) {
  // Only two coordinates are filled, and the tag tells the receiver not to expect a third.
  resbuf item{};
  item.restype = KvRb::kPoint2d;
  item.resval.rpoint[0] = value.x;
  item.resval.rpoint[1] = value.y;
  return setVar(name, &item, database);
}

// --- Layouts ---

namespace {

// Copies the name, so the result outlives the opened layout. A name that cannot be read gives an
// empty string.
CString LayoutName(const QyDbLayout& layout) {
  const TCHAR* name = nullptr;
  return layout.getLayoutName(name) == Qycore::eOk && name != nullptr ? CString(name) : CString();
}

}  // namespace

// Adds to the end of names without clearing it, so a list used twice holds both results. The order
// is that of the dictionary walk.
void KplDbgUtils::GetAllLayoutName(std::list<CString>& names, QyDbDatabase* database) {
  database = OrActive(database);
  if (database == nullptr) return;
  QyDbObjectPointer<QyDbDictionary> layouts(database->layoutDictionaryId(), QyDb::kForRead);
  if (layouts.openStatus() != Qycore::eOk) return;
  std::unique_ptr<QyDbDictionaryIterator> walk(layouts->newIterator());
  // The test for null covers a dictionary that gave no iterator.
  for (; walk != nullptr && !walk->done(); walk->next()) {
    QyDbObjectPointer<QyDbLayout> layout(walk->objectId(), QyDb::kForRead);
    // A layout that cannot be opened is left out, while one whose name cannot be read still adds
    // an empty string.
    if (layout.openStatus() == Qycore::eOk) names.push_back(LayoutName(*layout.object()));
  }
}

// Takes no database and asks the active one; an empty string means there is none or its layout
// could not be opened.
CString KplDbgUtils::GetCurrentLayout() {
  QyDbDatabase* database = ActiveDatabase();
  if (database == nullptr) return CString();
  QyDbObjectPointer<QyDbLayout> layout(database->currentLayoutId(), QyDb::kForRead);
  return layout.openStatus() == Qycore::eOk ? LayoutName(*layout.object()) : CString();
}

QyDbObjectId KplDbgUtils::getLayoutId(QyDbDatabase* database, const TCHAR* name) {
  database = OrActive(database);
  if (database == nullptr || name == nullptr) return {};
  QyDbObjectPointer<QyDbDictionary> layouts(database->layoutDictionaryId(), QyDb::kForRead);
  QyDbObjectId id;
  // A dictionary that cannot be opened and an unknown name both give a null id, so callers test
  // the id.
  if (layouts.openStatus() != Qycore::eOk || layouts->getAt(name, id) != Qycore::eOk) return {};
  return id;
}
