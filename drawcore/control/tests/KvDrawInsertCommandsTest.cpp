// The commands that place prepared content, run from typed points, Enter and Esc, with their
// dialogs answered by dialog scripts; the drawing is then saved as DXF and read back with ezdxf.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/CDrawTextDialog.h"
#include "drawcore/commands/CInsertBlockOpt.h"
#include "drawcore/commands/CPreviewFileDialog.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/commands/KvDrawInsertCommands.h"
#include "drawcore/commands/KvReadDrawFile.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "drawcore/core/KvDrawServices.h"
#include "kernel/desktop/CCmdFace.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/InputInjector.h"
#include "platform/win/Profile.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// One line per text and block reference of the model space, per entity of each named block and
// one with the number of entities of the paper spaces.
constexpr const char* kReader = R"PY(
for e in d.modelspace():
    t = e.dxftype()
    if t == 'TEXT':
        # A new text stands on its start point (bottom alignment), which is the alignment
        # point; a DXF leaves out an alignment point at the origin.
        print('TEXT:' + e.dxf.text, *(e.dxf.align_point or (0, 0, 0)), e.dxf.height,
              e.dxf.rotation, e.dxf.oblique)
    elif t == 'INSERT':
        print('INSERT:' + e.dxf.name, *e.dxf.insert, e.dxf.xscale, e.dxf.yscale, e.dxf.zscale,
              e.dxf.rotation)
    else:
        print(t)
for b in d.blocks:
    if not b.name.startswith('*'):
        for e in b:
            print('BLOCK:' + b.name + ':' + e.dxftype())
print('PAPER', sum(1 for l in d.layouts if l.name != 'Model' for e in l if e.dxftype() != 'VIEWPORT'))
)PY";

// A drawing of one line, of one circle, or of a block "a" of one point and no entity.
constexpr const char* kWriter = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
if sys.argv[2] == 'line':
    d.modelspace().add_line((0, 0), (10, 0))
elif sys.argv[2] == 'circle':
    d.modelspace().add_circle((0, 0), 4)
else:
    d.blocks.new('a').add_point((1, 1))
d.saveas(sys.argv[1])
)PY";

class RecordingImageInsertion : public KvImageInsertion {
 public:
  void InsertImageCommand() override { ++runs; }
  int runs = 0;
};

class InsertCommands : public DrawCommandTest {
 protected:
  InsertCommands() : DrawCommandTest(kReader) {}
  void SetUp() override {
    DrawCommandTest::SetUp();
    if (SetUpStopped()) return;
    writer = folder->Write("write.py", kWriter);
  }
  // A drawing made by ezdxf in the scratch folder: its path.
  std::string Source(const std::string& name, const char* kind) {
    const std::string path = folder->File(name);
    kvtest::CommandOutput("/usr/bin/python3 " + writer + " " + path + " " + kind);
    return path;
  }
  // The text dialog's answer: OK with the text and angle, or Cancel for a null text.
  void AnswerText(const wchar_t* text, const wchar_t* angle) {
    script.Then([text, angle](CDialog& d) {
      if (text == nullptr) {
        d.EndDialog(IDCANCEL);
        return;
      }
      d.GetDlgItem(IDC_DRAWTEXT_CONTENT)->SetWindowText(text);
      d.GetDlgItem(IDC_DRAWTEXT_ROTANG)->SetWindowText(angle);
      static_cast<CDrawTextDialog&>(d).OnOK();
    });
  }
  // The file dialog's answer: the file chosen, or Cancel for an empty path.
  void AnswerFile(const std::string& path) {
    script.Then([path](CDialog& d) {
      if (path.empty()) {
        d.EndDialog(IDCANCEL);
        return;
      }
      static_cast<CPreviewFileDialog&>(d).UiSelectFile(CString(path.c_str()));
      d.EndDialog(IDOK);
    });
  }
  // The saved entities but the paper-space count, which must be 0.
  std::vector<Entity> SavedModel() {
    std::vector<Entity> saved = Saved();
    EXPECT_FALSE(saved.empty());
    if (saved.empty()) return saved;
    EXPECT_EQ(saved.back().type, "PAPER");
    EXPECT_EQ(saved.back().numbers, std::vector<double>{0}) << "something went to paper space";
    saved.pop_back();
    return saved;
  }
  static void ExpectEntity(const Entity& e, const std::string& type,
                           const std::vector<double>& expected) {
    ASSERT_EQ(e.type, type);
    ASSERT_EQ(e.numbers.size(), expected.size()) << e.type;
    for (size_t i = 0; i < expected.size(); ++i)
      EXPECT_NEAR(e.numbers[i], expected[i], 1e-9) << e.type << " number " << i;
  }
  static std::wstring StoredHeight() {
    return WinGetProfileString(KvDrawInsert::kTextSection, KvDrawInsert::kTextHeightKey, L"none");
  }

  CWinApp app;
  UiDialogScript script;
  std::string writer;
};

TEST_F(InsertCommands, TheHeightPromptOffersTheLastHeightEntered) {
  struct Case {
    const wchar_t* start;
    const wchar_t* height;  // null: Enter takes the default
    const wchar_t* text;
    const wchar_t* angle;
    std::vector<double> expected;  // x, y, z, height, rotation in degrees, oblique
    const wchar_t* stored;
  };
  const std::vector<Case> cases = {
      {L"1,2", nullptr, L"first", L"30", {1, 2, 0, 5, 30, 0}, L"5.000000"},
      {L"3,4", L"2.5", L"second", L"0.0", {3, 4, 0, 2.5, 0, 0}, L"2.500000"},
      {L"5,6", nullptr, L"third", L"-90", {5, 6, 0, 2.5, -90, 0}, L"2.500000"},
  };
  for (const Case& c : cases) {
    Type(c.start);
    if (c.height != nullptr) {
      Type(c.height);
    } else {
      input->Enter();
    }
    AnswerText(c.text, c.angle);
    Run(L"_DrawText");
    EXPECT_EQ(StoredHeight(), c.stored);
  }
  const CString output = Doc()->GetCmdFace()->GetOutput();
  EXPECT_NE(output.Find(_T("指定文字的起点:")), -1);
  EXPECT_NE(output.Find(_T("指定高度:")), -1);
  const std::vector<Entity> saved = SavedModel();
  ASSERT_EQ(saved.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i)
    ExpectEntity(saved[i], "TEXT:" + std::string(CStringA(cases[i].text).GetString()),
                 cases[i].expected);
}

TEST_F(InsertCommands, ATextTakesTheObliqueAngleOfTheCurrentStyle) {
  {
    QyDbObjectPointer<QyDbTextStyleTableRecord> style(Doc()->GetDatabase()->textstyle(),
                                                      QyDb::kForWrite);
    ASSERT_EQ(style.openStatus(), Qycore::eOk);
    ASSERT_EQ(style->setObliquingAngle(15 * kPi / 180), Qycore::eOk);
  }
  Type(L"0,0");
  Type(L"3");
  AnswerText(L"slanted", L"0");
  Run(L"_DrawText");
  const std::vector<Entity> saved = SavedModel();
  ASSERT_EQ(saved.size(), 1u);
  ExpectEntity(saved[0], "TEXT:slanted", {0, 0, 0, 3, 0, 15});
}

// A cancelled dialog creates nothing, yet the height entered before it stays for the next text.
TEST_F(InsertCommands, ACancelledTextDialogKeepsTheNewHeightOnly) {
  Type(L"1,1");
  Type(L"7");
  AnswerText(nullptr, nullptr);
  Run(L"_DrawText");
  EXPECT_EQ(StoredHeight(), L"7.000000");
  EXPECT_TRUE(SavedModel().empty());
}

// Esc at the first prompt, and a cancelled file dialog, change nothing: no entity, no block, no
// height in the profile.
TEST_F(InsertCommands, EscOrCancelAtTheFirstStepChangesNothing) {
  input->Esc();
  Run(L"_DrawText");
  AnswerFile("");
  Run(L"_InsertBlock");
  EXPECT_EQ(script.Pending(), 0u);
  EXPECT_EQ(StoredHeight(), L"none");
  EXPECT_TRUE(SavedModel().empty());
}

// The reference is a tenth of the block's size and goes to model space, also while a layout
// is current; a second insertion of the same file reuses its block.
TEST_F(InsertCommands, TheReferenceIsATenthInModelSpaceWhateverSpaceIsCurrent) {
  const std::string plan = Source("plan.dxf", "line");
  AnswerFile(plan);
  Type(L"5,5");
  Run(L"_InsertBlock");
  ASSERT_FALSE(KvDraw::CreateLayout(control, _T("Sheet")).isNull());
  Doc()->HostApplicationServices()->layoutManager()->setCurrentLayout(_T("Sheet"));
  AnswerFile(plan);
  Type(L"20,30");
  Run(L"_InsertBlock");
  const std::vector<Entity> saved = SavedModel();
  ASSERT_EQ(saved.size(), 3u);
  ExpectEntity(saved[0], "INSERT:plan", {5, 5, 0, 0.1, 0.1, 0.1, 0});
  ExpectEntity(saved[1], "INSERT:plan", {20, 30, 0, 0.1, 0.1, 0.1, 0});
  ExpectEntity(saved[2], "BLOCK:plan:LINE", {});
}

// Two files of one name in two folders are two blocks: the second is read into a block of a
// free name instead of taking the first one's content.
TEST_F(InsertCommands, AFileSharingABlocksNameIsStillReadIntoABlockOfItsOwn) {
  const std::string lines = Source("a.dxf", "line");
  std::filesystem::create_directories(folder->File("other"));
  const std::string circles = Source("other/a.dxf", "circle");
  struct Case {
    const std::string& path;
    const wchar_t* at;
  };
  for (const Case& c :
       {Case{lines, L"1,1"}, Case{circles, L"2,2"}, Case{lines, L"3,3"}, Case{circles, L"4,4"}}) {
    AnswerFile(c.path);
    Type(c.at);
    Run(L"_InsertBlock");
  }
  const std::vector<Entity> saved = SavedModel();
  ASSERT_EQ(saved.size(), 6u);
  ExpectEntity(saved[0], "INSERT:a", {1, 1, 0, 0.1, 0.1, 0.1, 0});
  ExpectEntity(saved[1], "INSERT:a_1", {2, 2, 0, 0.1, 0.1, 0.1, 0});
  ExpectEntity(saved[2], "INSERT:a", {3, 3, 0, 0.1, 0.1, 0.1, 0});
  ExpectEntity(saved[3], "INSERT:a_1", {4, 4, 0, 0.1, 0.1, 0.1, 0});
  ExpectEntity(saved[4], "BLOCK:a:LINE", {});
  ExpectEntity(saved[5], "BLOCK:a_1:CIRCLE", {});
}

// A block the opened drawing brought along is not the file's either.
TEST_F(InsertCommands, ABlockOfTheDrawingNamedLikeTheFileIsNotTakenForIt) {
  ASSERT_EQ(KvDraw::ReadDwg(control, CString(Source("held.dxf", "block").c_str()), false,
                            Qycore::kReadAll, nullptr, nullptr, 0, nullptr, false, 0),
            Kv::kReadDrawOk);
  AnswerFile(Source("a.dxf", "line"));
  Type(L"1,1");
  Run(L"_InsertBlock");
  const std::vector<Entity> saved = SavedModel();
  ASSERT_EQ(saved.size(), 3u);
  ExpectEntity(saved[0], "INSERT:a_1", {1, 1, 0, 0.1, 0.1, 0.1, 0});
  ExpectEntity(saved[1], "BLOCK:a:POINT", {});
  ExpectEntity(saved[2], "BLOCK:a_1:LINE", {});
}

// Esc in the drag leaves no reference; the block made from the file stays; a file that cannot
// be read makes nothing.
TEST_F(InsertCommands, EscInTheDragKeepsTheBlockAndAnUnreadableFileMakesNone) {
  AnswerFile(Source("kept.dxf", "circle"));
  input->Esc();
  Run(L"_InsertBlock");
  AnswerFile(folder->Write("broken.dxf", "not a drawing"));
  Run(L"_InsertBlock");
  EXPECT_EQ(script.Pending(), 0u);
  const std::vector<Entity> saved = SavedModel();
  ASSERT_EQ(saved.size(), 1u);
  ExpectEntity(saved[0], "BLOCK:kept:CIRCLE", {});
}

TEST(InsertBlockName, IsTheFileNameWithoutFolderAndExtension) {
  struct Case {
    const wchar_t* path;
    const wchar_t* name;
  };
  for (const Case& c :
       {Case{L"/plans/Blk/door.dwg", L"door"}, Case{L"C:\\Blk\\win.v2.dwg", L"win.v2"},
        Case{L"plain", L"plain"}, Case{L"/x.y/noext", L"noext"}})
    EXPECT_EQ(CInsertBlockOpt::BlockNameOf(c.path), CString(c.name))
        << CStringA(c.path).GetString();
  EXPECT_EQ(
      CInsertBlockOpt::BlockNameOf(CString(std::wstring(300, L'n').c_str()) + L".dwg").GetLength(),
      255);
}

TEST_F(InsertCommands, TheImageCommandHandsOverToTheImageInsertion) {
  RecordingImageInsertion images;
  const KvScopedService<KvImageInsertion> installed(&images);
  Run(L"_InsertImage");
  EXPECT_EQ(images.runs, 1);
}

}  // namespace
