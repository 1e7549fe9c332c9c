#include "plugins/sampleapp/KvFlagBlocks.h"

#include <memory>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/analysis/KvStrList.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/sampleapp/KvNearbySearch.h"
#include "plugins/sampleapp/KvSignatures.h"
#include "plugins/sampleapp/KvWorkingDatabase.h"

namespace sampleapp {
namespace {

const TCHAR* const kFlagApplication = _T("FlagBh");
constexpr double kFlagRadius = 50.0;
// What the field list reads for a missing or non-numeric number.
constexpr double kMissingNumber = -999999999.0;

// A missing coordinate would place or look for a flag a billion units away: it is refused.
bool ReadPoint(KvStrList& fields, int first, QyGePoint3d& point) {
  const double x = fields.GetDoubleAt(first), y = fields.GetDoubleAt(first + 1);
  if (x == kMissingNumber || y == kMissingNumber) return false;
  point = QyGePoint3d(x, y, 0);
  return true;
}

// The caller names a flag drawing of the modules' folder, nothing else: a name with a folder
// part, or one that climbs, could read any drawing of the machine into the drawing.
bool IsBareFileName(const CString& name) {
  return !name.IsEmpty() && name != _T(".") && name != _T("..") && name.Find(_T('/')) < 0 &&
         name.Find(_T('\\')) < 0;
}

bool ReadFields(const KvResbuf* input, CString& text) {
  return input != nullptr && input->AtString(0, text);
}

// The flag text of a reference: the first item after the application name, when it is a text.
bool FlagTextOf(const QyDbObjectId& id, CString& text) {
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
  if (entity.openStatus() != Qycore::eOk) return false;
  resbuf* data = entity->xData(kFlagApplication);
  if (data == nullptr) return false;
  const resbuf* first = data->rbnext;
  const bool found = first != nullptr && first->restype == 1000;
  if (found) text = first->resval.rstring != nullptr ? first->resval.rstring : _T("");
  Kv::qyutRelRb(data);
  return found;
}

}  // namespace

QyDbObjectId InsertBlockFromFile(const CString& path, const QyGePoint3d& point) {
  QyDbDatabase* database = WorkingDatabase();
  if (database == nullptr) return QyDbObjectId();
  // The block is named as every block read from a file is: a valid symbol name that stays the
  // same for the same file.
  const CString name = SignatureBlockName(path);
  QyDbObjectId block;
  {
    QyDbSymbolTableRecordPointer<QyDbBlockTableRecord> record(name.GetString(), database,
                                                              QyDb::kForRead);
    if (record.openStatus() == Qycore::eOk) block = record->objectId();
  }
  if (block.isNull()) {
    auto source = std::make_unique<QyDbDatabase>(false, false);
    if (source->readDwgFile(path.GetString(), 0x40, false, nullptr, Qycore::kReadAll) !=
            Qycore::eOk ||
        database->insert(block, name.GetString(), source.get(), true, true, false) != Qycore::eOk)
      return QyDbObjectId();
  }
  auto* reference = new QyDbBlockReference();
  reference->setBlockTableRecord(block);
  reference->setPosition(point);
  if (KplDbgUtils::addToCurrentSpace(reference, database) != Qycore::eOk) {
    delete reference;
    return QyDbObjectId();
  }
  const QyDbObjectId id = reference->objectId();
  reference->close();
  return id;
}

bool InsertFlagFunction(const KvResbuf* input, KvResbuf*) {
  CString text;
  if (!ReadFields(input, text)) return false;
  KvStrList fields(text);
  const CString file = fields.GetStrAt(0);
  const CString flagText = fields.GetStrAt(1);
  QyGePoint3d point;
  if (!IsBareFileName(file) || !ReadPoint(fields, 2, point)) return false;
  CString path;
  path.Format(_T("%s\\%s"), KvDraw::GetOcxAppPath().GetString(), file.GetString());
  const QyDbObjectId id = InsertBlockFromFile(path, point);
  if (id.isNull()) return false;
  QyDbObjectPointer<QyDbEntity> reference(id, QyDb::kForWrite);
  if (reference.openStatus() == Qycore::eOk) {
    (void)Kv::qydbRegApp(kFlagApplication);
    resbuf* data = Kv::qyutBuildList(1001, kFlagApplication, 1000, flagText.GetString(), 0);
    reference->setXData(data);
    Kv::qyutRelRb(data);
  }
  return true;
}

bool GetFlagBhFunction(const KvResbuf* input, KvResbuf* output) {
  CString text;
  if (!ReadFields(input, text)) return false;
  KvStrList fields(text);
  QyGePoint3d point;
  if (!ReadPoint(fields, 0, point)) return false;
  resbuf* filter = Kv::qyutBuildList(KvRb::kString2, _T("INSERT"), -3, 1001, kFlagApplication, 0);
  QyArray<QyDbObjectId> ids;
  const bool near = FindEntitiesNearPoint(point, filter, kFlagRadius, ids);
  Kv::qyutRelRb(filter);
  if (!near) return false;
  for (int32_t i = 0; i < ids.length(); ++i) {
    CString flagText;
    if (!FlagTextOf(ids[i], flagText)) continue;
    if (output != nullptr) output->AddString(flagText.GetString());
    return true;
  }
  return false;
}

}  // namespace sampleapp
