#include "cadapi/database/CKvSysVar.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDatabaseShells.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/QyCmColor.h"

namespace {

// A record's or layout's name as a new string node value; false when it cannot be opened.
bool NameOfRecord(const QyDbObjectId& id, resbuf* result) {
  QyDbObjectPointer<QyDbSymbolTableRecord> record(id, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return false;
  const TCHAR* name = nullptr;
  record->getName(name);
  result->restype = KvRb::kString;
  result->resval.rstring = Kv::NewString(name);
  return true;
}

bool NameOfLayout(const QyDbObjectId& id, resbuf* result) {
  QyDbObjectPointer<QyDbLayout> layout(id, QyDb::kForRead);
  if (layout.openStatus() != Qycore::eOk) return false;
  const TCHAR* name = nullptr;
  layout->getLayoutName(name);
  result->restype = KvRb::kString;
  result->resval.rstring = Kv::NewString(name);
  return true;
}

// The id of a named record of the table; null when it cannot be opened.
QyDbObjectId RecordNamed(const QyDbObjectId& tableId, const TCHAR* name) {
  QyDbObjectPointer<QyDbSymbolTable> table(tableId, QyDb::kForRead);
  if (table.openStatus() != Qycore::eOk || name == nullptr) return QyDbObjectId();
  QyDbSymbolTableRecord* record = nullptr;
  if (table->getAt(name, record, QyDb::kForRead) != Qycore::eOk) return QyDbObjectId();
  const QyDbObjectId id = record->objectId();
  record->close();
  return id;
}

void ClearNode(resbuf* node) {
  if (Kv::OwnsString(node->restype)) std::free(node->resval.rstring);
  node->restype = KvRb::kShort;
  node->resval.rlong = 0;
  node->resval.rint = 0;
}

}  // namespace

int CKvSysVar::qyedGetVar(LPCTSTR name, resbuf* result, QyDbDatabase* db) {
  if (result == nullptr) return KvRb::kError;
  ClearNode(result);
  if (db == nullptr || name == nullptr) return KvRb::kError;
  KvDabebaseSystemVariable& vars = db->imp()->SysVar();
  CString upper(name);
  upper.MakeUpper();
  bool done = true;
  if (upper == _T("CELTSCALE")) {
    result->restype = KvRb::kReal;
    result->resval.rreal = vars.celtscale();
  } else if (upper == _T("CELTYPE")) {
    done = NameOfRecord(vars.GetCurLineTypeId(), result);
  } else if (upper == _T("TEXTSTYLE")) {
    done = NameOfRecord(vars.GetCurTextStyleId(), result);
  } else if (upper == _T("CLAYOUTNAME")) {
    done = NameOfLayout(vars.GetCurLayoutId(), result);
  } else if (upper == _T("CLAYER")) {
    done = NameOfRecord(vars.GetCurLayerId(), result);
  } else if (upper == _T("OSMODE")) {
    result->restype = KvRb::kLong;
    result->resval.rlong = vars.GetOSmode();
  } else if (upper == _T("CECOLOR")) {
    result->restype = KvRb::kLong;
    result->resval.rlong = static_cast<int32_t>(vars.GetCurColor().color());
  } else if (upper == _T("PICKBOX")) {
    result->restype = KvRb::kReal;
    result->resval.rreal = vars.GetPickBox();
  } else if (upper == _T("CELWEIGHT")) {
    result->restype = KvRb::kLong;
    result->resval.rlong = vars.GetLineWeight();
  } else if (upper == _T("LTSCALE")) {
    result->restype = KvRb::kReal;
    result->resval.rreal = vars.GetLTSCALE();
  } else if (upper == _T("INSBASE")) {
    const QyGePoint3d base = vars.GetINSBASE();
    result->restype = KvRb::kPoint3d;
    result->resval.rpoint[0] = base.x;
    result->resval.rpoint[1] = base.y;
    result->resval.rpoint[2] = base.z;
  } else {
    const resbuf* stored = vars.GetSysVar(upper.GetString());
    done = stored != nullptr && Kv::SetResBufNode(stored, result);
  }
  if (!done) {
    ClearNode(result);
    return KvRb::kError;
  }
  return KvRb::kNormal;
}

int CKvSysVar::qyedSetVar(LPCTSTR name, const resbuf* value, QyDbDatabase* db) {
  if (value == nullptr || db == nullptr || name == nullptr) return KvRb::kError;
  QyDbDatabaseImp* imp = db->imp();
  KvDabebaseSystemVariable& vars = imp->SysVar();
  CString upper(name);
  upper.MakeUpper();
  const short type = value->restype;
  auto named = [&](const QyDbObjectId& table, auto set) {
    if (type != KvRb::kString) return KvRb::kError;
    const QyDbObjectId id = RecordNamed(table, value->resval.rstring);
    if (id.isNull()) return KvRb::kError;
    set(id);
    return KvRb::kNormal;
  };
  if (upper == _T("CELTSCALE")) {
    if (type != KvRb::kReal) return KvRb::kError;
    db->setCeltscale(value->resval.rreal);
  } else if (upper == _T("CELTYPE")) {
    return named(imp->linetypeTableId(), [db](const QyDbObjectId& id) { db->setCeltype(id); });
  } else if (upper == _T("TEXTSTYLE")) {
    return named(imp->textStyleTableId(), [db](const QyDbObjectId& id) { db->setTextstyle(id); });
  } else if (upper == _T("CLAYER")) {
    return named(imp->layerTableId(), [db](const QyDbObjectId& id) { db->setClayer(id); });
  } else if (upper == _T("CLAYOUTNAME")) {
    if (type != KvRb::kString || value->resval.rstring == nullptr) return KvRb::kError;
    QyDbObjectPointer<QyDbDictionary> layouts(imp->layoutDictionaryId(), QyDb::kForRead);
    if (layouts.openStatus() != Qycore::eOk) return KvRb::kError;
    QyDbObjectId id;
    if (layouts->getAt(value->resval.rstring, id) != Qycore::eOk) return KvRb::kError;
    vars.SetCurLayoutId(id);
  } else if (upper == _T("OSMODE")) {
    if (type == KvRb::kLong)
      vars.SetOSmode(value->resval.rlong);
    else if (type == KvRb::kShort)
      vars.SetOSmode(value->resval.rint);
    else
      return KvRb::kError;
  } else if (upper == _T("CECOLOR")) {
    QyCmColor color;
    if (type == KvRb::kLong) {
      color.setColor(static_cast<uint32_t>(value->resval.rlong));
    } else if (type == KvRb::kShort) {
      const uint16_t index = static_cast<uint16_t>(value->resval.rint);
      if (index == 256) {
        color.setColor(0x01FFFFFFu);
      } else if (index == 0) {
        color.setColor(0x02FFFFFFu);
      } else if (index <= 255) {
        color.setColorIndex(index);
      } else {
        color.setColor(0x03000000u);
      }
    } else {
      return KvRb::kError;
    }
    db->setCecolor(color);
  } else if (upper == _T("PICKBOX")) {
    if (type != KvRb::kReal) return KvRb::kError;
  } else if (upper == _T("CELWEIGHT")) {
    if (type != KvRb::kLong) return KvRb::kError;
    vars.SetLineWeight(value->resval.rlong);
  } else if (upper == _T("LTSCALE")) {
    if (type != KvRb::kReal) return KvRb::kError;
    vars.SetLTSCALE(value->resval.rreal);
  } else if (upper == _T("INSBASE")) {
    if (type != KvRb::kPoint3d && type != KvRb::kPoint2d) return KvRb::kError;
    vars.SetINSBASE(
        QyGePoint3d(value->resval.rpoint[0], value->resval.rpoint[1], value->resval.rpoint[2]));
  } else {
    resbuf single = *value;
    single.rbnext = nullptr;
    return vars.SetSysVar(upper.GetString(), &single, true) ? KvRb::kNormal : KvRb::kError;
  }
  return KvRb::kNormal;
}
