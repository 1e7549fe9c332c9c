// What the commands' handlers share: the remembered folders in the host's profile, the control's
// message boxes and its default directory.
#include "drawcore/commands/KvDrawCommandConventions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/core/KvBaseDll.h"
#include "base/core/KvError.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "drawcore/commands/tests/CommandsTestSupport.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/CTempMessageCommand.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/ui/CWinApp.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"

namespace {

using CommandConventions = CommandsTest;

// The fallback ends with a separator, as remembered folders do.
CString ProgramFolder() { return Kv::GetAppPath() + _T("/"); }

TEST_F(CommandConventions, RememberedFoldersComeFromTheProfileOrTheirDefaults) {
  // The profile needs an application object, so it must exist before the first folder is
  // remembered.
  CWinApp app;
  struct Case {
    const wchar_t* key;
    CString fallback;
  };
  const Case keys[] = {{L"OpenDir", ProgramFolder()},    {L"OpenDirKvg", ProgramFolder()},
                       {L"SaveDwgDir", ProgramFolder()}, {L"SaveKvgDir", ProgramFolder()},
                       {L"SaveDwfDir", ProgramFolder()}, {L"SaveJpgDir", Kv::GetDllPath()}};
  for (const Case& c : keys) {
    SCOPED_TRACE(CStringA(c.key).GetString());
    // Nothing is stored under this key yet, so the default comes back. The picture folder's
    // default differs from the others.
    EXPECT_EQ(KvDrawCommand::InitialFolder(c.key, false), c.fallback);
    KvDrawCommand::RememberFolder(c.key, _T("/data/drawings/plan.dxf"));
    EXPECT_EQ(KvDrawCommand::InitialFolder(c.key, false), CString(_T("/data/drawings/")));
    // Read past the command helper, to show that the folder really is in the profile under the
    // section and key that a host would look at.
    EXPECT_EQ(CString(WinGetProfileString(L"KvDraw", c.key, L"").c_str()),
              CString(_T("/data/drawings/")));
    // A name without a folder changes nothing; a backslash ends a folder too.
    KvDrawCommand::RememberFolder(c.key, _T("plan.dxf"));
    EXPECT_EQ(KvDrawCommand::InitialFolder(c.key, false), CString(_T("/data/drawings/")));
    KvDrawCommand::RememberFolder(c.key, _T("C:\\maps\\site.dwg"));
    EXPECT_EQ(KvDrawCommand::InitialFolder(c.key, false), CString(_T("C:\\maps\\")));
  }
  // The default directory comes first where the command asks for it.
  Kv::SetDefaultDirectory(_T("/srv/start"));
  // The default directory is returned as it was set, with no separator added, and only when the
  // second argument asks for it.
  EXPECT_EQ(KvDrawCommand::InitialFolder(L"OpenDir", true), CString(_T("/srv/start")));
  EXPECT_EQ(KvDrawCommand::InitialFolder(L"OpenDir", false), CString(_T("C:\\maps\\")));
  Kv::SetDefaultDirectory(CString());
  // An empty default directory counts as none, so the folder last remembered in the loop shows
  // through again.
  EXPECT_EQ(KvDrawCommand::InitialFolder(L"OpenDir", true), CString(_T("C:\\maps\\")));
}

TEST_F(CommandConventions, WithoutAnApplicationNothingIsRemembered) {
  // With no application there is no profile to write to, and the folder is dropped, not held back:
  // the application created afterwards still finds only the default.
  KvDrawCommand::RememberFolder(L"OpenDir", _T("/data/drawings/plan.dxf"));
  EXPECT_EQ(KvDrawCommand::InitialFolder(L"OpenDir", false), ProgramFolder());
  CWinApp app;
  EXPECT_EQ(KvDrawCommand::InitialFolder(L"OpenDir", false), ProgramFolder());
}

TEST_F(CommandConventions, MessageBoxesGoToTheActiveControlWindowWithTheBuildName) {
  CWinApp app;
  WinMessageBoxScript script;
  // Two answers for three calls, handed out in order: the call in server mode must not use one up.
  script.Answer(IDYES).Answer(IDOK);
  EXPECT_EQ(Kv::KvMessageBox(_T("保存?"), MB_YESNO), IDYES);
  // A box is still shown when no document is active.
  Kv::SetActiveDoc(nullptr);
  EXPECT_EQ(Kv::KvMessageBox(_T("完成"), MB_OK), IDOK);
  Kv::setServerMode(true);
  // Server mode shows nothing and returns IDCANCEL at once, so a caller must be ready for a
  // refusal even from a box with only an OK button.
  EXPECT_EQ(Kv::KvMessageBox(_T("不显示"), MB_OK), IDCANCEL);
  Kv::setServerMode(false);
  const std::vector<WinMessageBoxRecord> shown = script.Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "保存?");
  EXPECT_EQ(shown[0].caption, std::string(CStringA(Kv::GetBulidName()).GetString()));
  EXPECT_EQ(shown[0].type, MB_YESNO);
  EXPECT_EQ(shown[1].text, "完成");
  EXPECT_TRUE(script.Unexpected().empty());
}

TEST_F(CommandConventions, AFailureSaysTheReasonTheFileOperationLeft) {
  struct Case {
    const wchar_t* left;  // null: nothing left
    const wchar_t* shown;
  };
  const Case cases[] = {
      {L"读取文件失败", L"读取文件失败"}, {nullptr, L"保存失败"}, {L"", L"保存失败"}};
  for (const Case& c : cases) {
    // Null and an empty text both count as no reason, and the command's own text is used.
    Kv::ErrObj().Set2(c.left);
    EXPECT_EQ(KvDrawCommand::FailureText(_T("保存失败")), CString(c.shown));
  }
  // The error object is shared, so a reason left here could turn up in another test's message.
  Kv::ErrObj().Clear();
}

// A registered command is a plain function without arguments, so it reports to the test through
// these globals. The vector belongs to the running test, and the pointer is valid only while that
// test lasts.
std::vector<std::string>* g_steps = nullptr;
bool g_handedOver = false;
bool g_pointerCleared = false;

// A tool that says when it begins and ends.
class RecordingTool : public CTempMessageCommand {
 public:
  void OnBeginCommand() override { g_steps->push_back("tool begins"); }
  void OnEndCommand(bool forced) override {
    g_steps->push_back(forced ? "tool ends, forced" : "tool ends");
  }
};

// A command that hands a tool over and returns.
void HandOverTool() {
  CTempMessageCommand* tool = new RecordingTool;
  // The pointer is passed by reference: when the tool is accepted it comes back null and the
  // delete below does nothing, and when it is refused it is unchanged and the caller still has to
  // delete it.
  g_handedOver = KvDrawCommand::RunTempCommand(Kv::ActiveArxDoc(), tool);
  g_pointerCleared = tool == nullptr;
  delete tool;
  g_steps->push_back("callback returns");
}

TEST_F(CommandConventions, AToolHandedOverStartsOnceTheCommandHasReturned) {
  std::vector<std::string> steps;
  g_steps = &steps;
  Kv::qyedRegCmds()->addCommand(L"CONVENTIONTEST", L"HANDOVER", L"HANDOVER", 1, &HandOverTool);
  Type(L"handover");
  EXPECT_TRUE(g_handedOver);
  EXPECT_TRUE(g_pointerCleared);
  // The order is the point: the tool is accepted inside the callback but begins only after the
  // callback has returned, so the two never overlap.
  EXPECT_EQ(steps, (std::vector<std::string>{"callback returns", "tool begins"}));
  // The manager owns it: it goes with the document's commands.
  doc->GetCmdRunObject()->ExitAllCmd();
  EXPECT_EQ(steps.back(), "tool ends, forced");
  // Without a document nothing is taken.
  CTempMessageCommand* tool = new RecordingTool;
  // A refusal leaves the ownership with the caller, hence the delete.
  EXPECT_FALSE(KvDrawCommand::RunTempCommand(nullptr, tool));
  EXPECT_NE(tool, nullptr);
  delete tool;
  Kv::qyedRegCmds()->removeGroup(L"CONVENTIONTEST");
  // Cleared before the vector it points to goes away; the accepted tool has already ended above,
  // so nothing writes through it later.
  g_steps = nullptr;
}

}  // namespace
