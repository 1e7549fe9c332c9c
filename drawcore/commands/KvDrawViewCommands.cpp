#include "drawcore/commands/KvDrawViewCommands.h"

#include <cmath>

#include "base/core/KvNumeric.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KplDbgDisableOrtho.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/IntelliSelect.h"
#include "drawcore/commands/IntelliSelectMessageCommand.h"
#include "drawcore/commands/IntelliSelectNewJig.h"
#include "drawcore/commands/KvDocumentControl.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/commands/KvDrawWindowZoom.h"
#include "drawcore/commands/KvDrawZoomR.h"
#include "drawcore/commands/KvPanToolMsgCyc.h"
#include "drawcore/commands/TempPanToolMessageCommand.h"
#include "drawcore/core/KvDrawServices.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "kernel/desktop/KvLanguage.h"
#include "kernel/display/KvDisplay.h"

namespace {

// The input results: a value, and empty input.
constexpr int kNormal = 5100;
constexpr int kNone = 5000;
// The view kind a pan keeps while it runs among the previous views.
constexpr int kPanViewKind = 2;
// The input aids a selection rectangle goes without: object snap, ortho, polar tracking, dynamic
// trace and grid snap.
constexpr int32_t kInputAids = 118;
// A twist this close to a full turn is none.
constexpr double kFullTurnTolerance = 0.0001;

void Print(KvDocArx* document, const char* key, const wchar_t* text) {
  document->GetCmdFace()->AcutPrintfNoFormat(Kv::GetLanguageString(key, text));
}

// Inside a running command with the kernel's temporary message cycles on, a view tool runs as a
// nested cycle; otherwise it is a temporary view command.
bool Nested(const KvDocArx* document) {
  return Kv::IsUseTmpMessageCycle() && document->IsRunningCommand();
}

// Undo and redo leave temporary pictures that show what no longer is.
void DropTemporaryPictures(KvDocArx* document) {
  if (void* display = document->DisplayHandle()) KvDisplay::InvalidateTempObjectBufer(display);
}

KvUndo* UndoOf(KvDocArx* document) {
  QyDbDatabase* database = document->DataBase();
  return database != nullptr ? database->imp()->UndoController() : nullptr;
}

}  // namespace

namespace KvDrawViewCommands {

void Pan() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  if (Nested(document)) {
    Print(document, "ID_ARX_ZoomR", L"按 Esc 或 Enter 键退出，或单击右键显示快捷菜单\n");
    KvPanToolMsgCyc cycle(document);
    CPushDisplayDataForQyDbAbstractViewTableRecord previous(
        document, document->GetAcitveViewportId(), kPanViewKind, true);
    Kv::MessageCycleManager()->DoMessageCycle(&cycle);
    return;
  }
  CTempMessageCommand* command = new TempPanToolMessageCommand();
  // The manager owns the tool once it takes it; one it could not take is freed here.
  if (!KvDrawCommand::RunTempCommand(document, command)) {
    delete command;
    return;
  }
  Print(document, "ID_ARX_ESCEXIT", L"按 Esc 退出，或单击右键显示快捷菜单\n");
}

void Zoom() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  CString prompt;
  prompt.Format(L"\n%s<%s>:",
                Kv::GetLanguageString("ID_ARX_ZOOM1", L"[范围(E)/窗口(W)]").GetString(),
                Kv::GetLanguageString("ID_ARX_ZOOM2", L"实时").GetString());
  Kv::qyedInitGet(0, L"E W", 0);
  TCHAR keyword[512] = {};
  const int result = Kv::qyedGetKword(prompt.GetString(), keyword);
  if (result == kNone) {
    KvDrawCommands::ZoomR();
    return;
  }
  if (result != kNormal) return;
  const CString chosen(keyword);
  if (chosen.CompareNoCase(L"E") == 0)
    ZoomExtents();
  else if (chosen.CompareNoCase(L"W") == 0)
    KvDrawCommands::WindowZoom();
}

void ZoomPrevious() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  QyDbAbstractViewTableRecordImp::PrvView(document->GetAcitveViewportId());
}

void ZoomExtents() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  Kv::ZoomE(document->QyApDoc());
}

void Regen() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  Kv::Regen(nullptr, QyDbObjectId());
  KvDrawServices::ControlDisplay().RefreshAerialView(KvDocumentControl::ControlOf(document));
}

void TurnView45() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  if (!document->IsModelSpace()) {
    document->GetCmdFace()->AcutPrintfNoFormat(L"\n 视图的旋转命令只能在模形空间中使用");
    return;
  }
  QyDbObjectPointer<QyDbAbstractViewTableRecord> view(document->GetAcitveViewportId(),
                                                      QyDb::kForWrite);
  if (view.openStatus() != Qycore::eOk) return;
  constexpr double kFullTurn = 2 * KvBase::kPI;
  double twist = view->viewTwist() + KvBase::kPI / 4;
  if (twist > kFullTurn) twist = std::fmod(twist, kFullTurn);
  if (std::fabs(twist - kFullTurn) <= kFullTurnTolerance) twist = 0.0;
  view->setViewTwist(twist);
}

void Undo() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  if (KvUndo* undo = UndoOf(document)) undo->UndoCmd(false);
  DropTemporaryPictures(document);
}

void Redo() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  if (KvUndo* undo = UndoOf(document)) undo->RedoCmd();
  DropTemporaryPictures(document);
}

void IntelliSel() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr || IntelliSelect::OfDocument(document) == nullptr) return;
  QyEdImpJigStatusBitTmpSet withoutAids(KvServices::ActiveDocument().workingDatabase(), kInputAids);
  if (Nested(document)) {
    // The band lies in the view's twist: without the view's record there is nothing to drag.
    {
      QyDbObjectPointer<QyDbAbstractViewTableRecord> view(document->GetAcitveViewportId(),
                                                          QyDb::kForRead);
      if (view.openStatus() != Qycore::eOk) return;
    }
    Print(document, "ID_II_FISTPOINT", L"\n 指定对角点:");
    IntelliSelectNewJig::Run(document);
    return;
  }
  if (!IntelliSelectMessageCommand::Start(document)) return;
  Print(document, "ID_II_FISTPOINT", L"\n 指定对角点:");
  // The rectangle, not the callback's return, gives the command line back.
  document->GetCmdRunObject()->SetIsAutoRestoreCmdStatus(false);
}

}  // namespace KvDrawViewCommands
