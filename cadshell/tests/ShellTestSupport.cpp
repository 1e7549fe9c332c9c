#include "cadshell/tests/ShellTestSupport.h"

#include <filesystem>

#include "base/core/KvBaseDll.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadshell/CChildFrame.h"
#include "cadshell/CKvCADDoc.h"
#include "cadshell/CKvCADView.h"
#include "cadshell/KvCADCommands.h"
#include "cadshell/KvCADTest.h"
#include "cadshell/cloud/KvCADSeverConfig.h"
#include "cadshell/cloud/KvCADUsersData.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/core/KvKernel.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"
#include "platform/win/Time.h"

std::string Utf8(const CString& text) { return WinWideToMultiByte(text.GetString(), CP_UTF8); }

CString Wide(const std::string& utf8) {
  return CString(WinMultiByteToWide(utf8.c_str(), CP_UTF8).c_str());
}

void ShellTest::SetUp() {
  WinTestClockSet(1000000);
  folder = std::make_unique<kvtest::TempFolder>("kvshell");
  ASSERT_FALSE(folder->Path().empty());
  WinSetProfilePath(folder->File("profile.ini"));
  CSystemEventReactor::ForgetAddressesHandedOver();
  // As in the program: the reactor is registered before the drawing system starts.
  reactor = std::make_unique<CSystemEventReactor>();
  KvDraw::RegistSystemEventReactor(reactor.get());
  app = std::make_unique<CKvCADApp>();
  ASSERT_TRUE(KvDraw::InitKvDraw());
  app->AddDocTemplate(new CMultiDocTemplate(130, RUNTIME_CLASS(CKvCADDoc),
                                            RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CKvCADView)));
  frame = std::make_unique<CXTPMDIFrameWnd>();
  ASSERT_TRUE(frame->LoadFrame(L"cadshell", RECT{0, 0, 1200, 800}));
  app->m_pMainWnd = frame.get();
  // As the main frame's creation does.
  KvCADCommands::Register();
}

void ShellTest::TearDown() {
  if (app != nullptr) app->CloseAllDocuments(TRUE);
  Pump(100);
  if (frame != nullptr) frame->DestroyWindow();
  if (app != nullptr) app->m_pMainWnd = nullptr;
  frame.reset();
  Kv::SetActiveDoc(nullptr);
  KvDraw::UnInitKvDraw();
  KvCADTest::DeleteInstance();
  KvCADUsersData::DeleteInstance();
  KvCADSeverConfig::DeleteInstance();
  app.reset();
  reactor.reset();
  UiResetThreadQueue();
  WinSetProfilePath("");
  folder.reset();
  WinTestClockReset();
}

void ShellTest::Pump(int ms) {
  for (int passed = 0; passed <= ms; passed += 50) {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    if (passed < ms) WinTestClockAdvance(50);
  }
}

CKvCADDoc* ShellTest::Open(const std::string& path) {
  CDocument* document = app->OpenDocumentFile(path.empty() ? nullptr : Wide(path).GetString());
  Pump(100);
  return dynamic_cast<CKvCADDoc*>(document);
}

CKvCADView* ShellTest::ViewOf(CKvCADDoc* document) {
  return document != nullptr ? document->DrawingView() : nullptr;
}

COcxDlg* ShellTest::ControlOf(CKvCADDoc* document) {
  return document != nullptr ? document->Control() : nullptr;
}

size_t ShellTest::Documents() const {
  return app->UiDocTemplates().empty() ? 0 : app->UiDocTemplates().front()->UiDocuments().size();
}

std::string ShellTest::Missing() {
  if (!kvtest::HaveEzdxf()) return "python3-ezdxf is missing";
  // The whole build makes the drawing-file modules beside the libraries; a build of this test
  // program alone may not.
  const std::string libraries = std::string(CStringA(Kv::GetDllPath()).GetString());
  for (const char* module : {"dwgbridge52(202105)(2017)x64", "fileio52(2017)x64"}) {
    if (!std::filesystem::exists(libraries + "/" + module + ".so"))
      return std::string("the module ") + module + " is not built";
  }
  return std::string();
}

std::string ShellTest::MakeDxf(const std::string& name, int lines) const {
  if (!Missing().empty()) return std::string();
  const std::string path = folder->File(name);
  const std::string script =
      folder->Write("make.py",
                    "import sys, ezdxf\n"
                    "d = ezdxf.new('R2010')\n"
                    "for i in range(int(sys.argv[2])):\n"
                    "    d.modelspace().add_line((i * 10, 0), (i * 10 + 5, 40))\n"
                    "d.saveas(sys.argv[1])\n"
                    "print('ok')\n");
  const std::string out = kvtest::CommandOutput("/usr/bin/python3 '" + script + "' '" + path +
                                                "' " + std::to_string(lines));
  return out.find("ok") != std::string::npos ? path : std::string();
}

int ShellTest::ModelSpaceEntities(COcxDlg* control) {
  if (control == nullptr || control->GetDocument() == nullptr) return -1;
  QyDbObjectPointer<QyDbBlockTableRecord> space(control->GetDocument()->GetDatabase()->modelSpace(),
                                                QyDb::kForRead);
  QyDbBlockTableRecordIterator* walk = nullptr;
  if (space.openStatus() != Qycore::eOk || space->newIterator(walk) != Qycore::eOk) return -1;
  int count = 0;
  for (walk->start(); !walk->done(); walk->step()) ++count;
  delete walk;
  return count;
}
