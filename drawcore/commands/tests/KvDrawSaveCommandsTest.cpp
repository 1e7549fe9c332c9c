// The save and export commands of the control and what they share: the preview of the view, the
// file written beside its target, and the temporary black-and-white colours, on a drawing made by
// ezdxf and read through the DWG module into the active document.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/core/KvBaseDll.h"
#include "base/core/KvError.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "drawcore/commands/CKvDrawCommandManager.h"
#include "drawcore/commands/KvDrawFileSave.h"
#include "drawcore/commands/KvDrawSaveCommands.h"
#include "drawcore/commands/KvFileReplace.h"
#include "drawcore/commands/TempModifyBlackWhiteColor.h"
#include "drawcore/commands/tests/CommandsTestSupport.h"
#include "drawcore/commands/tests/SaveChecksScript.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawServices.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/testing/PdfCheck.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"
#include "platform/win/MessageBox.h"

namespace {

// CString holds wide text, while std::filesystem, the test folder and the expected messages here
// use UTF-8 std::string. Each path or message that crosses over goes through this function or its
// inverse below.
std::string Utf8(const CString& text) { return WinWideToMultiByte(text.GetString(), CP_UTF8); }
CString Wide(const std::string& text) { return CString(WinMultiByteToWide(text, CP_UTF8).c_str()); }

// The active document holding plan.dxf, read through the DWG module.
class SaveCommands : public CommandsTest {
 protected:
  // The base SetUp runs first because the folder and the document used below come with it. A skip
  // returns from SetUp at once, and gtest then leaves out the test body but still calls TearDown.
  void SetUp() override {
    CommandsTest::SetUp();
    const std::string module = Utf8(Kv::GetDllPath()) + "/dwgbridge52(202105)(2017)x64.so";
    if (!std::filesystem::exists(module)) GTEST_SKIP() << "the DWG module is not built";
    if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is missing";
    plan = folder->File("plan.dxf");
    savetest::RunChecks(*folder, "make", plan);
    // Taken before any command runs, so a test can later show that the file on disk kept its exact
    // bytes.
    original = kvtest::ReadFile(plan);
    ASSERT_EQ(doc->DataBase()->readDwgFile(Wide(plan).GetString()), Qycore::eOk);
    previousBackup = KvDrawData::Get().autoBakFile;
    // Queues three OK answers for message boxes. A test that may show further boxes queues more
    // before it runs the command.
    boxes.Answer(IDOK).Answer(IDOK).Answer(IDOK);
  }
  void TearDown() override {
    // KvDrawData is shared by the whole process, so a backup setting left switched on would carry
    // over into later tests.
    KvDrawData::Get().autoBakFile = previousBackup;
    CommandsTest::TearDown();
  }
  std::string Dump(const std::string& path) { return savetest::RunChecks(*folder, "dump", path); }
  // The dump without its version line.
  std::string Rows(const std::string& path) {
    const std::string dump = Dump(path);
    // The newline stays in the result: "AC1027 audit 0\nLINE ..." gives "\nLINE ...", so a test
    // can put its own version line in front. Without a newline, find gives npos, which substr
    // would reject with an exception; min turns that into an empty result.
    return dump.substr(std::min(dump.size(), dump.find('\n')));
  }
  // Runs the command with its save dialog answered by the path (cancelled when empty); whether
  // the dialog was shown.
  bool Run(void (*command)(), const std::string& path) {
    // The script has to exist before the command opens its dialog, and it answers by references to
    // locals of this method, so the command must finish its dialog before returning.
    UiDialogScript script;
    bool shown = false;
    script.Then([&](CDialog& d) {
      shown = true;
      // The cast is unchecked: a command run this way must open a CFileDialog as its first dialog.
      auto& dialog = static_cast<CFileDialog&>(d);
      if (path.empty()) {
        dialog.EndDialog(IDCANCEL);
        return;
      }
      dialog.UiSelectFile(Wide(path));
      dialog.EndDialog(IDOK);
    });
    command();
    // True says only that the dialog came up. Whether the save worked has to be read from
    // Messages() or from the file.
    return shown;
  }
  // The list grows over the whole test and is not reset between runs, so the counts in the tests
  // are running totals: a second command that reports once brings the size to 2.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const WinMessageBoxRecord& box : boxes.Shown()) texts.push_back(box.text);
    return texts;
  }

  WinMessageBoxScript boxes;
  std::string plan;
  std::string original;
  bool previousBackup = false;
};

TEST_F(SaveCommands, TheTableRunsTheSaveCommands) {
  const std::vector<std::pair<const wchar_t*, void (*)()>> expected = {
      {L"SaveDwg", &KvDrawSaveCommands::SaveDwg},
      {L"SaveAsDwg", &KvDrawSaveCommands::SaveAsDwg},
      {L"Kv_SaveAsKvg", &KvDrawSaveCommands::SaveAsKvg},
      {L"ExportDwf", &KvDrawSaveCommands::ExportDwf},
      {L"ExportPdf", &KvDrawSaveCommands::ExportPdf},
      {L"_ExportJpg", &KvDrawSaveCommands::ExportJpg}};
  const std::vector<KvDrawCommandRow> table = CKvDrawCommandManager::Table(false);
  for (const auto& [name, callback] : expected) {
    SCOPED_TRACE(Utf8(name));
    bool found = false;
    for (const KvDrawCommandRow& row : table)
      if (CString(row.name) == name) {
        // The loop goes on after a match, so if a name stands in the table twice, both rows must
        // carry the expected callback.
        found = true;
        EXPECT_EQ(row.callback, callback);
      }
    // Without this check a name missing from the table would pass, since the callback comparison
    // would not run at all.
    EXPECT_TRUE(found);
  }
}

TEST_F(SaveCommands, SaveAsDxfWritesVersion31KeepingEveryEntity) {
  const std::string out = folder->File("out.dxf");
  ASSERT_TRUE(Run(&KvDrawSaveCommands::SaveAsDwg, out));
  EXPECT_EQ(Messages(), std::vector<std::string>{"保存成功"});
  // Rows() begins with the newline, so the two parts join into a complete dump. Only the version
  // line is fixed here; the remaining rows must equal those of the source drawing.
  EXPECT_EQ(Dump(out), "AC1027 audit 0" + Rows(plan));
  // A save to a file names the document after it.
  EXPECT_EQ(Utf8(doc->DataBase()->imp()->GetDocumentFileName()), out);
}

TEST_F(SaveCommands, SaveAsDwgSaysTheModulesReasonAndLeavesTheTargetAlone) {
  // The target exists with known text, so a failed save that had already truncated or replaced it
  // would show up below.
  const std::string dwg = folder->Write("keep.dwg", "the drawing before");
  ASSERT_TRUE(Run(&KvDrawSaveCommands::SaveAsDwg, dwg));
  ASSERT_EQ(Messages().size(), 1u);
  // rfind with position 0 is a test for "starts with": the message must open with this text and
  // may go on with further detail.
  EXPECT_EQ(Messages()[0].rfind(Utf8(Kv::GetBulidName()) + "错误:保存文件" + dwg + "失败", 0), 0u)
      << Messages()[0];
  EXPECT_EQ(kvtest::ReadFile(dwg), "the drawing before");
  // The own format needs its module, which this build lacks: its reason is said, nothing is
  // written.
  boxes.Answer(IDOK);
  const std::string kvg = folder->File("plan.kvg");
  ASSERT_TRUE(Run(&KvDrawSaveCommands::SaveAsDwg, kvg));
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_NE(Messages()[1], "保存成功");
  EXPECT_FALSE(Messages()[1].empty());
  EXPECT_FALSE(std::filesystem::exists(kvg));
  // A cancelled dialog ends the command.
  boxes.Answer(IDOK);
  ASSERT_TRUE(Run(&KvDrawSaveCommands::SaveAsDwg, ""));
  // Still the two messages from the runs before, so cancelling reported neither success nor
  // failure.
  EXPECT_EQ(Messages().size(), 2u);
}

TEST_F(SaveCommands, SaveDwgTurnsTheOldFileIntoTheFirstFreeHiddenBackup) {
  // Occupies plan.dxf1.bak to plan.dxf3.bak, which makes 4 the first free number. Each file holds
  // its own number as text, so an overwritten one can be told.
  for (const char* n : {"1", "2", "3"}) kvtest::WriteFile(plan + n + ".bak", n);
  struct Case {
    bool backups;
    const char* newBackup;  // null: none is made
  } cases[] = {{false, nullptr}, {true, "4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.backups);
    KvDrawData::Get().autoBakFile = c.backups;
    // Read anew for each case, because the first save has already rewritten the plan: the backup
    // must hold the file as it was just before the second save, not the original.
    const std::string before = kvtest::ReadFile(plan);
    KvDrawSaveCommands::SaveDwg();
    EXPECT_EQ(Messages().back(), "保存成功");
    EXPECT_EQ(Dump(plan).rfind("AC1015 audit 0\n", 0), 0u);
    if (c.newBackup != nullptr) {
      const std::string backup = plan + c.newBackup + ".bak";
      EXPECT_EQ(kvtest::ReadFile(backup), before);
      const DWORD attributes = GetFileAttributesW(Wide(backup).GetString());
      // INVALID_FILE_ATTRIBUTES has this bit set as well, so it is the content check above that
      // shows the backup exists.
      EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
    }
    for (const char* n : {"1", "2", "3"}) EXPECT_EQ(kvtest::ReadFile(plan + n + ".bak"), n);
  }
  // Covers the case without backups too: had the first save made number 4, the second would have
  // moved on to 5.
  EXPECT_FALSE(std::filesystem::exists(plan + "5.bak"));
}

TEST_F(SaveCommands, SaveDwgOfAWebDrawingAsksForANameInstead) {
  // The upper-case scheme makes the test depend on the web name being recognised whatever its
  // case.
  doc->DataBase()->imp()->SetDocumentFileName(L"HTTPS://example.com/plan.dxf");
  EXPECT_TRUE(Run(&KvDrawSaveCommands::SaveDwg, ""));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(kvtest::ReadFile(plan), original);
}

TEST_F(SaveCommands, ExportPdfWritesTheCommandsLargerLandscapePage) {
  if (!kvtest::HavePoppler()) GTEST_SKIP() << "poppler-utils is missing";
  const std::string pdf = folder->File("plan.pdf");
  ASSERT_TRUE(Run(&KvDrawSaveCommands::ExportPdf, pdf));
  EXPECT_EQ(Messages(), std::vector<std::string>{"导出Pdf成功"});
  // The command exports every layout: model space and the drawing's one paper layout.
  const auto pages = kvtest::PdfPageSizes(pdf);
  ASSERT_EQ(pages.size(), 2u);
  // Only the proportion is compared, 3570 / 2550 = 1.4, so the unit of the page sizes does not
  // matter. A portrait page would give about 0.71 and fail.
  for (const auto& [width, height] : pages) EXPECT_NEAR(width / height, 3570.0 / 2550.0, 1e-3);
}

TEST_F(SaveCommands, ExportDwfAndPdfShareTheirRememberedFolder) {
  if (!kvtest::HavePoppler()) GTEST_SKIP() << "poppler-utils is missing";
  CWinApp app;  // the host's profile, where the folders are remembered
  const std::string exports = folder->MakeFolder("exports");
  ASSERT_TRUE(Run(&KvDrawSaveCommands::ExportPdf, exports + "/plan.pdf"));
  EXPECT_EQ(Messages(), std::vector<std::string>{"导出Pdf成功"});
  // The DWF dialog starts where the PDF one ended.
  UiDialogScript script;
  std::string initial;
  // Run() can only choose a file or cancel, so this test answers the dialog itself to read its
  // starting folder while it is open.
  script.Then([&](CDialog& d) {
    const LPCTSTR start = static_cast<CFileDialog&>(d).m_ofn.lpstrInitialDir;
    initial = start != nullptr ? Utf8(start) : "";
    d.EndDialog(IDCANCEL);
  });
  KvDrawSaveCommands::ExportDwf();
  EXPECT_EQ(initial, exports + "/");
  // The one message is from the PDF export; the cancelled DWF dialog adds none.
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(SaveCommands, AFailedDwfExportSaysTheModulesReasonAndLeavesTheTargetAlone) {
  // This build's DWG module has no DWF writer.
  const std::string dwf = folder->Write("plan.dwf", "the export before");
  ASSERT_TRUE(Run(&KvDrawSaveCommands::ExportDwf, dwf));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0],
            "导出dwf文件失败!原因为：" + Utf8(Kv::GetBulidName()) + "错误:导出dwf文件失败..");
  EXPECT_EQ(kvtest::ReadFile(dwf), "the export before");
}

TEST_F(SaveCommands, WithoutAPictureWriterTheJpegFailsWithOneDebugLine) {
  // Must be in place before the command runs, since the debug line is written during the export.
  WinDebugCapture debug;
  const std::string jpg = folder->File("view.jpg");
  ASSERT_TRUE(Run(&KvDrawSaveCommands::ExportJpg, jpg));
  EXPECT_EQ(Messages(), std::vector<std::string>{"保存Jpg文件失败!"});
  int lines = 0;
  for (const std::string& line : debug.Lines())
    if (line.find("no picture writer") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
  EXPECT_FALSE(std::filesystem::exists(jpg));
}

// The longer side becomes 200 and the other follows in proportion: 800 x 600 is scaled by 200 /
// 800 = 0.25, giving 200 x 150. Small views are enlarged, so 100 x 100 fills the square. A side
// never drops to zero: 1e6 x 1 would give a height of 0.0002, and 1 is returned.
TEST(PreviewSize, FitsTheViewIntoTwoHundredSquare) {
  struct Case {
    double w, h;
    int pw, ph;
  } cases[] = {{800, 600, 200, 150},
               {600, 800, 150, 200},
               {100, 100, 200, 200},
               {1e6, 1, 200, 1},
               {1, 1e6, 1, 200}};
  for (const Case& c : cases) {
    int pw = 0, ph = 0;
    KvDrawFileSave::PreviewSize(c.w, c.h, pw, ph);
    EXPECT_EQ(pw, c.pw) << c.w << " x " << c.h;
    EXPECT_EQ(ph, c.ph) << c.w << " x " << c.h;
  }
}

TEST_F(SaveCommands, TheBlackAndWhiteColoursSpareFrozenLayersAndComeBackOnRestore) {
  const std::string before = folder->File("before.dxf");
  // The baseline is written by the same call as the later files, so differences between the dumps
  // come from the colours and not from the writer.
  ASSERT_EQ(
      KvDrawFileSave::SaveByExtension(doc, Wide(before), nullptr, 31, nullptr, nullptr, 1, false),
      1);
  const std::string painted = folder->File("painted.dxf");
  const std::string restored = folder->File("restored.dxf");
  {
    TempModifyBlackWhiteColor colours;
    colours.ModifyColors(doc->DataBase(), false, nullptr);
    // A second change before the restore must not lose the colours from before the first.
    QyCmColor red;
    red.setColorIndex(1);
    colours.ModifyColors(doc->DataBase(), false, &red);
    // Goes back to the default colour, so the painted file must show index 7 and no trace of the
    // red in between.
    colours.ModifyColors(doc->DataBase(), false, nullptr);
    ASSERT_EQ(KvDrawFileSave::SaveByExtension(doc, Wide(painted), nullptr, 31, nullptr, nullptr, 1,
                                              false),
              1);
    // Called explicitly and saved while the object still lives, so the restored file shows the
    // work of Restore() and not of the destructor.
    colours.Restore();
    ASSERT_EQ(KvDrawFileSave::SaveByExtension(doc, Wide(restored), nullptr, 31, nullptr, nullptr, 1,
                                              false),
              1);
  }
  EXPECT_EQ(Rows(restored), Rows(before));
  // Every entity of model space and every attribute takes index 7 but the circle on the frozen
  // layer; in the block the line by block keeps its colour and the red one turns; explicit layer
  // colours turn too, and the text loses its inline colour.
  EXPECT_EQ(Rows(painted),
            "\nATTRIB 0 7\nCIRCLE DOORS 7\nCIRCLE HIDDEN 4\nINSERT WALLS 7\nLINE WALLS 7\n"
            "LINE WALLS 7\nLWPOLYLINE DOORS 7\nMTEXT DOORS 7 {red} text\nTAG ATTDEF 256\n"
            "TAG LINE 0\nTAG LINE 7\nTEXT WALLS 7\nlayer 0 7\nlayer DOORS 7\nlayer Defpoints 7\n"
            "layer HIDDEN 7\nlayer WALLS 7\n");
}

TEST_F(SaveCommands, ClearedChangesAreNotRestoredOnDestruction) {
  const std::string before = folder->File("before.dxf");
  const std::string after = folder->File("after.dxf");
  ASSERT_EQ(
      KvDrawFileSave::SaveByExtension(doc, Wide(before), nullptr, 31, nullptr, nullptr, 1, false),
      1);
  {
    TempModifyBlackWhiteColor colours;
    colours.ModifyColors(doc->DataBase(), true, nullptr);
    // Drops the remembered colours, so the end of the scope has nothing to put back and the
    // painted colours stay in the document.
    colours.Clear();
  }
  ASSERT_EQ(
      KvDrawFileSave::SaveByExtension(doc, Wide(after), nullptr, 31, nullptr, nullptr, 1, false),
      1);
  EXPECT_NE(Rows(after), Rows(before));
  // The inequality above would be met by any difference at all; this row shows that the difference
  // is the painted colour.
  EXPECT_NE(Rows(after).find("CIRCLE DOORS 7"), std::string::npos);
}

TEST(FileReplace, WritesBesideTheTargetAndPutsTheFileOverItOnlyOnCommit) {
  kvtest::TempFolder folder("kvreplace");
  const std::string target = folder.Write("plan.dxf", "before");
  // A file already under the first temporary name is neither used nor touched.
  const std::string planted = folder.Write("plan.~1.dxf", "planted");
  {
    KvFileReplace replace(Wide(target));
    ASSERT_TRUE(replace.IsValid());
    EXPECT_EQ(Utf8(replace.TempPath()), folder.File("plan.~2.dxf"));
    // The scope ends without Commit(), as when a save breaks off halfway: the destructor has to
    // remove the temporary file and leave the target as it was.
    kvtest::WriteFile(Utf8(replace.TempPath()), "half");
  }
  EXPECT_EQ(kvtest::ReadFile(target), "before");
  EXPECT_FALSE(std::filesystem::exists(folder.File("plan.~2.dxf")));
  {
    // The number 2 is free again after the first object's cleanup, which is why the check after
    // the commit looks for that same name.
    KvFileReplace replace(Wide(target));
    kvtest::WriteFile(Utf8(replace.TempPath()), "after");
    EXPECT_TRUE(replace.Commit());
  }
  EXPECT_EQ(kvtest::ReadFile(target), "after");
  EXPECT_EQ(kvtest::ReadFile(planted), "planted");
  EXPECT_FALSE(std::filesystem::exists(folder.File("plan.~2.dxf")));
  // A name without an extension keeps none.
  KvFileReplace bare(Wide(folder.File("noext")));
  // The marker normally goes between stem and extension, plan.~1.dxf; with no extension it simply
  // ends the name.
  EXPECT_EQ(Utf8(bare.TempPath()), folder.File("noext.~1"));
}

}  // namespace
