// The control windows of the static face: their creation and their release.
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDlgObjectAlloc.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/KvDrawControlHost.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawStart.h"
#include "drawcore/ui/CKvMenuBarManager.h"
#include "drawcore/ui/CToolBarManager.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Module.h"

namespace {

const wchar_t kNotStartedText[] =
    L"创建失败，需要在程序启动时调用KvDraw::InitKvDraw初始化，退出是调用KvDraw::UnInitKvDraw释放"
    L"内存...";

COcxDlg* CreateOcxWindow(CWnd* parent, const RECT& rect, const wchar_t* toolbarFiles) {
  if (!KvDrawStart::IsStarted()) {
    MessageBoxW(nullptr, kNotStartedText, nullptr, MB_OK);
    return nullptr;
  }
  CKvDrawLocalResource resources;
  auto* control = new COcxDlg();
  COcxDlgObjectAlloc::Get().Append(control);
  control->ToolBarManager()->SetToolBarFiles(toolbarFiles);
  control->MenuBarManager()->SetMenuFile(CString());
  if (!control->CreateInParent(parent, 0, rect)) {
    COcxDlgObjectAlloc::Get().Remove(control);
    return nullptr;
  }
  control->MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
  control->ShowWindow(SW_SHOW);
  return control;
}

}  // namespace

void* KvDraw::DoInner2(const RECT* rect, CWnd* parent, const wchar_t* toolbarFiles) {
  // A control needs a place: without a rectangle none is made.
  if (rect == nullptr) return nullptr;
  const RECT place = *rect;
  return CreateOcxWindow(parent, place, toolbarFiles);
}

int KvDraw::FreeKvDrawMem(COcxDlg* control) {
  if (control == nullptr) return 0;
  // A control that is not live belongs to whoever made it.
  if (!COcxDlgObjectAlloc::Get().Contains(control)) return 0;
  KvDrawControlHost::HandOverCurrent(control);
  if (control->GetDocument()->IsFastExit()) return 1;
  KvDrawControlHost::Release(control);
  return 1;
}
