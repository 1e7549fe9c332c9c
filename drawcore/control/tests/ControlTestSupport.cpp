/*
 * Gives each case a started drawing system with a private profile and a visible host window, and
 * takes it all down in reverse. The profile path is set before the system starts and cleared only
 * after it has shut down, just before the folder goes.
 */
#include "drawcore/control/tests/ControlTestSupport.h"

#include <filesystem>
#include <vector>

#include "base/core/KvBaseDll.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/core/KvKernel.h"
#include "platform/testing/PythonCheck.h"
#include "platform/win/Profile.h"

void ControlTest::SetUp() {
  folder = std::make_unique<kvtest::TempFolder>("kvcontrol");
  ASSERT_FALSE(folder->Path().empty());
  WinSetProfilePath(folder->File("profile.ini"));
  ASSERT_TRUE(KvDraw::InitKvDraw());
  ASSERT_TRUE(host.CreateEx(0, _T("KvHost"), nullptr, WS_VISIBLE, RECT{0, 0, 1000, 800},
                            static_cast<CWnd*>(nullptr), 0));
}

void ControlTest::TearDown() {
  std::vector<COcxDlg*> live;
  KvDraw::getAllKvDraw(live);
  // The live controls are collected into a list of their own first, so freeing one does not
  // disturb the walk.
  for (COcxDlg* control : live) KvDraw::FreeKvDrawMem(control);
  Kv::SetActiveDoc(nullptr);
  // Every case ends with the system shut down, as a host's process does.
  KvDraw::UnInitKvDraw();
  host.DestroyWindow();
  WinSetProfilePath("");
  folder.reset();
}

COcxDlg* ControlTest::Make(const RECT& rect) {
  return static_cast<COcxDlg*>(KvDraw::DoInner2(&rect, &host, L""));
}

bool ControlTest::HaveModule(const char* name) {
  return std::filesystem::exists(std::string(CStringA(Kv::GetDllPath()).GetString()) + "/" + name +
                                 ".so");
}

bool ControlTest::HaveDwgModule() { return HaveModule("dwgbridge52(202105)(2017)x64"); }

std::string ControlTest::MissingForDrawings() {
  // The first missing requirement is the one reported, and an empty string means that both are
  // there.
  if (!kvtest::HaveEzdxf()) return "python3-ezdxf is missing";
  if (!HaveDwgModule()) return "the DWG module is not built";
  return std::string();
}
