#include "drawcore/analysis/KvSearchSpace.h"

#include <algorithm>
#include <set>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/global/KvGlobalMisc.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/CSearchSpaceDialog.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/commands/KvDocumentControl.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#include "platform/ui/WinMessage.h"

namespace {

const TCHAR kApplication[] = _T("KvSearchSpaceExData");

QyGePoint3d Corner(const QyGePoint2d& p) { return QyGePoint3d(p.x, p.y, 0.0); }

// The caller's number as two 32-bit items: the low half, then the high half with its sign.
resbuf* NumberData(int64_t number) {
  const auto low = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(number)));
  const auto high = static_cast<int32_t>(static_cast<uint64_t>(number) >> 32);
  return Kv::qyutBuildList(1001, kApplication, 1071, low, 1071, high, 0);
}

// The key the entity keeps our extended data under: the application's name upper-cased, made
// once rather than for every line a query reads.
const CString& ApplicationKey() {
  static const CString key = [] {
    CString upper(kApplication);
    upper.MakeUpper();
    return upper;
  }();
  return key;
}

// The number the line carries; false when its extended data is not ours. Read in place from
// the line's own store: a query reads it for every rectangle it finds, and a copied chain would
// be made and freed each time.
bool NumberOf(const QyDbEntity& line, int64_t& number) {
  const auto* store = static_cast<const KvEntityXDataMap*>(line.GetInnerExData());
  if (store == nullptr || store->empty()) return false;
  const auto it = store->find(ApplicationKey());
  const resbuf* chain = it != store->end() ? it->second : nullptr;
  const resbuf* low = chain != nullptr ? chain->rbnext : nullptr;
  const resbuf* high = low != nullptr ? low->rbnext : nullptr;
  if (high == nullptr || low->restype != 1071 || high->restype != 1071) return false;
  number = static_cast<int64_t>(
      (static_cast<uint64_t>(static_cast<uint32_t>(high->resval.rlong)) << 32) |
      static_cast<uint32_t>(low->resval.rlong));
  return true;
}

// The line's display data in the control's view, drawn now when it has none: the search looks
// in the display data, so a rectangle without them would be missed, and a moved one found at
// its old place, until the view is regenerated (as when the database does not update graphics
// as entities close). The line is open for write; its close keeps what was drawn.
void ShowInDisplay(QyDbEntity& line, void* display) {
  if (display == nullptr || Kv::IsHaveDisplayData(&line)) return;
  GraphUnitOptForSearchSpace writer(display);
  EntityWorldDrawOption option(&writer, line.database(), true, false, false, 1.0,
                               kQyGiStandardDisplay);
  option.WorldDraw(&line, false, QyDbObjectId());
  KvDisplay::InvalidateAllBufer(display);
}

int DisplayFlag(const QyDbEntity& line) { return Kv::IsHaveDisplayData(&line) ? 0 : 1; }

// Asks for the memory of the bytes [from, to) before it is read.
void FetchRange(const void* from, const void* to) {
  for (auto* p = static_cast<const char*>(from); p < static_cast<const char*>(to); p += 64)
    __builtin_prefetch(p);
}

QyDbObjectId IdOf(int64_t handle) {
  QyDbObjectId id;
  id.setFromOldId(handle);
  return id;
}

}  // namespace

KvSearchSpace::KvSearchSpace() : m_dialog(new CSearchSpaceDialog()) {}

KvSearchSpace::~KvSearchSpace() {
  if (m_dialog->GetSafeHwnd() != nullptr) m_dialog->DestroyWindow();
  delete m_dialog;
}

KvDocArx* KvSearchSpace::Document() const {
  COcxDlg* control = m_dialog->HostedControl();
  if (control == nullptr) return nullptr;
  return dynamic_cast<KvDocArx*>(KvDocumentControl::DocumentOf(control));
}

bool KvSearchSpace::IsOurs(int64_t handle) const {
  return handle != 0 && m_handles.count(handle) != 0 && Document() != nullptr;
}

int KvSearchSpace::Create() {
  if (m_dialog->GetSafeHwnd() != nullptr) return 0;
  {
    CKvDrawLocalResource resources;
    m_dialog->Create(IDD_SEARCHSPACE_DIALOG, GetDesktopWindow());
  }
  Kv::qydbRegApp(kApplication);
  return 1;
}

int KvSearchSpace::Show(int show) {
  if (m_dialog->GetSafeHwnd() == nullptr) return 0;
  m_dialog->ShowWindow(show != 0 ? SW_SHOW : SW_HIDE);
  return 1;
}

int KvSearchSpace::ZoomE() {
  KvDocArx* document = Document();
  if (document == nullptr) return 0;
  Kv::ZoomE(document->QyApDoc());
  return 1;
}

int64_t KvSearchSpace::Add(const QyGePoint2d& p1, const QyGePoint2d& p2, int64_t number,
                           int& displayFlag) {
  displayFlag = 0;
  KvDocArx* document = Document();
  QyDbDatabase* database = document != nullptr ? document->DataBase() : nullptr;
  if (database == nullptr) return 0;
  QyDbSymbolTable* symbols = nullptr;
  if (database->getBlockTable(symbols, QyDb::kForRead) != Qycore::eOk || symbols == nullptr)
    return 0;
  QyDbBlockTable* table = QyDbBlockTable::cast(symbols);
  QyDbBlockTableRecord* space = nullptr;
  const Qycore::ErrorStatus opened = table != nullptr
                                         ? table->getAt(_T("*Model_Space"), space, QyDb::kForWrite)
                                         : Qycore::eNotApplicable;
  symbols->close();
  if (opened != Qycore::eOk || space == nullptr) return 0;
  auto* line = new QyDbLine(Corner(p1), Corner(p2));
  resbuf* data = NumberData(number);
  line->setXData(data);
  Kv::qyutRelRb(data);
  QyDbObjectId id;
  const Qycore::ErrorStatus appended = space->appendAcDbEntity(id, line);
  space->close();
  if (appended != Qycore::eOk) {
    delete line;
    return 0;
  }
  ShowInDisplay(*line, document->DisplayHandle());
  displayFlag = DisplayFlag(*line);
  line->close();
  m_handles.insert(id.asOldId());
  return id.asOldId();
}

int KvSearchSpace::Erase(int64_t handle, int& displayFlag, int erase) {
  displayFlag = 0;
  if (!IsOurs(handle)) return 0;
  const QyDbObjectId id = IdOf(handle);
  bool erased = false;
  {
    QyDbObjectPointer<QyDbLine> line(id, QyDb::kForRead, true);
    if (line.openStatus() != Qycore::eOk) return 0;
    erased = line->isErased();
  }
  if (erased == (erase != 0)) return 1;
  QyDbObjectPointer<QyDbLine> line(id, QyDb::kForWrite, true);
  if (line.openStatus() != Qycore::eOk) return 0;
  line->erase(erase != 0);
  if (erase == 0) displayFlag = DisplayFlag(*line.object());
  return 1;
}

int KvSearchSpace::Modify(int64_t handle, const QyGePoint2d& p1, const QyGePoint2d& p2,
                          int& displayFlag) {
  displayFlag = 0;
  if (!IsOurs(handle)) return 0;
  QyDbObjectPointer<QyDbLine> line(IdOf(handle), QyDb::kForWrite);
  if (line.openStatus() != Qycore::eOk) return 0;
  line->setStartPoint(Corner(p1));
  line->setEndPoint(Corner(p2));
  KvDocArx* document = Document();
  ShowInDisplay(*line.object(), document != nullptr ? document->DisplayHandle() : nullptr);
  displayFlag = DisplayFlag(*line.object());
  return 1;
}

int KvSearchSpace::SSGet(const QyGePoint2d& p1, const QyGePoint2d& p2,
                         CArray<int64_t, int64_t>& numbers) {
  KvDocArx* document = Document();
  if (document == nullptr) return 0;
  // The ids come in the order the search met them; the numbers go out last met first, as the
  // kernel's result chain runs.
  m_found.clear();
  KvDisplay::GetFastSelectIds(p1.x, p1.y, p2.x, p2.y, document->DisplayHandle(), SpaceData::kGetBox,
                              m_found);
  if (m_found.empty()) return numbers.IsEmpty() ? 0 : 1;
  std::reverse(m_found.begin(), m_found.end());
  // The search reports an entity once; should it ever report one twice, it counts once.
  m_sorted.assign(m_found.begin(), m_found.end());
  std::sort(m_sorted.begin(), m_sorted.end());
  if (std::adjacent_find(m_sorted.begin(), m_sorted.end()) != m_sorted.end()) {
    std::set<int64_t> seen;
    m_found.erase(std::remove_if(m_found.begin(), m_found.end(),
                                 [&seen](int64_t id) { return !seen.insert(id).second; }),
                  m_found.end());
  }
  ReadNumbers(numbers);
  return numbers.IsEmpty() ? 0 : 1;
}

void KvSearchSpace::ReadNumbers(CArray<int64_t, int64_t>& numbers) {
  // The found lines lie anywhere in memory, and each read goes from the id to the line, to its
  // extended data and on to the items there: one step after the other for one line, so the
  // lines are taken step by step together, each step asking for the memory of the next for
  // all of them before any is read.
  for (int64_t id : m_found) __builtin_prefetch(IdOf(id).record());
  m_lines.clear();
  for (int64_t id : m_found) {
    QyDbObject* object = nullptr;
    if (Kv::qydbOpenQyDbObject(object, IdOf(id), QyDb::kForRead) != Qycore::eOk ||
        object == nullptr)
      continue;
    QyDbLine* line = QyDbLine::cast(object);
    if (line == nullptr) {
      object->close();
      continue;
    }
    m_lines.push_back(line);
    __builtin_prefetch(line->GetInnerExData());
    // What the close reads.
    FetchRange(line->imp(), line->imp() + 1);
  }
  for (QyDbLine* line : m_lines) {
    const auto* store = static_cast<const KvEntityXDataMap*>(line->GetInnerExData());
    if (!store->empty()) __builtin_prefetch(&*store->begin());
    if (const void* display = line->imp()->displayDataControl()) __builtin_prefetch(display);
  }
  for (QyDbLine* line : m_lines) {
    const auto* store = static_cast<const KvEntityXDataMap*>(line->GetInnerExData());
    if (store->empty()) continue;
    const auto& first = *store->begin();
    __builtin_prefetch(first.first.GetString());
    __builtin_prefetch(first.second);
  }
  for (QyDbLine* line : m_lines) {
    int64_t number = 0;
    if (NumberOf(*line, number)) numbers.Add(number);
    line->close();
  }
  m_lines.clear();
}
