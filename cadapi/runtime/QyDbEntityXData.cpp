#include "cadapi/runtime/QyDbEntityXData.h"

#include <string>

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "platform/win/AtlRegExp.h"

using Qycore::ErrorStatus;

namespace {
constexpr short kAppCode = 1001;
constexpr short kGroupStart = -9000;
constexpr short kGroupName = -9001;
constexpr short kGroupEnd = -9002;

// The filers whose items stay in their own chain in memory.
bool IsInMemoryRoad(QyDb::FilerType type) {
  return type == QyDb::kCopyFiler || type == QyDb::kUndoFiler || type == QyDb::kDeepCloneFiler;
}

// Links a node behind the filer's cursor, which moves onto it.
void LinkBehindCursor(QyDbDwgFiler* filer, resbuf* node) {
  QyDbDwgFilerImp* imp = filer->imp();
  node->rbnext = imp->cursor->rbnext;
  imp->cursor->rbnext = node;
  imp->cursor = node;
}

resbuf* NewText(short code, const TCHAR* text) {
  resbuf* node = Kv::qyutNewRb(code);
  node->resval.rstring = Kv::NewString(text);
  return node;
}

// A value of this kind may be stored in a node of the code without leaving the node's text
// or byte buffer a number, which releasing the node would free.
bool SuitsText(short code) { return Kv::OwnsString(code); }
bool SuitsNumber(short code) { return !Kv::OwnsString(code) && !Kv::OwnsBuffer(code); }

// The index-th item of the code in the chain, and how many such items the chain holds.
const resbuf* FindItem(const resbuf* chain, short code, int index, int& count) {
  count = 0;
  const resbuf* found = nullptr;
  for (const resbuf* r = chain; r != nullptr; r = r->rbnext) {
    if (r->restype != code) continue;
    if (count == index && found == nullptr) found = r;
    ++count;
  }
  return found;
}

// Runs the read side of GetxData: the index when the item exists (`read` takes it), else the
// number of items of the code minus 1.
template <class Read>
int ReadItem(const QyDbEntity* entity, const TCHAR* application, short code, int index, Read read) {
  resbuf* chain = entity->xData(application);
  int count = 0;
  const resbuf* item = index >= 0 ? FindItem(chain, code, index, count) : nullptr;
  if (index < 0) FindItem(chain, code, 0, count);
  int result = count - 1;
  if (item != nullptr) {
    read(*item);
    result = index;
  }
  Kv::qyutRelRb(chain);
  return result;
}

// Runs the write side of SetxData: `fits` says whether the value may go into a node of the
// code, `store` puts it there.
template <class Store>
bool WriteItem(QyDbEntity* entity, const TCHAR* application, short code, int index, bool fits,
               Store store) {
  entity->AssertWrite(QyDbEntity::ChangeKind::kGraphics);
  if (!fits || index < 0) return false;
  resbuf* item = nullptr;
  resbuf* chain = KvEntityxData(entity).FindOrCreate(application, code, index, item);
  store(*item);
  const bool stored = entity->setXData(chain) == Qycore::eOk;
  Kv::qyutRelRb(chain);
  return stored;
}
}  // namespace

namespace KvEntityXDataFiling {
resbuf* NewApplication(const TCHAR* application) { return NewText(kAppCode, application); }

void Write(QyDbDwgFiler* filer, const KvEntityXDataMap& map) {
  if (!IsInMemoryRoad(filer->filerType())) {
    filer->writeXdataTempToFile(map);
    return;
  }
  LinkBehindCursor(filer, Kv::qyutNewRb(kGroupStart));
  for (const auto& entry : map) {
    LinkBehindCursor(filer, NewText(kGroupName, entry.first.GetString()));
    for (const resbuf* r = entry.second; r != nullptr; r = r->rbnext)
      if (resbuf* copy = Kv::DuplicateResBufNode(r)) LinkBehindCursor(filer, copy);
  }
  LinkBehindCursor(filer, Kv::qyutNewRb(kGroupEnd));
}

void Read(QyDbDwgFiler* filer, KvEntityXDataMap& map) {
  if (!IsInMemoryRoad(filer->filerType())) {
    filer->readXdataTempToFile(map);
    return;
  }
  QyDbDwgFilerImp* imp = filer->imp();
  resbuf* node = imp->cursor->rbnext;
  if (node == nullptr || node->restype != kGroupStart) return;
  imp->cursor = node;
  node = node->rbnext;
  while (node != nullptr && node->restype == kGroupName) {
    const CString name(node->resval.rstring != nullptr ? node->resval.rstring : _T(""));
    imp->cursor = node;
    resbuf* chain = nullptr;
    resbuf** tail = &chain;
    for (node = node->rbnext;
         node != nullptr && node->restype != kGroupName && node->restype != kGroupEnd;
         node = node->rbnext) {
      imp->cursor = node;
      if (resbuf* copy = Kv::DuplicateResBufNode(node)) {
        *tail = copy;
        tail = &copy->rbnext;
      }
    }
    if (chain == nullptr) continue;
    const auto placed = map.emplace(name, chain);
    if (!placed.second) Kv::qyutRelRb(chain);
  }
  if (node != nullptr && node->restype == kGroupEnd) imp->cursor = node;
}
}  // namespace KvEntityXDataFiling

resbuf* KvEntityxData::FindOrCreate(const TCHAR* application, short code, int index,
                                    resbuf*& item) const {
  resbuf* chain = m_entity->xData(application);
  if (chain == nullptr) chain = KvEntityXDataFiling::NewApplication(application);
  int count = 0;
  resbuf* last = nullptr;
  for (resbuf* r = chain; r != nullptr; r = r->rbnext) {
    last = r;
    if (r->restype != code) continue;
    if (count == index) {
      item = r;
      return chain;
    }
    ++count;
  }
  // Missing lower items of the code are made empty on the way.
  for (; count <= index; ++count) {
    last->rbnext = Kv::qyutNewRb(code);
    last = last->rbnext;
  }
  item = last;
  return chain;
}

void KvEntityxData::Delete(const TCHAR* pattern, CStringArray& deleted) {
  deleted.RemoveAll();
  const bool everyName = pattern == nullptr || pattern[0] == 0;
  CString upper(everyName ? _T("(.*)") : pattern);
  upper.MakeUpper();
  resbuf* all = m_entity->xData(nullptr);
  // A pattern that is the name of an application names that application alone: names may
  // hold characters that mean something in an expression.
  bool isName = false;
  for (const resbuf* r = all; r != nullptr && !isName; r = r->rbnext) {
    if (r->restype != kAppCode || r->resval.rstring == nullptr) continue;
    CString name(r->resval.rstring);
    isName = name.MakeUpper() == upper;
  }
  resbuf* removed = nullptr;
  resbuf** tail = &removed;
  for (const resbuf* r = all; r != nullptr; r = r->rbnext) {
    if (r->restype != kAppCode || r->resval.rstring == nullptr) continue;
    CString name(r->resval.rstring);
    name.MakeUpper();
    const bool match =
        everyName ||
        (isName ? name == upper : Kv::qyutWcMatchEx(name.GetString(), upper.GetString(), false));
    if (!match) continue;
    deleted.Add(CString(r->resval.rstring));
    *tail = KvEntityXDataFiling::NewApplication(r->resval.rstring);
    tail = &(*tail)->rbnext;
  }
  if (removed != nullptr) m_entity->setXData(removed);
  Kv::qyutRelRb(removed);
  Kv::qyutRelRb(all);
}

// --- The entity's members ---
bool QyDbEntity::SetxData(const TCHAR* application, const TCHAR* value, short code, int index) {
  return WriteItem(this, application, code, index, SuitsText(code), [value](resbuf& item) {
    Kv::qyutDelString(item.resval.rstring);
    Kv::qyutNewString(value, &item.resval.rstring);
  });
}

bool QyDbEntity::SetxData(const TCHAR* application, int16_t value, short code, int index) {
  return WriteItem(this, application, code, index, SuitsNumber(code),
                   [value](resbuf& item) { item.resval.rint = value; });
}

bool QyDbEntity::SetxData(const TCHAR* application, int32_t value, short code, int index) {
  return WriteItem(this, application, code, index, SuitsNumber(code),
                   [value](resbuf& item) { item.resval.rlong = value; });
}

bool QyDbEntity::SetxData(const TCHAR* application, double value, short code, int index) {
  return WriteItem(this, application, code, index, SuitsNumber(code),
                   [value](resbuf& item) { item.resval.rreal = value; });
}

bool QyDbEntity::SetxData(const TCHAR* application, const QyGePoint3d& value, short code,
                          int index) {
  return WriteItem(this, application, code, index, SuitsNumber(code), [&value](resbuf& item) {
    item.resval.rpoint[0] = value.x;
    item.resval.rpoint[1] = value.y;
    item.resval.rpoint[2] = value.z;
  });
}

int QyDbEntity::GetxData(const TCHAR* application, CString& value, short code, int index) const {
  return ReadItem(this, application, code, index, [&value](const resbuf& item) {
    // Only a text item holds a text.
    value =
        SuitsText(item.restype) && item.resval.rstring != nullptr ? item.resval.rstring : _T("");
  });
}

int QyDbEntity::GetxData(const TCHAR* application, int16_t& value, short code, int index) const {
  return ReadItem(this, application, code, index,
                  [&value](const resbuf& item) { value = item.resval.rint; });
}

int QyDbEntity::GetxData(const TCHAR* application, int32_t& value, short code, int index) const {
  return ReadItem(this, application, code, index,
                  [&value](const resbuf& item) { value = item.resval.rlong; });
}

int QyDbEntity::GetxData(const TCHAR* application, double& value, short code, int index) const {
  return ReadItem(this, application, code, index,
                  [&value](const resbuf& item) { value = item.resval.rreal; });
}

int QyDbEntity::GetxData(const TCHAR* application, QyGePoint3d& value, short code,
                         int index) const {
  value = QyGePoint3d(0, 0, 0);
  return ReadItem(this, application, code, index, [&value](const resbuf& item) {
    value = QyGePoint3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
  });
}

bool QyDbEntity::DeleteXData(const TCHAR* pattern, CStringArray& deleted) {
  AssertWrite(ChangeKind::kGraphics);
  KvEntityxData(this).Delete(pattern, deleted);
  return true;
}

int QyDbEntity::GetAllAppName(CStringArray& names) const {
  names.RemoveAll();
  resbuf* all = xData(nullptr);
  for (const resbuf* r = all; r != nullptr; r = r->rbnext)
    if (r->restype == kAppCode)
      names.Add(CString(r->resval.rstring != nullptr ? r->resval.rstring : _T("")));
  Kv::qyutRelRb(all);
  return static_cast<int>(names.GetSize());
}

namespace Kv {
bool qyutWcMatchEx(const TCHAR* text, const TCHAR* pattern, bool ignoreCase) {
  CString t(text != nullptr ? text : _T(""));
  CString p(pattern != nullptr ? pattern : _T(""));
  if (ignoreCase) {
    t.MakeLower();
    p.MakeLower();
  }
  // The matcher keeps all its states at once, so names of any length from a drawing are safe.
  CAtlRegExp<TCHAR> expression;
  if (expression.Parse(p.GetString()) != REPARSE_ERROR_OK) return false;
  return expression.Match(t.GetString());
}
}  // namespace Kv
