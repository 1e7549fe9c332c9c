// The clipboard of the drawing controls: entities copied, cut and copied with a base point in
// one control are pasted in place or dragged into another, also in another process, through a
// drawing file of the user's temporary folder named by the clipboard's record; records the
// paste must not trust are ignored. Drawings are made with ezdxf and read back with it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "drawcore/commands/IntelliCmdDocData.h"
#include "drawcore/commands/IntelliCmdDocDataContainer.h"
#include "drawcore/commands/IntelliHotKey.h"
#include "drawcore/commands/KvClipboard.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "drawcore/core/CKvDrawSystemEventReactor.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/GlobalMemory.h"
#include "platform/ui/InputInjector.h"

namespace {

// A hidden entity is marked: what a paste placed must show.
constexpr const char* kReader = R"PY(
for e in d.modelspace():
    t = e.dxftype()
    if e.dxf.get('invisible', 0):
        print('HIDDEN', t)
    elif t == 'LINE':
        print('LINE', *e.dxf.start, *e.dxf.end)
    elif t == 'CIRCLE':
        print('CIRCLE', *e.dxf.center, e.dxf.radius)
    else:
        print(t)
)PY";

constexpr const char* kMaker = R"PY(
import sys, ezdxf
d = ezdxf.new()
m = d.modelspace()
m.add_line((0, 0), (10, 5))
m.add_circle((20, 20), 3)
d.saveas(sys.argv[1])
)PY";

// Where the child process of the case between processes saves what it pasted.
constexpr const char* kChildOutput = "KV_CLIPBOARD_CHILD_OUTPUT";

// The events the clipboard fires; with `emptyCopy` a copy is emptied and so stopped.
class ClipboardEvents : public CKvDrawSystemEventReactor {
 public:
  void CopyClip(QyApDocument*, bool cut, QyArray<QyDbObjectId>& ids) override {
    log += cut ? "cut " : "copy ";
    log += std::to_string(ids.length()) + ";";
    if (emptyCopy) ids.setLogicalLength(0);
  }
  void PasteClip(QyApDocument*, const QyArray<QyDbObjectId>& ids) override {
    log += "paste " + std::to_string(ids.length()) + ";";
  }
  std::string log;
  bool emptyCopy = false;
};

class Clipboard : public DrawCommandTest {
 protected:
  Clipboard() : DrawCommandTest(kReader) {}
  void SetUp() override {
    DrawCommandTest::SetUp();
    if (SetUpStopped()) return;
    maker = folder->Write("make.py", kMaker);
    KvDraw::RegistSystemEventReactor(&events);
  }
  void TearDown() override {
    KvDraw::UnRegistSystemEventReactor(&events);
    DrawCommandTest::TearDown();
  }

  // The control `control` with the drawing of a line and a circle, both selected.
  void OpenAndSelect() {
    ASSERT_TRUE(OpenMade(maker, "source.dxf"));
    const QyArray<QyDbObjectId> ids = ModelSpaceEntities();
    ASSERT_EQ(ids.length(), 2);
    ASSERT_EQ(KvDraw::AddCurrentSelect(control, ids, 1, 0), 1);
  }
  // Runs the command in the target control with the typed answers, each confirmed, or Esc for
  // an answer of "<esc>".
  static void RunIn(COcxDlg* target, const wchar_t* command,
                    const std::vector<std::wstring>& answers = {}) {
    COcxDoc* doc = target->GetDocument();
    InputInjector in(doc->GetViewWindow(), doc->GetCmdFace()->GetWindow());
    in.SetExhaustedHandler([](const char*) {});
    for (const std::wstring& answer : answers) {
      if (answer == L"<esc>")
        in.Esc();
      else
        in.Text(answer).Enter();
    }
    ASSERT_TRUE(
        KvDraw::SendStringToExecute(target, command, true, false, true, nullptr, false, false));
    in.RunToEnd();
    EXPECT_EQ(KvDraw::IsRuningCommand(nullptr), 0) << "the command still waits for input";
  }
  // The target's drawing saved as DXF and read back, one line per entity.
  std::vector<std::string> SavedOf(COcxDlg* target) {
    const std::string out = folder->File("saved.dxf");
    EXPECT_NE(KvDraw::SaveDwg(target, CString(out.c_str()), nullptr, 409, nullptr, nullptr), 0);
    return Lines(kvtest::CommandOutput("/usr/bin/python3 " + reader + " " + out));
  }
  // In sorted order: a paste keeps no order of its entities.
  static std::vector<std::string> Lines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
  }
  static std::string Utf8(const CString& path) { return std::string(CStringA(path).GetString()); }
  // A record of the drawing's format: the version, then the units (as many as given, the rest
  // zero), in a block of the size.
  static void PutRecord(int32_t version, const std::u16string& units,
                        size_t size = KvClipboard::kRecordSize) {
    HGLOBAL block = GlobalAlloc(GHND, size);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    std::memcpy(bytes, &version, std::min(size, sizeof version));
    if (size > 4)
      std::memcpy(bytes + 4, units.data(), std::min(size - 4, units.size() * sizeof(char16_t)));
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    EXPECT_NE(SetClipboardData(RegisterClipboardFormatW(KvClipboard::kFormatName), block), nullptr);
    CloseClipboard();
  }
  static std::u16string Units(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
  }
  BOOL PressCtrlV(COcxDlg* target) {
    const bool before = KvDraw::EnableClipboard(true);
    UiSetKeyState(VK_CONTROL, true);
    MSG msg{};
    msg.message = WM_KEYDOWN;
    msg.wParam = 0x56;
    IntelliHotKey* keys =
        IntelliCmdDocDataContainer::Get().docData(target->GetDocument()->QyApDoc())->HotKey();
    const BOOL result = keys->OnCmdEditMsg(msg);
    UiSetKeyState(VK_CONTROL, false);
    KvDraw::EnableClipboard(before);
    return result;
  }

  // The clipboard and its files stay in the case's own temporary folder.
  kvtest::TempFolder system{"kvclipboard"};
  kvtest::EnvironmentScope tmp{"TMPDIR", system.Path()};
  std::string maker;
  ClipboardEvents events;
};

TEST_F(Clipboard, WhatOneControlCopiesAnotherPastesInPlaceOrWhereItIsDragged) {
  struct Case {
    const char* name;
    const wchar_t* copy;
    std::vector<std::wstring> copyAnswers;
    const wchar_t* paste;
    std::vector<std::wstring> pasteAnswers;
    std::vector<std::string> source;
    std::vector<std::string> pasted;
    std::string events;
  };
  const std::vector<std::string> both = {"CIRCLE 20.0 20.0 0.0 3.0",
                                         "LINE 0.0 0.0 0.0 10.0 5.0 0.0"};
  const Case cases[] = {
      {"in place", L"Kv_CopyClip", {}, L"Pasteori", {}, both, both, "copy 2;paste 2;"},
      // The drag starts at the lower-left corner of what was pasted.
      {"dragged",
       L"Kv_CopyClip",
       {},
       L"Kv_PasteClip",
       {L"100,100"},
       both,
       {"CIRCLE 120.0 120.0 0.0 3.0", "LINE 100.0 100.0 0.0 110.0 105.0 0.0"},
       "copy 2;paste 2;"},
      {"dragged from the base point",
       L"Kv_CopyBaseClip",
       {L"20,20"},
       L"Kv_PasteClip",
       {L"0,0"},
       both,
       {"CIRCLE 0.0 0.0 0.0 3.0", "LINE -20.0 -20.0 0.0 -10.0 -15.0 0.0"},
       "copy 2;paste 2;"},
      {"cut", L"Kv_CutClip", {}, L"Pasteori", {}, {}, both, "cut 2;paste 2;"},
      // A paste whose drag is cancelled takes back what it pasted.
      {"drag cancelled", L"Kv_CopyClip", {}, L"Kv_PasteClip", {L"<esc>"}, both, {}, "copy 2;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.log.clear();
    OpenAndSelect();
    RunIn(control, c.copy, c.copyAnswers);
    const CString file = KvClipboard::GetClipboardFile(nullptr);
    EXPECT_FALSE(file.IsEmpty());
    COcxDlg* other = Make();
    ASSERT_NE(other, nullptr);
    RunIn(other, c.paste, c.pasteAnswers);
    EXPECT_EQ(SavedOf(other), c.pasted);
    EXPECT_EQ(SavedOf(control), c.source);
    EXPECT_EQ(events.log, c.events);
    KvDraw::FreeKvDrawMem(other);
  }
}

TEST_F(Clipboard, CopiesWriteTheirFilesExclusivelyAndAPlainCopyReplacesThePlainFiles) {
  OpenAndSelect();
  const std::string base = Utf8(KvClipboard::Folder());
  ASSERT_FALSE(base.empty());
  // The folder is the user's own.
  struct stat info {};
  ASSERT_EQ(::stat(base.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  const std::string plain = base + "~kv$clipboardfile1.kvg";
  const std::string withBase = base + "~kv$clipboardbasepointfile1.kvg";
  RunIn(control, L"Kv_CopyClip");
  EXPECT_EQ(Utf8(KvClipboard::GetClipboardFile(nullptr)), plain);
  ASSERT_EQ(::stat(plain.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // A second plain copy removes the first file and takes its number again.
  kvtest::WriteFile(base + "~kv$clipboardfile2.kvg", "old");
  KvDraw::AddCurrentSelect(control, QyArray<QyDbObjectId>(), 1, 0);
  OpenAndSelect();
  RunIn(control, L"Kv_CopyClip");
  EXPECT_EQ(Utf8(KvClipboard::GetClipboardFile(nullptr)), plain);
  EXPECT_NE(::access((base + "~kv$clipboardfile2.kvg").c_str(), F_OK), 0);
  // A copy with base point leaves the plain file; a name taken by someone else is passed over.
  ::symlink(folder->File("elsewhere").c_str(), withBase.c_str());
  OpenAndSelect();
  RunIn(control, L"Kv_CopyBaseClip", {L"1,1"});
  EXPECT_EQ(Utf8(KvClipboard::GetClipboardFile(nullptr)), base + "~kv$clipboardbasepointfile2.kvg");
  EXPECT_EQ(::access(plain.c_str(), F_OK), 0);
  EXPECT_NE(::access(folder->File("elsewhere").c_str(), F_OK), 0);
  ::unlink(withBase.c_str());
}

TEST_F(Clipboard, AReactorThatEmptiesTheCopyStopsIt) {
  OpenAndSelect();
  events.emptyCopy = true;
  RunIn(control, L"Kv_CutClip");
  EXPECT_TRUE(KvClipboard::GetClipboardFile(nullptr).IsEmpty());
  EXPECT_EQ(SavedOf(control).size(), 2u);
  EXPECT_EQ(events.log, "cut 2;");
}

// A cut whose clipboard cannot be set (here: held open elsewhere) keeps its entities, says so,
// and leaves neither a file nor another record behind.
TEST_F(Clipboard, ACutThatCannotSetTheClipboardKeepsItsEntities) {
  OpenAndSelect();
  RunIn(control, L"Kv_CopyBaseClip", {L"0,0"});
  const CString before = KvClipboard::GetClipboardFile(nullptr);
  ASSERT_FALSE(before.IsEmpty());
  OpenAndSelect();
  events.log.clear();
  ASSERT_TRUE(OpenClipboard(nullptr));
  RunIn(control, L"Kv_CutClip");
  CloseClipboard();
  EXPECT_EQ(SavedOf(control).size(), 2u);
  EXPECT_NE(Doc()->GetCmdFace()->GetOutput().Find(_T("剪贴板不可用, 对象未剪切")), -1);
  EXPECT_EQ(KvClipboard::GetClipboardFile(nullptr), before);
  EXPECT_NE(::access((Utf8(KvClipboard::Folder()) + "~kv$clipboardfile1.kvg").c_str(), F_OK), 0);
  EXPECT_EQ(events.log, "cut 2;");
}

// Records the paste must not follow: of a later version, naming a deleted file, cut short,
// without a terminator, or naming a file that is no clipboard file of the user's folder.
TEST_F(Clipboard, RecordsThatNameNoClipboardFileOfTheUsersFolderAreIgnored) {
  OpenAndSelect();
  RunIn(control, L"Kv_CopyClip");
  const std::string good = Utf8(KvClipboard::GetClipboardFile(nullptr));
  ASSERT_FALSE(good.empty());
  const std::string base = Utf8(KvClipboard::Folder());
  const std::string outside = folder->File("~kv$clipboardfile1.kvg");
  kvtest::WriteFile(outside, kvtest::ReadFile(good));
  const std::string linked = base + "~kv$clipboardfile7.kvg";
  ASSERT_EQ(::symlink(good.c_str(), linked.c_str()), 0);
  const std::string renamed = base + "~kv$clipboardfile01.kvg";
  kvtest::WriteFile(renamed, kvtest::ReadFile(good));
  struct Case {
    const char* name;
    int32_t version;
    std::u16string units;
    size_t size;
  };
  const Case cases[] = {
      {"version 2", 2, Units(good), KvClipboard::kRecordSize},
      {"version 0 of a deleted file", 0, Units(base + "~kv$clipboardfile9.kvg"),
       KvClipboard::kRecordSize},
      {"a block shorter than the record", 1, Units(good), 1027},
      {"no terminator", 1, std::u16string(600, u'a'), KvClipboard::kRecordSize},
      {"outside the folder", 1, Units(outside), KvClipboard::kRecordSize},
      {"a link", 1, Units(linked), KvClipboard::kRecordSize},
      {"another name", 1, Units(renamed), KvClipboard::kRecordSize},
      {"a way out of the folder", 1, Units(base + "~kv$clipboardfile1.kvg/../x.kvg"),
       KvClipboard::kRecordSize},
  };
  COcxDlg* other = Make();
  ASSERT_NE(other, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutRecord(c.version, c.units, c.size);
    EXPECT_TRUE(KvClipboard::GetClipboardFile(nullptr).IsEmpty());
    EXPECT_EQ(PressCtrlV(other), FALSE);
    RunIn(other, L"Pasteori");
    RunIn(other, L"Kv_PasteClip", {L"5,5"});
    EXPECT_TRUE(SavedOf(other).empty());
  }
  // The good record still pastes, and Ctrl+V offers it.
  PutRecord(1, Units(good));
  EXPECT_EQ(PressCtrlV(other), TRUE);
  ::unlink(linked.c_str());
}

// A copy in this process is pasted in place by another process of the same user.
TEST_F(Clipboard, AnotherProcessPastesWhatThisOneCopied) {
  OpenAndSelect();
  RunIn(control, L"Kv_CopyClip");
  ASSERT_FALSE(KvClipboard::GetClipboardFile(nullptr).IsEmpty());
  const std::string out = folder->File("child.dxf");
  char self[4096] = {};
  ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
  const std::string command = std::string(kChildOutput) + "=" + out + " '" + self +
                              "' --gtest_filter=ClipboardChild.PastesInPlaceAndSaves";
  const std::string log = kvtest::CommandOutput(command + " 2>&1");
  EXPECT_NE(log.find("[  PASSED  ] 1 test"), std::string::npos) << log;
  EXPECT_EQ(
      Lines(kvtest::CommandOutput("/usr/bin/python3 " + reader + " " + out)),
      (std::vector<std::string>{"CIRCLE 20.0 20.0 0.0 3.0", "LINE 0.0 0.0 0.0 10.0 5.0 0.0"}));
}

// The other process of the case above; without its output path it has nothing to do.
class ClipboardChild : public DrawCommandTest {
 protected:
  ClipboardChild() : DrawCommandTest(kReader) {}
};

TEST_F(ClipboardChild, PastesInPlaceAndSaves) {
  const char* out = std::getenv(kChildOutput);
  if (out == nullptr) GTEST_SKIP() << "run by the case between processes";
  ASSERT_FALSE(KvClipboard::GetClipboardFile(nullptr).IsEmpty());
  ASSERT_TRUE(
      KvDraw::SendStringToExecute(control, L"Pasteori", true, false, true, nullptr, false, false));
  input->RunToEnd();
  EXPECT_NE(KvDraw::SaveDwg(control, CString(out), nullptr, 409, nullptr, nullptr), 0);
}

}  // namespace
