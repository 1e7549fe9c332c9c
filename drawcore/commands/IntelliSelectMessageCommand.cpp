/*
 * Runs the second half of a window selection as a temporary command. Start makes the command and
 * hands it to the manager; beginning it flags the input status, sets a cursor and shows the band.
 * Mouse moves then stretch the band, and a left click passes both corners to the selection handler
 * and finishes. The first corner is copied from that handler at construction, so it must be set
 * before Start is called.
 */
#include "drawcore/commands/IntelliSelectMessageCommand.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "drawcore/commands/IntelliSelect.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "kernel/desktop/KvDisplayCursor.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

namespace {
// The input status bit that says a point is being taken.
constexpr int32_t kTakingPoint = 4;
constexpr const TCHAR* kInputStatus = _T("GETPOINTESTATUS");
}  // namespace

IntelliSelectMessageCommand::IntelliSelectMessageCommand(IntelliSelect* selection)
    : m_band(std::make_unique<IntelliSelectMessageCommandEntity>()), m_selection(selection) {
  m_band->command = this;
  if (selection != nullptr) {
    m_band->firstCorner = QyGePoint2d(selection->FirstCorner().x, selection->FirstCorner().y);
    m_band->secondCorner = m_band->firstCorner;
  }
}

IntelliSelectMessageCommand::~IntelliSelectMessageCommand() {
  m_cursor.reset();
  m_band.reset();
}

bool IntelliSelectMessageCommand::Start(KvDocArx* document) {
  IntelliSelect* selection = IntelliSelect::OfDocument(document);
  if (document == nullptr || selection == nullptr) return false;
  CTempMessageCommand* command = new IntelliSelectMessageCommand(selection);
  // The manager owns the command once it takes it; one it could not take is freed here.
  if (!KvDrawCommand::RunTempCommand(document, command)) {
    delete command;
    return false;
  }
  return true;
}

void IntelliSelectMessageCommand::OnBeginCommand() {
  TempDynDisplayMessageCommand::OnBeginCommand();
  auto* document = dynamic_cast<KvDocArx*>(GetDocument());
  QyDbDatabase* database = document != nullptr ? document->GetDatabase() : nullptr;
  if (database != nullptr) {
    int status = 0;
    database->imp()->SysVar().GetSysVar(kInputStatus, status);
    m_savedInputStatus = status;
    // One bit is added and the others survive: a status of 1 becomes 5 while the band runs, and
    // the stored 1 is what OnEndCommand writes back when it restores.
    database->imp()->SysVar().SetSysVar(kInputStatus, m_savedInputStatus | kTakingPoint, true);
  }
  void* display = document != nullptr ? document->DisplayHandle() : nullptr;
  if (display != nullptr) m_cursor = std::make_unique<KvSpecialCursor>(display, 5);
  m_band->secondCorner = m_band->firstCorner;
  ShowEntity(m_band.get());
  RedrawEntity();
}

BOOL IntelliSelectMessageCommand::OnViewMouseMove(UINT, POINT point) {
  QyGePoint2d at;
  if (!ToDrawing(point, at)) return FALSE;
  m_band->secondCorner = at;
  RedrawEntity();
  return FALSE;
}

BOOL IntelliSelectMessageCommand::OnViewLButtonDown(UINT flags, POINT point) {
  QyGePoint2d at;
  // A point that cannot be turned into drawing coordinates selects nothing and leaves the command
  // running for another click.
  if (!ToDrawing(point, at)) return TRUE;
  // The second corner comes from the click itself, not from the last mouse move, so a click
  // without a preceding move still selects at its own position.
  if (m_selection != nullptr)
    m_selection->SelectByWindow(m_band->firstCorner.x, m_band->firstCorner.y, at.x, at.y,
                                (flags & MK_CONTROL) != 0, (flags & MK_SHIFT) != 0);
  if (auto* document = dynamic_cast<KvDocArx*>(GetDocument())) document->RedrawView();
  SetFinished();
  return TRUE;
}

BOOL IntelliSelectMessageCommand::OnViewLButtonUp(UINT, POINT) { return FALSE; }

void IntelliSelectMessageCommand::OnEndCommand(bool forced) {
  TempDynDisplayMessageCommand::OnEndCommand(forced);
  if (ShownEntity() != nullptr) HideEntity();
  auto* document = dynamic_cast<KvDocArx*>(GetDocument());
  // A null document counts as hurried, which lets the later uses dereference it without a null
  // check of their own; keep that test first.
  const bool hurried = document == nullptr || document->IsFastExit();
  if (!hurried && !forced && document->GetDatabase() != nullptr)
    document->GetDatabase()->imp()->SysVar().SetSysVar(kInputStatus, m_savedInputStatus, true);
  m_cursor.reset();
  if (!hurried) document->GetCmdRunObject()->RestoreCmdStatus();
}
