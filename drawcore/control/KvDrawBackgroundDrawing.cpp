// The static face's drawing behind a control's own.
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/network/CDesReadFileTmp.h"
#include "drawcore/network/CDownLoadToTempFile.h"
#include "drawcore/output/CKvDwgBackGround.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvSystemEventReactor.h"
#include "kernel/desktop/KvKernelOptions.h"

namespace {

bool IsAddress(const CString& path) {
  return path.Find(_T("http://")) >= 0 || path.Find(_T("https://")) >= 0 ||
         path.Find(_T("ftp://")) >= 0;
}

// The kernel's default background colour and gradient, put back when the call ends however it
// ends.
class KernelBackgroundDefaults {
 public:
  KernelBackgroundDefaults(COLORREF colour, COLORREF gradient, int mode)
      : m_colour(Kv::GetDefBkColor()), m_gradient(Kv::GetBkGradientColor(m_mode)) {
    Kv::SetDefBkColor(colour);
    Kv::SetBkGradientColor(gradient, mode);
  }
  ~KernelBackgroundDefaults() {
    Kv::SetDefBkColor(m_colour);
    Kv::SetBkGradientColor(m_gradient, m_mode);
  }
  KernelBackgroundDefaults(const KernelBackgroundDefaults&) = delete;
  KernelBackgroundDefaults& operator=(const KernelBackgroundDefaults&) = delete;

 private:
  int m_mode = 0;
  uint32_t m_colour;
  uint32_t m_gradient;
};

// A control's view changed size: the host of its background drawing follows it, so that the
// background view keeps the main view's size. Registered once, when the library loads.
class BackgroundViewSize : public KvSystemEventReactor {
 public:
  BackgroundViewSize() { Kv::SystemEventManager().RegisterReactor(this); }
  void KvViewOnSize(KvDocBase* doc, unsigned int, int, int) override {
    auto* document = dynamic_cast<COcxDoc*>(doc);
    COcxDlg* control = document != nullptr ? document->GetOcxDlg() : nullptr;
    if (control != nullptr && control->DwgBackground() != nullptr)
      control->DwgBackground()->FollowMainWindow();
  }
};

[[maybe_unused]] BackgroundViewSize& s_viewSizeAtLoad = []() -> auto& {
  static BackgroundViewSize reactor;
  return reactor;
}
();

}  // namespace

int KvDraw::OpenBackgroundFile(COcxDlg* control, const CString& path, unsigned long colour,
                               int fixedColour, int zoomExtents, int redraw) {
  if (control == nullptr || control->DwgBackground() == nullptr) return 0;
  CKvDwgBackGround* background = control->DwgBackground();
  int mode = 0;
  const COLORREF gradient = GetViewGradientColor(control, mode);
  const KernelBackgroundDefaults defaults(GetViewColor(control), gradient, mode);
  const CString plain = CDesReadFileTmp::DecryptFromHex(path);
  const COLORREF tint = static_cast<COLORREF>(colour);
  int result = 0;
  if (!IsAddress(plain) || !CKvDwgBackGround::IsDrawingType(plain)) {
    result = background->OpenFile(plain, tint, fixedColour, zoomExtents, redraw);
  } else {
    const CDownLoadToTempFile local(plain);
    const CString copy = local.Path();
    result = background->OpenFile(plain, tint, fixedColour, zoomExtents, redraw, &copy);
  }
  // The read gave the background its display anew: it takes the main view's background.
  if (COcxDlg* behind = background->BackgroundControl()) {
    SetViewColor(behind, GetViewColor(control), false);
    SetViewGradientColor(behind, gradient, mode, false);
  }
  return result;
}
