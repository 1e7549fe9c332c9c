/*
 * Runs the display commands, each of which first resolves the active document to its control and
 * ends without a message when either is missing. The display state is kept behind
 * KvDrawServices::ControlDisplay() and addressed by control, so nothing is stored here: the
 * quality and line-weight switches read the present state, write its opposite back and report the
 * new one on the command line.
 */
#include "drawcore/commands/KvDrawDisplayCommands.h"

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/global/KvRegenExtents.h"
#include "drawcore/commands/KvDocumentControl.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/core/KvDrawServices.h"
#include "kernel/desktop/KvLanguage.h"
#include "platform/ui/CColorDialog.h"
#include "platform/ui/CWnd.h"

namespace {

// The full-screen mode that toggles.
constexpr int kToggle = 2;

// The active document and its control; false without either.
bool ActiveControl(KvDocArx*& document, COcxDlg*& control) {
  document = Kv::ActiveArxDoc();
  // The document stays set when it has no control, so callers must go by the result and not by the
  // document pointer.
  control = document != nullptr ? KvDocumentControl::ControlOf(document) : nullptr;
  return control != nullptr;
}

}  // namespace

namespace KvDrawDisplayCommands {

void ViewColor() {
  KvDocArx* document = nullptr;
  COcxDlg* control = nullptr;
  if (!ActiveControl(document, control)) return;
  CColorDialog dialog(0, 0, CWnd::FromHandlePermanent(KvDrawCommand::ActiveControlWindow()));
  if (dialog.DoModal() != IDOK) return;
  KvControlDisplay& display = KvDrawServices::ControlDisplay();
  display.SetViewColor(control, dialog.GetColor());
  // Runs after the colour is set, so that the regeneration already finds the new background; the
  // aerial view is refreshed last.
  Kv::Regen(nullptr, QyDbObjectId());
  display.RefreshAerialView(control);
}

void DrawMode() {
  KvDocArx* document = nullptr;
  COcxDlg* control = nullptr;
  if (!ActiveControl(document, control)) return;
  KvControlDisplay& display = KvDrawServices::ControlDisplay();
  const bool on = !display.IsHighQualityDraw(control);
  display.SetHighQualityDraw(control, on);
  if (!on) {
    document->GetCmdFace()->AcutPrintfNoFormat(
        Kv::GetLanguageString("ID_ARX_DRAWMODE2", L"\n 切换到快速绘图模式"));
    return;
  }
  document->GetCmdFace()->AcutPrintfNoFormat(
      Kv::GetLanguageString("ID_ARX_DRAWMODE1", L"\n 切换到高质量绘图模式"));
  Kv::Regen(nullptr, QyDbObjectId());
}

void ShowLineWeight() {
  KvDocArx* document = nullptr;
  COcxDlg* control = nullptr;
  if (!ActiveControl(document, control)) return;
  KvControlDisplay& display = KvDrawServices::ControlDisplay();
  // Neither direction calls Regen here, unlike switching high quality on in DrawMode.
  const bool on = !display.IsShowLineWeight(control);
  display.SetShowLineWeight(control, on);
  document->GetCmdFace()->AcutPrintfNoFormat(on ? L"\n 切换到显示线重状态"
                                                : L"\n 切换到不显示线重状态");
}

void FullScreen() {
  KvDocArx* document = nullptr;
  COcxDlg* control = nullptr;
  // The toggle mode leaves the direction to SetFullScreen, so no state is read beforehand and none
  // is reported.
  if (ActiveControl(document, control))
    KvDrawServices::ControlDisplay().SetFullScreen(control, kToggle);
}

void ToolbarOption() {
  KvDocArx* document = nullptr;
  COcxDlg* control = nullptr;
  if (ActiveControl(document, control)) KvDrawServices::ControlDisplay().CustomizeToolbars(control);
}

}  // namespace KvDrawDisplayCommands
