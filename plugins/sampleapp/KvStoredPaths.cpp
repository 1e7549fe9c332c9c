#include "plugins/sampleapp/KvStoredPaths.h"

#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbXrecord.h"
#include "cadapi/editor/KplDbgRbList.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "plugins/common/KvCallerIds.h"
#include "plugins/sampleapp/KvWorkingDatabase.h"

namespace sampleapp {

const wchar_t* const kPathDictionary = L"PigDict";

namespace {

// The entry's id, with `made` (which the dictionary then owns) added under the key when the
// key is missing; null when neither works.
QyDbObjectId EntryOrAdd(QyDbDictionary& dictionary, const wchar_t* key, QyDbObject* made) {
  QyDbObjectId id;
  if (dictionary.getAt(key, id) == Qycore::eOk) {
    delete made;
    return id;
  }
  if (dictionary.upgradeOpen() != Qycore::eOk || dictionary.setAt(key, made, id) != Qycore::eOk) {
    delete made;
    return QyDbObjectId();
  }
  made->close();
  return id;
}

// The callers' ids from the position on that name live objects: an id item, or an integer
// item, which is all that older callers hand over. A number is an address, so only one the
// drawing's own records have is taken.
std::vector<QyDbObjectId> CallerIds(const KvResbuf& input, int32_t from) {
  KvCallerIds live;
  std::vector<QyDbObjectId> ids;
  for (int32_t i = from; i < input.GetCount(); ++i) {
    int64_t value = 0;
    int32_t small = 0;
    if (input.AtLong(i, small))
      value = small;
    else if (!input.AtObjectId(i, value))
      continue;
    QyDbObjectId id;
    if (live.ToId(value, id)) ids.push_back(id);
  }
  return ids;
}

bool PathName(const KvResbuf& input, CString& name) {
  return input.AtString(0, name) && !name.IsEmpty();
}

// A handle text of a stored path; null when no item can be made.
resbuf* HandleText(const CString& text) {
  resbuf* node = Kv::qyutNewRb(kHandleGroup);
  if (node != nullptr) node->resval.rstring = Kv::NewString(text.GetString());
  return node;
}

bool IsHandleText(const resbuf* item) {
  return (item->restype == kHandleGroup || item->restype == KvRb::kString) &&
         item->resval.rstring != nullptr;
}

}  // namespace

QyDbObjectId PathRecordId(const wchar_t* name) {
  QyDbDatabase* database = WorkingDatabase();
  if (database == nullptr || name == nullptr) return QyDbObjectId();
  QyDbObjectId paths;
  {
    QyDbDictionary* named = nullptr;
    if (database->getNamedObjectsDictionary(named, QyDb::kForRead) != Qycore::eOk ||
        named == nullptr)
      return QyDbObjectId();
    paths = EntryOrAdd(*named, kPathDictionary, new QyDbDictionary());
    named->close();
  }
  QyDbObjectPointer<QyDbDictionary> dictionary(paths, QyDb::kForRead);
  if (dictionary.openStatus() != Qycore::eOk) return QyDbObjectId();
  return EntryOrAdd(*dictionary.object(), name, new QyDbXrecord());
}

bool ModifyPathColorFunction(const KvResbuf* input, KvResbuf*) {
  if (input == nullptr || input->GetCount() < 4) return false;
  QyCmColor colour;
  colour.setRGB(static_cast<uint8_t>(input->AtLong(0)), static_cast<uint8_t>(input->AtLong(1)),
                static_cast<uint8_t>(input->AtLong(2)));
  for (const QyDbObjectId& id : CallerIds(*input, 3)) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    if (entity.openStatus() == Qycore::eOk) entity->setColor(colour, true);
  }
  return true;
}

bool WritePathFunction(const KvResbuf* input, KvResbuf*) {
  CString name;
  if (input == nullptr || !PathName(*input, name)) return false;
  const QyDbObjectId record = PathRecordId(name.GetString());
  if (record.isNull()) return false;
  KplDbgRbList chain;
  for (const QyDbObjectId& id : CallerIds(*input, 1)) {
    CString handle;
    if (*KplDbgUtils::objIdToHandleStr(id, handle) == 0) continue;
    if (resbuf* node = HandleText(handle)) chain.addTail(node);
  }
  if (chain.isEmpty()) return true;
  QyDbObjectPointer<QyDbXrecord> xrecord(record, QyDb::kForWrite);
  if (xrecord.openStatus() != Qycore::eOk) return false;
  return xrecord->setFromRbChain(chain.head()) == Qycore::eOk;
}

bool ReadPathFunction(const KvResbuf* input, KvResbuf* output) {
  CString name;
  if (input == nullptr || !PathName(*input, name)) return false;
  const QyDbObjectId record = PathRecordId(name.GetString());
  if (record.isNull()) return false;
  resbuf* chain = nullptr;
  {
    QyDbObjectPointer<QyDbXrecord> xrecord(record, QyDb::kForRead);
    if (xrecord.openStatus() != Qycore::eOk || xrecord->rbChain(&chain) != Qycore::eOk)
      return false;
  }
  QyDbDatabase* database = WorkingDatabase();
  for (const resbuf* item = chain; item != nullptr; item = item->rbnext) {
    QyDbObjectId id;
    if (!IsHandleText(item) ||
        KplDbgUtils::handleStrToObjId(database, item->resval.rstring, id, false) != Qycore::eOk)
      continue;
    // A curve erased since the path was stored has left the path.
    if (id.isNull() || !id.isValid() || id.isErased()) continue;
    if (output != nullptr) output->AddObjectId(id.asOldId());
  }
  const bool stored = chain != nullptr;
  Kv::qyutRelRb(chain);
  return stored;
}

}  // namespace sampleapp
