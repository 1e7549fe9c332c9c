/*
 * Keeps the one annotation scale of the process, reads it from the profile and runs the
 * calibration command. The command measures two picked points and hands the distance to the
 * dialog, which sets the new scale itself.
 */
#include "plugins/annotate/AnnotationScale.h"

#include <cmath>
#include <cwchar>
#include <string>

#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/prompt/KplDbgUiPrPoint.h"
#include "platform/win/Profile.h"
#include "plugins/annotate/AnnoSelectScale.h"
#include "plugins/annotate/AnnotateResources.h"
#include "plugins/annotate/KvCADScaleDimensionWorldDraw.h"

namespace annotate {
namespace {

double& Scale() {
  static double scale = 1.0;
  return scale;
}

}  // namespace

double CurrentAnnotationScale() { return Scale(); }

void SetCurrentAnnotationScale(double scale) { Scale() = scale; }

// Trailing text is ignored, so "12abc" gives 12 and "abc" gives 0. Words such as "inf" and "nan"
// are accepted by wcstod, which is why callers test the result for being finite.
double DecimalValue(const CString& text) {
  const std::wstring value(text.GetString());
  wchar_t* end = nullptr;
  const double number = std::wcstod(value.c_str(), &end);
  return end == value.c_str() ? 0.0 : number;
}

void ReadAnnotationScale() {
  const double stored =
      DecimalValue(CString(WinGetProfileString(kScaleSection, kScaleKey, L"1").c_str()));
  SetCurrentAnnotationScale(std::isfinite(stored) && stored > 0 ? stored : 1.0);
}

void SetScaleCommand() {
  Kv::qyutPrintf(_T("\n 当前比例:%f"), CurrentAnnotationScale());
  KplDbgUiPrPoint first(_T("选择第一个点"));
  // Leaving either pick without a point ends the command with the scale unchanged.
  if (first.go() != KplDbgUiPrBase::kValue) return;
  const QyGePoint3d start = KplDbgUtils::ucsToWcs(first.value(), nullptr);
  // Must outlive second.go(), which draws through the pointer it is given.
  KvCADScaleDimensionWorldDraw preview(start);
  KplDbgUiPrPoint second(_T("选择第二个点"));
  second.setUserDraw(&preview);
  if (second.go() != KplDbgUiPrBase::kValue) return;
  const double measured = start.distanceTo(KplDbgUtils::ucsToWcs(second.value(), nullptr));
  QyApDocManager* manager = Kv::qyDocManager();
  if (manager != nullptr) manager->pushResourceHandle(AnnotateResources());
  {
    // The inner scope destroys the dialog before the resource handle is popped.
    AnnoSelectScale dialog(KvDraw::GetKvDrawWnd(nullptr));
    dialog.setMeasuredDistance(measured);
    (void)dialog.DoModal();
  }
  if (manager != nullptr) manager->popResourceHandle();
}

}  // namespace annotate
