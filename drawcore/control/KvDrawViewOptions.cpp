// The host's options of a control's view and display, and the process-wide switches it sets.
#include <cmath>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/global/KvDraftingSettings.h"
#include "cadapi/global/KvInitArx.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/desktop/KvAnimationStatus.h"
#include "kernel/desktop/KvBridgeServices.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "kernel/display/KvDisplay.h"

namespace {

constexpr int kPolarTrackingBit = 8;

KvDabebaseSystemVariable* VariablesOf(COcxDlg* control) {
  QyDbDatabase* database = control->GetDocument()->DataBase();
  return database != nullptr ? &database->imp()->SysVar() : nullptr;
}

// The given control, else the control of the kernel's active document; null when neither.
COcxDlg* OrActive(COcxDlg* control) {
  if (control != nullptr) return control;
  auto* document = dynamic_cast<COcxDoc*>(Kv::ActiveArxDoc());
  return document != nullptr ? document->GetOcxDlg() : nullptr;
}

}  // namespace

double KvDraw::SetShowWeightScale(COcxDlg* control, double scale) {
  if (control == nullptr) {
    const double previous = Kv::GetLineWeightDisplayScale();
    Kv::SetLineWeightDisplayScale(scale);
    return previous;
  }
  COcxDoc* document = control->GetDocument();
  document->SetLineWeightDisplay(document->IsLineWeightShown(), scale);
  if (KvDabebaseSystemVariable* variables = VariablesOf(control))
    variables->SetSysVar(_T("LWSCALE"), scale);
  if (void* display = document->DisplayHandle()) {
    KvDisplay::SetShowWidthScale(display, scale);
    UpdateDisplay(control);
    return KvDisplay::GetShowWidthScale(display);
  }
  return scale;
}

double KvDraw::GetShowWeightScale(COcxDlg* control) {
  if (control == nullptr) return Kv::GetLineWeightDisplayScale();
  if (void* display = control->GetDocument()->DisplayHandle())
    return KvDisplay::GetShowWidthScale(display);
  return control->GetDocument()->LineWeightScale();
}

void KvDraw::SetGridMode(COcxDlg* control, bool on) {
  if (control == nullptr) return;
  if (KvDabebaseSystemVariable* variables = VariablesOf(control))
    variables->SetSysVar(_T("GRIDMODE"), on ? 1 : 0);
  Kv::SetGridMode(on);
  control->GetDocument()->Grid().Update();
}

void KvDraw::SetPoloarTrace(COcxDlg* control, bool on) {
  if (control == nullptr) return;
  KvDabebaseSystemVariable* variables = VariablesOf(control);
  int bits = 0;
  if (variables != nullptr) variables->GetSysVar(_T("AUTOSNAP"), bits);
  bits = on ? (bits | kPolarTrackingBit) : (bits & ~kPolarTrackingBit);
  if (variables != nullptr) variables->SetSysVar(_T("AUTOSNAP"), bits);
  Kv::SetAutoOsnap(bits);
}

int KvDraw::SetDrawExGripFrame(COcxDlg* control, int on) {
  bool& fallback = KvDrawData::Get().drawExGripFrame;
  if (control == nullptr) {
    const bool previous = fallback;
    fallback = on != 0;
    return previous ? 1 : 0;
  }
  std::optional<bool>& own = control->GetDocument()->Host().drawExGripFrame;
  const bool previous = own.value_or(fallback);
  own = on != 0;
  return previous ? 1 : 0;
}

void KvDraw::SetGripColor(uint32_t colour) { KvDrawData::Get().gripColor = colour; }

void KvDraw::SetExGripColor(uint32_t colour) { KvDrawData::Get().exGripColor = colour; }

void KvDraw::SetSelectColor(uint32_t colour) { Kv::SetSelectColor(colour); }

void KvDraw::setGripWidth(int size) { Kv::SetGripRectWdith(size); }

int KvDraw::SetDisplayPrecision(int density) {
  const double previous = Kv::GetArcDisplayDensity();
  Kv::SetArcDisplayDensity(density);
  return static_cast<int>(previous);
}

bool KvDraw::SetTranslateKeyMessage(COcxDlg* control, bool on) {
  control = OrActive(control);
  if (control == nullptr) return true;
  bool& flag = control->GetDocument()->Host().translateKeyMessages;
  const bool previous = flag;
  flag = on;
  return previous;
}

void KvDraw::SetDisableEditText(COcxDlg* control, bool on) {
  if ((control = OrActive(control)) != nullptr) control->GetDocument()->Host().disableEditText = on;
}

bool KvDraw::IsDisableEditText(COcxDlg* control) {
  control = OrActive(control);
  return control != nullptr && control->GetDocument()->Host().disableEditText;
}

double KvDraw::SetPrintLineWidthScale(double scale) {
  const double previous = Kv::GetPrintLineWidthScale();
  Kv::SetPrintLineWidthScale(scale);
  return previous;
}

bool KvDraw::SetBlackAndWhitePrint(bool on) {
  const bool previous = Kv::IsUseBlackAndWhitePrint();
  Kv::SetIsUseBlackAndWhitePrint(on);
  return previous;
}

bool KvDraw::IsFullScreen(COcxDlg* control) {
  control = OrActive(control);
  return control != nullptr && control->IsFullScreen();
}

void KvDraw::FullScreen(COcxDlg* control, int mode) {
  if ((control = OrActive(control)) != nullptr) control->SetFullScreen(mode);
}

void KvDraw::UseNewLineTypeAlgorithm(bool on) { Kv::SetUseNewLineTypeAlgorithm(on); }

void KvDraw::SetMouseRButtonEnter(bool on) { Kv::SetMouseRButtonEnter(on); }

void KvDraw::SetDownLoadServerFont(bool on) { Kv::SetDownLoadServerFont(on); }

void KvDraw::setInternationalEdition(bool on) { Kv::SetInternationalEdition(on); }

void KvDraw::SetProcessTzServer(const CString& address) { Kv::SetProcessTzServer(address); }

void KvDraw::SetDownloadTzServer(const CString& address) { Kv::SetDownloadTzServer(address); }

void KvDraw::IintAnimation() {
  KvAnimationStatus::Instance()->SetAnimation(false);
  KvAnimationStatus::Instance()->SetDrawFrame(false);
}

void KvDraw::SetIsUnlimitScale(bool on) { Kv::SetIsUnlimitScale(on); }

void KvDraw::SetIsMoveAttribText(bool on) { Kv::SetIsMoveAttribText(on); }

bool KvDraw::IsMoveAttribText() { return Kv::IsMoveAttribText(); }

void KvDraw::SetUseNewTeigha(bool on) { Kv::SetUseNewTeigha(on); }

void KvDraw::SetIsCorrectImageSize(bool on) { Kv::SetIsCorrectImageSize(on); }
