#include "drawcore/commands/tests/CommandsTestSupport.h"

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/KvUndoData.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvInitArx.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "platform/ui/InputInjector.h"
#include "platform/win/Profile.h"

QyDbDatabase* CommandsTest::WorkingDatabase::workingDatabase() {
  return m_doc != nullptr ? m_doc->DataBase() : nullptr;
}

void CommandsTest::SetUp() {
  folder = std::make_unique<kvtest::TempFolder>("kvcommands");
  ASSERT_FALSE(folder->Path().empty());
  WinSetProfilePath(folder->File("profile.ini"));
  installed = std::make_unique<KvScopedService<KvActiveDocument>>(&working);
  // The CAD API's start, then the kernel's word that the system is initialised, as the drawing
  // system's start-up gives it; the system is not shut down afterwards (a shut-down marks the
  // kernel as going for whatever runs after it in the process).
  Kv::InitArx(0, nullptr);
  Kv::SystemEventManager().FireSystemInitedEvent();
  ASSERT_TRUE(host.CreateEx(0, _T("KvHost"), nullptr, WS_VISIBLE, RECT{0, 0, 800, 600},
                            static_cast<CWnd*>(nullptr), 0));
  doc = new KvDocArx();
  ASSERT_EQ(doc->CreateView(RECT{0, 0, 800, 600}, &host, 1), 1);
  Kv::SetActiveDoc(doc);
  undo = doc->DataBase()->imp()->UndoController();
  ASSERT_NE(undo, nullptr);
  undo->SetRecordUndo(true);
}

void CommandsTest::TearDown() {
  Kv::SetActiveDoc(nullptr);
  delete doc;
  doc = nullptr;
  installed.reset();
  host.DestroyWindow();
  WinSetProfilePath("");
  folder.reset();
}

CString CommandsTest::Type(const std::wstring& text, int repeats) {
  CCmdFace* face = doc->GetCmdFace();
  face->ClearOutput();
  InputInjector input(doc->GetViewWindow(), face->GetWindow());
  input.Text(text).Enter();
  for (int i = 0; i < repeats; ++i) input.Enter();
  MSG msg{};
  while (input.ApplyNextStep()) {
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  return face->GetOutput();
}

std::vector<CString> CommandsTest::UndoBoundaries() const {
  std::vector<CString> names;
  for (const KvUndo::stuUdUnit* unit : undo->UndoData()->units())
    if (unit->kind == KvUndo::stuUdUnit::kBoundary) names.push_back(unit->name);
  return names;
}

std::vector<CString> CommandsTest::History() const {
  const std::list<CString>& history = doc->GetCmdRunObject()->History();
  return std::vector<CString>(history.begin(), history.end());
}
