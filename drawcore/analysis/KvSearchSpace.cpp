#include "drawcore/analysis/KvSearchSpace.h"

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
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/CSearchSpaceDialog.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/commands/KvDocumentControl.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceDataForGet.h"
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

// The number the line carries; false when its extended data is not ours.
bool NumberOf(const QyDbEntity& line, int64_t& number) {
  resbuf* chain = line.xData(kApplication);
  const resbuf* low = chain != nullptr ? chain->rbnext : nullptr;
  const resbuf* high = low != nullptr ? low->rbnext : nullptr;
  const bool ours = high != nullptr && low->restype == 1071 && high->restype == 1071;
  if (ours)
    number = static_cast<int64_t>(
        (static_cast<uint64_t>(static_cast<uint32_t>(high->resval.rlong)) << 32) |
        static_cast<uint32_t>(low->resval.rlong));
  Kv::qyutRelRb(chain);
  return ours;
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
  SpaceDataForGet* found = KvDisplay::GetFastSelectData(
      p1.x, p1.y, p2.x, p2.y, document->DisplayHandle(), SpaceData::kGetBox, true);
  if (found == nullptr) return numbers.IsEmpty() ? 0 : 1;
  std::set<int64_t> seen;
  for (const SpaceData::stuGraphUnit* unit = found->Data(); unit != nullptr;
       unit = unit->resultNext) {
    if (!seen.insert(unit->id).second) continue;
    QyDbObjectPointer<QyDbLine> line(IdOf(unit->id), QyDb::kForRead);
    if (line.openStatus() != Qycore::eOk) continue;
    int64_t number = 0;
    if (NumberOf(*line.object(), number)) numbers.Add(number);
  }
  delete found;
  return numbers.IsEmpty() ? 0 : 1;
}
