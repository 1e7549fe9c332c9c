/*
 * Brings the program up inside the test process and takes it down again after each test. A test
 * opens a view, takes its control and sends commands to it. Messages wait in the thread's queue
 * until Pump dispatches them, so NewView and Run pump before they hand back their result. Drawings
 * come from a Python script run in the test's folder.
 */
#include "cadshell/tests/CommandTestSupport.h"

#include <cstdlib>
#include <filesystem>

#include "base/core/KvBaseDll.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadshell/CKvCADView.h"
#include "cadshell/KvCADCommandPeers.h"
#include "cadshell/KvCADCommands.h"
#include "cadshell/KvCADTest.h"
#include "cadshell/cloud/KvCADUpdata.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/core/KvKernel.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Profile.h"
#include "platform/win/WinPath.h"

LRESULT PostedCommandsFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    commands.push_back(static_cast<UINT>(wParam & 0xFFFF));
    return 0;
  }
  return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

void ShellCommandTest::SetUp() {
  UiResetThreadQueue();
  folder = std::make_unique<kvtest::TempFolder>("kvshellcmd");
  ASSERT_FALSE(folder->Path().empty());
  // The profile path is set before the application and the drawing system exist, so neither starts
  // on another profile.
  WinSetProfilePath(folder->File("profile.ini"));
  app = std::make_unique<CKvCADApp>();
  ASSERT_TRUE(KvDraw::InitKvDraw());
  ASSERT_TRUE(frame.LoadFrame(_T("Main"), RECT{0, 0, 900, 700}));
  app->m_pMainWnd = &frame;
  app->AddDocTemplate(new CMultiDocTemplate(
      128, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CKvCADView)));
  KvCADCommands::Register();
}

// Undoes SetUp from the inside out: documents close before the controls left over are freed, the
// active document is cleared before the drawing system ends, and the folder goes last, once the
// profile no longer points into it.
void ShellCommandTest::TearDown() {
  Pump();
  app->CloseAllDocuments(TRUE);
  std::vector<COcxDlg*> live;
  KvDraw::getAllKvDraw(live);
  for (COcxDlg* control : live) KvDraw::FreeKvDrawMem(control);
  Kv::SetActiveDoc(nullptr);
  KvDraw::UnInitKvDraw();
  KvCADTest::DeleteInstance();
  KvCADUpdata::DeleteInstance();
  frame.DestroyWindow();
  app->m_pMainWnd = nullptr;
  app.reset();
  UiResetThreadQueue();
  WinSetProfilePath("");
  folder.reset();
}

CKvCADView* ShellCommandTest::NewView() {
  CDocument* document = app->OpenDocumentFile(nullptr);
  if (document == nullptr || document->UiViews().empty()) return nullptr;
  auto* view = dynamic_cast<CKvCADView*>(document->UiViews().front());
  Pump();
  return view;
}

COcxDlg* ShellCommandTest::ControlOf(const CKvCADView* view) {
  return KvCADCommandPeers::ViewControl(view);
}

// The result is what the send returned, taken before the pump; a failure while the command runs
// later does not show in it.
bool ShellCommandTest::Run(COcxDlg* control, const wchar_t* command, resbuf* arguments) {
  const bool sent =
      KvDraw::SendStringToExecute(control, command, true, false, false, arguments, false, false);
  Pump();
  return sent;
}

// The view travels as a plain integer, so it must still exist when the command reads the list.
resbuf* ShellCommandTest::ReadArguments(const CString& file, const void* view) {
  return Kv::qyutBuildList(5005, file.GetString(), -8000, reinterpret_cast<intptr_t>(view), 5000);
}

void ShellCommandTest::Pump() {
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
}

CString ShellCommandTest::Path(const std::string& name) const {
  return CString(WinWidePath(folder->File(name)).c_str());
}

std::string ShellCommandTest::MissingForDrawings() {
  if (!kvtest::HaveEzdxf()) return "python3-ezdxf is missing";
  const std::string module =
      std::string(CStringA(Kv::GetDllPath()).GetString()) + "/dwgbridge52(202105)(2017)x64.so";
  if (!std::filesystem::exists(module)) return "the DWG module is not built";
  return std::string();
}

// For "plan.dxf" the script is written as plan.dxf.py and saves to plan.dxf beside it. The lines
// stand at the script's top level, so they must not be indented; a nonzero exit status gives an
// empty path.
CString ShellCommandTest::Drawing(const std::string& name, const std::string& lines) {
  const std::string script = folder->Write(
      name + ".py", "import sys, ezdxf\ndoc = ezdxf.new('R2010')\nmsp = doc.modelspace()\n" +
                        lines + "\ndoc.saveas(sys.argv[1])\n");
  const std::string target = folder->File(name);
  const std::string command = "/usr/bin/python3 '" + script + "' '" + target + "'";
  if (std::system(command.c_str()) != 0) return CString();
  return Path(name);
}
