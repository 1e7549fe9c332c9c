// Documents, views and child frames in the MDI frame through a template: opening, saving and
// closing, activation order, commands routed along the frame's path, accelerators, the recent
// files in the profile and the shell command line.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/testing/TempFolder.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CMDIFrameWnd.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"
#include "platform/win/WinPath.h"

namespace {

// Writes its path name into the file it saves to; a path with "readonly" in it fails.
class SavingDoc : public CDocument {
  // The run-time class made by this macro pair is what lets the document template create a
  // SavingDoc from RUNTIME_CLASS.
  DECLARE_DYNCREATE(SavingDoc)

 public:
  BOOL OnSaveDocument(LPCTSTR path) override {
    CString target(path);
    // Find gives an index or -1, so a match at index 0 counts too. Returning before the stream is
    // opened leaves the file and the saves count untouched.
    if (target.Find(_T("readonly")) >= 0) return FALSE;
    std::ofstream out(WinNativePath(path));
    out << "saved";
    ++saves;
    return out.good() ? TRUE : FALSE;
  }
  int saves = 0;
};
IMPLEMENT_DYNCREATE(SavingDoc, CDocument)

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UiResetThreadQueue();
    // Must come before LoadStdProfileSettings, so that the recent files are read from this test's
    // own folder.
    WinSetProfilePath(folder.File("profile.ini"));
    ASSERT_TRUE(frame.LoadFrame(_T("Main"), RECT{0, 0, 640, 480}));
    app.m_pMainWnd = &frame;
    // The test hands the template to the application and never deletes it.
    app.AddDocTemplate(new CMultiDocTemplate(128, RUNTIME_CLASS(SavingDoc),
                                             RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CView)));
    // Keeps at most three recent files; the recent files test opens four to push one out.
    app.LoadStdProfileSettings(3);
  }
  // Runs while folder still exists, so the profile path stops pointing into it before it is
  // destroyed.
  void TearDown() override { WinSetProfilePath(""); }

  // Writes the file on every call, even when a test wants just the path for a comparison. Tests of
  // a missing file use folder.File instead, which gives the path without this write.
  CString File(const std::string& name) {
    return CString(WinWidePath(folder.Write(name, "0\nSECTION\n0\nEOF\n")).c_str());
  }
  // A failed open gives nullptr here as well, since dynamic_cast passes a null pointer through.
  SavingDoc* Open(const std::string& name) {
    return dynamic_cast<SavingDoc*>(app.OpenDocumentFile(File(name).GetString()));
  }
  // The document must have at least one view, because front() on an empty list is undefined.
  static CMDIChildWnd* FrameOf(CDocument* document) {
    return document->UiViews().front()->GetParentFrame();
  }

  // Members are destroyed in reverse order, so the folder outlives the frame and the application
  // that use files in it.
  kvtest::TempFolder folder{"uiframe"};
  CWinApp app;
  CMDIFrameWnd frame;
};

TEST_F(FrameTest, OpensSavesAndTitlesDocumentsThroughTheTemplate) {
  SavingDoc* plan = Open("plan.dxf");
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->GetTitle(), CString(_T("plan.dxf")));
  CMDIChildWnd* child = FrameOf(plan);
  EXPECT_EQ(frame.MDIGetActive(), child);
  EXPECT_EQ(child->GetWindowText(), CString(_T("plan.dxf")));
  EXPECT_EQ(frame.GetActiveDocument(), plan);

  // The program marks a modified drawing in its title; the frame shows whatever title it sets.
  plan->SetModifiedFlag();
  plan->SetTitle(_T("plan.dxf*"));
  EXPECT_EQ(child->GetWindowText(), CString(_T("plan.dxf*")));
  // Saving goes through OnSaveDocument to the path the document was opened from. It clears the
  // modified flag and puts the plain file name back, which removes the star set above.
  EXPECT_TRUE(plan->DoFileSave());
  EXPECT_FALSE(plan->IsModified());
  EXPECT_EQ(plan->saves, 1);
  EXPECT_EQ(child->GetWindowText(), CString(_T("plan.dxf")));

  // The same path again brings its frame forward instead of a second document.
  SavingDoc* other = Open("other.dxf");
  // At this point other.dxf is in front, so the call has to return the same document and also
  // switch the active frame; the count stays at 2.
  EXPECT_EQ(Open("plan.dxf"), plan);
  EXPECT_EQ(frame.MDIGetActive(), child);
  EXPECT_EQ(frame.UiMDIChildren().size(), 2u);
  EXPECT_NE(other, nullptr);
}

TEST_F(FrameTest, FailedOpensAndSavesLeaveNothingBehind) {
  EXPECT_EQ(app.OpenDocumentFile(WinWidePath(folder.File("missing.dxf")).c_str()), nullptr);
  EXPECT_TRUE(frame.UiMDIChildren().empty());
  // The frame list and the template's document list are both checked, as a failed open could leave
  // an entry in either.
  EXPECT_TRUE(app.UiDocTemplates().front()->UiDocuments().empty());

  // Opening works, because the word in the name matters only to OnSaveDocument.
  SavingDoc* plan = Open("readonly.dxf");
  ASSERT_NE(plan, nullptr);
  plan->SetModifiedFlag();
  EXPECT_FALSE(plan->DoFileSave());
  // The flag must survive a failed save, or the unsaved change would pass for a saved one.
  EXPECT_TRUE(plan->IsModified());
  // A new document has no path to save under yet.
  auto* fresh = dynamic_cast<SavingDoc*>(app.OpenDocumentFile(nullptr));
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetTitle(), CString(_T("Untitled1")));
  EXPECT_FALSE(fresh->DoFileSave());
}

TEST_F(FrameTest, ClosingAModifiedDocumentAsksFirst) {
  struct Case {
    int answer;
    bool closed;
    int saves;
  };
  // Each pass opens the same path, so it has to end with nothing open; otherwise Open would return
  // the earlier document.
  for (Case c : {Case{IDCANCEL, false, 0}, Case{IDNO, true, 0}, Case{IDYES, true, 1}}) {
    SCOPED_TRACE(c.answer);
    SavingDoc* plan = Open("plan.dxf");
    ASSERT_NE(plan, nullptr);
    plan->SetModifiedFlag();
    // Must exist before WM_CLOSE is sent, since closing asks its question during that call. A new
    // script for each pass keeps the count of boxes at one.
    WinMessageBoxScript boxes;
    boxes.Answer(c.answer);
    FrameOf(plan)->SendMessage(WM_CLOSE);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Save changes to plan.dxf?");
    const auto& open = app.UiDocTemplates().front()->UiDocuments();
    EXPECT_EQ(open.empty(), c.closed);
    // After a close plan may point to a deleted document, so it is read only in the Cancel case.
    if (!c.closed) {
      EXPECT_EQ(plan->saves, c.saves);
      plan->SetModifiedFlag(FALSE);
      app.CloseAllDocuments(FALSE);
    }
    EXPECT_TRUE(frame.UiMDIChildren().empty());
  }
}

TEST_F(FrameTest, ChildrenAreActivatedInTurnAndTheLastActiveFollowsAClose) {
  SavingDoc* a = Open("a.dxf");
  SavingDoc* b = Open("b.dxf");
  SavingDoc* c = Open("c.dxf");
  ASSERT_TRUE(a && b && c);
  // The most recently activated frame comes first, so three opens in the order a, b, c give c, b,
  // a.
  std::vector<CMDIChildWnd*> expected{FrameOf(c), FrameOf(b), FrameOf(a)};
  EXPECT_EQ(frame.UiActivationOrder(), expected);
  EXPECT_TRUE(FrameOf(c)->IsWindowVisible());
  EXPECT_FALSE(FrameOf(a)->IsWindowVisible());

  FrameOf(a)->MDIActivate();
  EXPECT_EQ(frame.MDIGetActive(), FrameOf(a));
  EXPECT_FALSE(FrameOf(c)->IsWindowVisible());
  // Opening the document activated its view once and MDIActivate did so a second time.
  EXPECT_EQ(FrameOf(a)->GetActiveView()->m_activations, 2);
  // After a was activated the order is a, c, b, so the next child is c.
  frame.MDINext();
  EXPECT_EQ(frame.MDIGetActive(), FrameOf(c));

  CMDIChildWnd* cFrame = FrameOf(c);
  cFrame->SendMessage(WM_CLOSE);
  // The frame active before c was a, so a takes over, although b was opened later.
  EXPECT_EQ(frame.MDIGetActive(), FrameOf(a));
  EXPECT_TRUE(FrameOf(a)->IsWindowVisible());
  std::vector<CMDIChildWnd*> made{FrameOf(a), FrameOf(b)};
  EXPECT_EQ(frame.UiMDIChildren(), made);
}

// Each activation tells the child that stops being active, then the one that becomes active;
// the last child's close leaves nothing active.
TEST_F(FrameTest, ChildFramesHearTheirMenuActivationsInOrder) {
  // The defaulted comparison lets whole lists be compared, which checks the order and the number
  // of calls together.
  struct Heard {
    CMDIChildWnd* child;
    BOOL activate;
    CWnd* activated;
    bool operator==(const Heard&) const = default;
  };
  // Static because a member function of a local class cannot use the automatic variables of the
  // function around it. It keeps its contents between calls, hence the clear before use.
  static std::vector<Heard> heard;
  class MenuChild : public CMDIChildWnd {
   public:
    void OnUpdateFrameMenu(BOOL activate, CWnd* activated, CMenu* /*alternate*/) override {
      heard.push_back({this, activate, activated});
    }
  };
  heard.clear();
  auto* a = new MenuChild;
  auto* b = new MenuChild;
  ASSERT_TRUE(a->LoadFrame(&frame, nullptr, nullptr));
  ASSERT_TRUE(b->LoadFrame(&frame, nullptr, nullptr));
  a->MDIActivate();
  b->MDIActivate();
  // Activating the child that is already active reports nothing, so the list below has three
  // entries. LoadFrame reports nothing either, as the list is not cleared after it.
  b->MDIActivate();
  EXPECT_EQ(heard, (std::vector<Heard>{{a, TRUE, a}, {a, FALSE, b}, {b, TRUE, b}}));
  heard.clear();
  b->MDIDestroy();
  // When the active child is destroyed, just its successor hears of it; b gets no FALSE of its
  // own.
  EXPECT_EQ(heard, (std::vector<Heard>{{a, TRUE, a}}));
  heard.clear();
  a->MDIDestroy();
  // With no successor, the last child hears its own deactivation, with a null window as the one
  // activated.
  EXPECT_EQ(heard, (std::vector<Heard>{{a, FALSE, nullptr}}));
}

TEST_F(FrameTest, CommandsTakeTheRouteFromTheActiveViewToTheApplication) {
  SavingDoc* plan = Open("plan.dxf");
  ASSERT_NE(plan, nullptr);
  CMDIChildWnd* child = FrameOf(plan);
  CView* view = child->GetActiveView();
  std::vector<std::string> heard;
  // The returned handler copies the name, because the parameter is gone when a command arrives.
  auto record = [&heard](std::string who) { return [&heard, who](UINT) { heard.push_back(who); }; };
  // Each id is held by the named target and every one after it in the route.
  app.OnCommandRange(100, 105, record("app"));
  frame.OnCommandRange(100, 104, record("frame"));
  child->OnCommandRange(100, 103, record("child"));
  plan->OnCommandRange(100, 102, record("document"));
  view->OnCommandRange(100, 101, record("view"));
  // Seven ids are sent and six are heard, because nobody holds 106.
  for (UINT id = 100; id <= 106; ++id) frame.SendMessage(WM_COMMAND, id, 0);
  std::vector<std::string> expected{"view", "view", "document", "child", "frame", "app"};
  EXPECT_EQ(heard, expected);
  EXPECT_FALSE(frame.UiRouteCommand(106));

  view->OnUpdateCommandUIRange(101, 101, [](CCmdUI* ui) {
    ui->Enable(FALSE);
    ui->SetCheck(1);
  });
  struct Case {
    UINT id;
    bool enabled;
    int checked;
  };
  // 101 takes its state from the update handler. 104 has none, but the frame handles the command,
  // so it is enabled; 106 has no handler at all and is disabled.
  for (Case c : {Case{101, false, 1}, Case{104, true, 0}, Case{106, false, 0}}) {
    UiCmdUIState state(c.id);
    frame.UiUpdateCmdUI(&state);
    EXPECT_EQ(state.enabled, c.enabled) << c.id;
    EXPECT_EQ(state.checked, c.checked) << c.id;
  }
}

TEST_F(FrameTest, AcceleratorKeysBecomeCommandsOfTheActiveView) {
  SavingDoc* plan = Open("plan.dxf");
  ASSERT_NE(plan, nullptr);
  std::vector<UINT> heard;
  FrameOf(plan)->GetActiveView()->OnCommandRange(57600, 57610,
                                                 [&heard](UINT id) { heard.push_back(id); });
  // The entries differ in FSHIFT alone, so the modifiers must match exactly: Ctrl+Shift+S may not
  // fall to the first entry, and S without Ctrl matches neither.
  ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'S', 57603}, {FVIRTKEY | FCONTROL | FSHIFT, 'S', 57604}};
  frame.m_hAccelTable = CreateAcceleratorTable(keys, 2);
  // Sets the modifier keys for one message and releases them afterwards, so one press does not
  // leak into the next.
  auto press = [this](bool control, bool shift) {
    UiSetKeyState(VK_CONTROL, control);
    UiSetKeyState(VK_SHIFT, shift);
    MSG msg{};
    // The key goes to the view's window while the table belongs to the main frame, so the lookup
    // has to reach the frame from there.
    msg.hwnd = frame.GetActiveView()->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = 'S';
    BOOL taken = app.PreTranslateMessage(&msg);
    UiSetKeyState(VK_CONTROL, false);
    UiSetKeyState(VK_SHIFT, false);
    return taken;
  };
  EXPECT_TRUE(press(true, false));
  EXPECT_TRUE(press(true, true));
  EXPECT_FALSE(press(false, false));
  EXPECT_FALSE(press(false, true));
  EXPECT_EQ(heard, (std::vector<UINT>{57603, 57604}));
  DestroyAcceleratorTable(frame.m_hAccelTable);
  // Cleared so that the frame does not keep the handle of a destroyed table.
  frame.m_hAccelTable = nullptr;
}

TEST_F(FrameTest, RecentFilesAreKeptNewestFirstInTheProfile) {
  // With room for three, these opens leave d, c, b; a drops out.
  for (const char* name : {"a.dxf", "b.dxf", "c.dxf", "d.dxf"}) Open(name);
  // Opening a file already open only brings it forward; opened again it moves to the front.
  Open("b.dxf");
  EXPECT_EQ((*app.GetRecentFileList())[0], File("d.dxf"));
  app.CloseAllDocuments(FALSE);
  // The document is closed now, so this is a real open and turns d, c, b into b, d, c.
  Open("b.dxf");
  CRecentFileList* recent = app.GetRecentFileList();
  ASSERT_NE(recent, nullptr);
  ASSERT_EQ(recent->UiCount(), 3);
  EXPECT_EQ((*recent)[0], File("b.dxf"));
  EXPECT_EQ((*recent)[1], File("d.dxf"));
  EXPECT_EQ((*recent)[2], File("c.dxf"));
  app.CloseAllDocuments(FALSE);
  // Writes the list to the profile, from which the next LoadStdProfileSettings reads it back.
  EXPECT_EQ(app.ExitInstance(), 0);

  app.LoadStdProfileSettings(3);
  EXPECT_EQ((*app.GetRecentFileList())[0], File("b.dxf"));
  // An entry whose file has gone leaves the list when it is chosen.
  std::remove(folder.File("d.dxf").c_str());
  // FILE1 + 1 is the second entry, d.dxf. Its file is gone, so nothing opens and the list shrinks
  // to b, c.
  frame.SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1, 0);
  EXPECT_TRUE(frame.UiMDIChildren().empty());
  EXPECT_EQ(app.GetRecentFileList()->UiCount(), 2);
  // The same command now reaches c.dxf, which has moved up to second place.
  frame.SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1, 0);
  EXPECT_EQ(frame.GetActiveDocument()->GetPathName(), File("c.dxf"));
  app.ExitInstance();
  // The first ExitInstance stored three files. With two left, the old third entry must be gone
  // from the profile as well.
  EXPECT_EQ(WinGetProfileString(L"Recent File List", L"File3", L"none"), L"none");
}

TEST_F(FrameTest, TheShellCommandLineGivesTheFileAndSwitches) {
  struct Case {
    std::vector<CString> arguments;
    int command;
    const TCHAR* file;
    BOOL splash;
  };
  // The first name that is not a switch becomes the file and later names are ignored. A file after
  // -p does not turn printing back into opening, a lone "-" counts as a file name, and an unknown
  // switch changes nothing.
  const Case cases[] = {
      {{}, CCommandLineInfo::FileNew, _T(""), TRUE},
      {{_T("/home/u/plan.dxf")}, CCommandLineInfo::FileOpen, _T("/home/u/plan.dxf"), TRUE},
      {{_T("--nologo"), _T("a.dxf"), _T("b.dxf")}, CCommandLineInfo::FileOpen, _T("a.dxf"), FALSE},
      {{_T("-p"), _T("a.dxf")}, CCommandLineInfo::FilePrint, _T("a.dxf"), TRUE},
      {{_T("-"), _T("--unknown")}, CCommandLineInfo::FileOpen, _T("-"), TRUE},
  };
  for (const Case& c : cases) {
    // A new object for each case, since parsing changes just what the arguments mention and
    // earlier values would remain.
    CCommandLineInfo info;
    app.UiSetArguments(c.arguments);
    app.ParseCommandLine(info);
    EXPECT_EQ(info.m_nShellCommand, c.command) << c.file;
    EXPECT_EQ(info.m_strFileName, CString(c.file));
    EXPECT_EQ(info.m_bShowSplash, c.splash);
  }
  CCommandLineInfo open;
  app.UiSetArguments({File("plan.dxf")});
  app.ParseCommandLine(open);
  EXPECT_TRUE(app.ProcessShellCommand(open));
  EXPECT_EQ(frame.GetActiveDocument()->GetPathName(), File("plan.dxf"));
  CCommandLineInfo missing;
  // Gives the path straight to the parser as a non-switch and last argument, without going through
  // the application's arguments.
  missing.ParseParam(WinWidePath(folder.File("gone.dxf")).c_str(), FALSE, TRUE);
  EXPECT_FALSE(app.ProcessShellCommand(missing));
  CCommandLineInfo fresh;
  EXPECT_TRUE(app.ProcessShellCommand(fresh));
  // Counts plan.dxf and the new document; a default command line asks for a new file, and the
  // failed open added no frame.
  EXPECT_EQ(frame.UiMDIChildren().size(), 2u);
}

}  // namespace
