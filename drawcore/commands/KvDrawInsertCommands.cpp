#include "drawcore/commands/KvDrawInsertCommands.h"

#include <string>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvGlobalGeometry.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/commands/CDrawTextDialog.h"
#include "drawcore/commands/CInsertBlockOpt.h"
#include "drawcore/commands/KvDocumentControl.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawServices.h"
#include "drawcore/prompt/KplDbgUiPrDistDef.h"
#include "kernel/desktop/KvLanguage.h"
#include "platform/ui/CWinApp.h"
#include "platform/win/Crt.h"
#include "platform/win/Profile.h"

namespace {

// The input result of a point that came.
constexpr int kPointCame = 5100;
// The height prompt refuses zero and negative heights.
constexpr int kPositiveDistance = 3;
constexpr const wchar_t* kDefaultHeight = L"5";

// The last height entered; the default one without a profile (no application object).
double LastTextHeight() {
  if (AfxGetApp() == nullptr) return _wtof(kDefaultHeight);
  return _wtof(
      WinGetProfileString(KvDrawInsert::kTextSection, KvDrawInsert::kTextHeightKey, kDefaultHeight)
          .c_str());
}

void RememberTextHeight(double height) {
  if (AfxGetApp() == nullptr) return;
  CString text;
  text.Format(_T("%f"), height);
  WinWriteProfileString(KvDrawInsert::kTextSection, KvDrawInsert::kTextHeightKey, text.GetString());
}

// The obliquing angle of the drawing's current text style; false when the style does not open.
bool CurrentStyleOblique(QyDbDatabase* database, double& oblique) {
  if (database == nullptr) return false;
  QyDbTextStyleTableRecord* style = nullptr;
  if (Kv::OpenObjectAs(database->textstyle(), QyDb::kForRead, false, style) != Qycore::eOk)
    return false;
  oblique = style->obliquingAngle();
  style->close();
  return true;
}

CWnd* ActiveControl() {
  const HWND window = KvDrawCommand::ActiveControlWindow();
  return window != nullptr ? CWnd::FromHandlePermanent(window) : nullptr;
}

}  // namespace

namespace KvDrawInsert {

void DrawText() {
  double point[3] = {0, 0, 0};
  if (Kv::qyedGetPoint(nullptr, Kv::GetLanguageString("ID_TEXT_START", L"\n指定文字的起点:"), point,
                       nullptr, false) != kPointCame)
    return;
  KplDbgUtils::ucsToWcs(point, nullptr);
  const QyGePoint3d start(point[0], point[1], point[2]);
  const CString prompt = Kv::GetLanguageString("ID_HIGHT_LENGTH", L"\n指定高度:");
  KplDbgUiPrDistDef heightPrompt(prompt.GetString(), _T(""), kPositiveDistance, LastTextHeight());
  if (heightPrompt.go() != KplDbgUiPrBase::kValue) return;
  const double height = heightPrompt.value();
  RememberTextHeight(height);

  CString text, angle;
  {
    const CKvDrawLocalResource resources;
    CDrawTextDialog dialog(ActiveControl());
    dialog.m_angle = _T("0.0");
    if (dialog.DoModal() != IDOK) return;
    text = dialog.m_text;
    angle = dialog.m_angle;
  }
  const double rotation = _wtof(angle.GetString()) * KvBase::kPI / 180;
  auto* entity = new QyDbText(start, text.GetString(), QyDbObjectId(), height, rotation);
  QyDbDatabase* database = Kv::qydbCurDwg();
  double oblique = 0.0;
  if (CurrentStyleOblique(database, oblique)) entity->setOblique(oblique);
  if (KplDbgUtils::addToCurrentSpaceAndClose(entity, database) != Qycore::eOk) delete entity;
}

void InsertBlock() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  CInsertBlockOpt().InsertBlock(KvDocumentControl::ControlOf(document));
}

void InsertImage() { KvDrawServices::ImageInsertion().InsertImageCommand(); }

}  // namespace KvDrawInsert
