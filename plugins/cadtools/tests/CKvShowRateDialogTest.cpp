// The batch conversions: the progress dialog's hidden control reads each file and writes it into
// the output folder, one file a tick, naming each target after its source; the dialogs choose
// the files and the encryption dialog seals them with a password that is never kept as text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drawcore/control/KvDraw.h"
#include "platform/testing/PdfCheck.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CFileDialog.h"
#include "platform/win/MessageBox.h"
#include "plugins/cadtools/cut/CDWGBatchAddFlockDialog.h"
#include "plugins/cadtools/cut/CKvShowRateDialog.h"
#include "plugins/cadtools/cut/KvResourceScope.h"
#include "plugins/cadtools/tests/CutDialogTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Rate = CKvShowRateDialog;

// Drives batch conversions through scripted dialogs and checks the written files, the captions,
// the message boxes and the stored profile. The fixture lays out an input folder and an output
// folder; Convert builds the progress dialog directly, while the two command tests reach it
// through the file list and the file dialog. In both ways RunTicks sends the timer messages by
// hand, so each file is handled at a known moment. Script steps are used up in the order in which
// the dialogs open, so a nested dialog's step has to follow that of the dialog opening it.
std::vector<std::string> Texts(const WinMessageBoxScript& boxes) {
  std::vector<std::string> texts;
  for (const WinMessageBoxRecord& box : boxes.Shown()) texts.push_back(box.text);
  return texts;
}

class BatchConversion : public CutDialogTest {
 protected:
  void SetUp() override {
    CutDialogTest::SetUp();
    // A skip in the base SetUp does not end this override, so it has to return by itself before it
    // uses the folder and the control.
    if (IsSkipped()) return;
    KvDraw::SetProfileInt(Rate::kTickEntry, 0, Rate::kSection);
    fs::create_directories(folder->Path() + "/in");
    fs::create_directories(folder->Path() + "/out");
    fs::copy_file(drawingPath, In("a.dxf"));
    // b.kvg is saved from the open control and not copied, which gives a second input in the other
    // format.
    ASSERT_NE(
        KvDraw::SaveDwg(control, CString(In("b.kvg").c_str()), nullptr, 409, nullptr, nullptr), 0);
  }
  std::string In(const std::string& name) { return folder->Path() + "/in/" + name; }
  std::string Out(const std::string& name) { return folder->Path() + "/out/" + name; }
  CString OutFolder() { return CString((folder->Path() + "/out").c_str()); }
  static std::vector<CString> Paths(const std::vector<std::string>& paths) {
    std::vector<CString> out;
    for (const std::string& p : paths) out.emplace_back(p.c_str());
    return out;
  }
  // Runs the progress dialog's timers to the end, recording the caption after each file.
  static void RunTicks(CDialog& d, size_t files, std::vector<CString>& captions) {
    // The start timer comes once; after it each file timer message stands for one file, and the
    // caption read next belongs to that file.
    d.SendMessage(WM_TIMER, Rate::kStartTimer, 0);
    for (size_t i = 0; i < files; ++i) {
      d.SendMessage(WM_TIMER, Rate::kFileTimer, 0);
      captions.push_back(d.GetWindowText());
    }
    // One tick more than there are files lets the dialog find its list used up. Its caption is not
    // recorded, so captions grows by exactly one entry per file.
    d.SendMessage(WM_TIMER, Rate::kFileTimer, 0);
  }
  void Convert(const std::vector<std::string>& files, const TCHAR* extension,
               std::vector<CString>& captions, const CString& password = CString(),
               bool blackWhite = false) {
    Rate rate(blackWhite, OutFolder(), Paths(files), extension, password, nullptr);
    UiDialogScript script;
    script.Then([&](CDialog& d) {
      // Before the first tick the caption names only the target format, such as 正在准备转向pdf.
      EXPECT_EQ(d.GetWindowText(), CString(_T("正在准备转向")) + extension);
      RunTicks(d, files.size(), captions);
      d.EndDialog(IDOK);
    });
    // Held until DoModal has returned, since the dialog is made here directly and not by a
    // command.
    const KvResourceScope resources;
    (void)rate.DoModal();
    // Without this check a dialog that never opened would leave its step unrun and show up only as
    // missing captions.
    EXPECT_EQ(script.Pending(), 0u);
  }
};

TEST_F(BatchConversion, TwoDrawingsGiveTwoPdfsAndTheOpenDrawingStaysCurrent) {
  if (!kvtest::HavePoppler()) GTEST_SKIP() << "poppler-utils is missing";
  WinMessageBoxScript boxes;
  std::vector<CString> captions;
  Convert({In("a.dxf"), In("b.kvg")}, _T("pdf"), captions);
  EXPECT_EQ(captions, (std::vector<CString>{_T("(1/2)正在从a.dxf转到a.pdf"),
                                            _T("(2/2)正在从b.kvg转到b.pdf")}));
  EXPECT_EQ(Texts(boxes), (std::vector<std::string>{Narrow(_T("转换完成！"))}));
  for (const char* name : {"a.pdf", "b.pdf"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(kvtest::PdfInfo(Out(name))["Pages"], "1");
  }
  // The files are read into another control than the test's, so the current handle must still be
  // the open drawing's afterwards.
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), control);
}

TEST_F(BatchConversion, FailuresAreCountedASourceIsNeverOverwrittenAndNamesStayApart) {
  fs::create_directories(folder->Path() + "/in/more");
  fs::copy_file(drawingPath, In("more/a.dxf"));
  // This source already lies in the output folder, so converting it to kvg would give its own path
  // as the target.
  fs::copy_file(In("b.kvg"), Out("c.kvg"));
  const std::string before = kvtest::ReadFile(Out("c.kvg"));
  WinMessageBoxScript boxes;
  std::vector<CString> captions;
  // Four files, two failures: missing.dxf cannot be read and c.kvg would replace itself. The two
  // files called a.dxf come from different folders and both succeed.
  Convert({In("missing.dxf"), In("a.dxf"), In("more/a.dxf"), Out("c.kvg")}, _T("kvg"), captions);
  // Failing files get a caption too, hence four; the assertion also guards the index below.
  ASSERT_EQ(captions.size(), 4u);
  EXPECT_EQ(captions[2], CString(_T("(3/4)正在从a.dxf转到a-1.kvg")));
  EXPECT_TRUE(fs::exists(Out("a.kvg")));
  EXPECT_TRUE(fs::exists(Out("a-1.kvg")));
  EXPECT_FALSE(fs::exists(Out("missing.kvg")));
  EXPECT_EQ(kvtest::ReadFile(Out("c.kvg")), before);
  EXPECT_EQ(Texts(boxes), (std::vector<std::string>{Narrow(_T("转换完成！2个文件转换失败"))}));
}

TEST_F(BatchConversion, TargetNamesFollowTheirSources) {
  const struct {
    const TCHAR* source;
    const TCHAR* target;
  } cases[] = {{_T("D:\\in\\a.dwg"), _T("a.pdf")},         {_T("/in/b.kvg"), _T("b.pdf")},
               {_T("/in/x/A.dxf"), _T("A-1.pdf")},         {_T("/in/a.dxf"), _T("a-2.pdf")},
               {_T("/in/plan.v2.dxf"), _T("plan.v2.pdf")}, {_T("/in/noext"), _T("noext.pdf")}};
  // The set is shared by all the rows, so their order counts: a.pdf is taken by the first row,
  // A.dxf then gets A-1.pdf because case is ignored, and the later a.dxf finds both taken and gets
  // a-2.pdf. Only the last extension is replaced, as plan.v2.dxf shows.
  std::set<CString> taken;
  for (const auto& c : cases)
    EXPECT_EQ(Rate::TargetName(c.source, _T("pdf"), taken), CString(c.target)) << c.source;
}

TEST_F(BatchConversion, TheJpegDialogConvertsTheChosenFilesToPictures) {
  if (!kvtest::HavePythonModule("PIL")) GTEST_SKIP() << "python3-pil is missing";
  KvDraw::SetProfileString(UtilDwgCut::kSavePath, OutFolder(), UtilDwgCut::kSection);
  // The box opens as the cut dialog stored it, and the batch dialog stores nothing.
  KvDraw::SetProfileInt(_T("dwg"), 1, UtilDwgCut::kSection);
  KvDraw::SetProfileInt(_T("jpg"), 0, UtilDwgCut::kSection);
  WinMessageBoxScript boxes;
  // Queued before the command runs, as the question about removing a.dxf comes up inside the
  // script step.
  boxes.Answer(IDYES);
  std::vector<CString> captions;
  UiDialogScript script;
  script
      .Then([&](CDialog& d) {
        EXPECT_NE(d.GetWindowText().Find(_T("DWG批量转JPG")), -1);
        EXPECT_EQ(dynamic_cast<CButton*>(d.GetDlgItem(UtilDwgCut::kBlackWhite))->GetCheck(),
                  BST_CHECKED);
        Click(d, UtilDwgCut::kBlackWhite);
        // The file dialog's step runs inside this click, so the list is already filled when the
        // next line looks at it.
        ClickItem(d, 0);  // the file dialog comes next
        auto& batch = dynamic_cast<CDWGBatchDialog&>(d);
        // Three chosen files and one further entry make four; after the removal two files and
        // three pictures remain.
        ASSERT_EQ(batch.items().size(), 4u);
        EXPECT_EQ(batch.items()[1].text, CString(_T("b.kvg")));
        ClickItem(d, 0);  // removes a.dxf (answered Yes)
        ASSERT_EQ(batch.files().size(), 2u);
        EXPECT_EQ(batch.items()[0].text, CString(_T("b.kvg")));
        EXPECT_EQ(batch.pictures().size(), 3u);
        // The progress dialog runs inside this click as well, and the list dialog is left only
        // after it has ended.
        Click(d, UtilDwgCut::kStart);
        Click(d, UtilDwgCut::kExit);
      })
      .Then([&](CDialog& d) {
        static_cast<CFileDialog&>(d).UiSelectFiles(
            Paths({In("a.dxf"), In("b.kvg"), In("missing.dxf")}));
      })
      .End(IDOK)
      .Then([&](CDialog& d) {
        RunTicks(d, 2, captions);
        d.EndDialog(IDOK);
      });
  Command(_T("Kv_DWGBacthToJpgDialog"))();
  EXPECT_EQ(script.Pending(), 0u);
  ASSERT_EQ(captions.size(), 2u);
  // The count covers the files left in the list, so b.kvg is 1 of 2 although it was chosen second.
  EXPECT_EQ(captions[0], CString(_T("(1/2)正在从b.kvg转到b.jpg")));
  const KvColours picture = Colours(Out("b.jpg"));
  EXPECT_GT(picture.width, 0);
  EXPECT_FALSE(fs::exists(Out("a.jpg")));
  EXPECT_EQ(Texts(boxes).back(), Narrow(_T("转换完成！1个文件转换失败")));
  // The box was unticked above, yet the stored 1 is still there.
  EXPECT_EQ(KvDraw::GetProfileIntW(_T("dwg"), 0, UtilDwgCut::kSection), 1);
  EXPECT_EQ(KvDraw::GetProfileIntW(_T("jpg"), 0, UtilDwgCut::kSection), 0);
}

TEST_F(BatchConversion, EncryptedFilesOpenOnlyWithTheirPasswordWhichIsKeptProtected) {
  KvDraw::SetProfileString(UtilDwgCut::kSavePath, OutFolder(), UtilDwgCut::kSection);
  // A password left as plain text by an older version is not used.
  KvDraw::SetProfileString(CDWGBatchAddFlockDialog::kPasswordEntry, _T("740938"),
                           CDWGBatchAddFlockDialog::kSection);
  WinMessageBoxScript boxes;
  UiDialogScript script;
  script
      .Then([&](CDialog& d) {
        EXPECT_EQ(Text(d, CDWGBatchAddFlockDialog::kPassword), CString());
        EXPECT_FALSE(d.GetDlgItem(UtilDwgCut::kBlackWhite)->IsWindowVisible());
        ClickItem(d, 0);
        Click(d, UtilDwgCut::kStart);  // no password: refused
        SetText(d, CDWGBatchAddFlockDialog::kPassword, _T("口令 7"));
        Click(d, UtilDwgCut::kStart);
        // The list dialog stays open after the conversion and has to be closed by the script.
        d.SendMessage(WM_CLOSE);
      })
      .Then([&](CDialog& d) { static_cast<CFileDialog&>(d).UiSelectFiles(Paths({In("a.dxf")})); })
      .End(IDOK)
      .Then([&](CDialog& d) {
        std::vector<CString> captions;
        RunTicks(d, 1, captions);
        d.EndDialog(IDOK);
      });
  Command(_T("Kv_DWGBacthAddFlockDialog"))();
  EXPECT_EQ(script.Pending(), 0u);
  // The refused start shows its box and opens no progress dialog, so just one set of ticks is
  // needed.
  EXPECT_EQ(Texts(boxes),
            (std::vector<std::string>{Narrow(_T("密码不能为空")), Narrow(_T("转换完成！"))}));
  const std::string sealed = kvtest::ReadFile(Out("a.kvg"));
  ASSERT_FALSE(sealed.empty());
  EXPECT_EQ(sealed.find("SECTION"), std::string::npos);
  EXPECT_EQ(sealed.find("CIRCLE"), std::string::npos);
  const CString path(Out("a.kvg").c_str());
  // The wrong password is the beginning of the right one, so a partial match must not open the
  // file either.
  EXPECT_EQ(KvDraw::ReadKvg(control, path, L"口令", nullptr, 0), 0);
  EXPECT_NE(KvDraw::GetLastError().Find(_T("密码错误")), -1) << Narrow(KvDraw::GetLastError());
  EXPECT_EQ(KvDraw::ReadKvg(control, path, nullptr, nullptr, 0), 0);
  EXPECT_NE(KvDraw::ReadKvg(control, path, L"口令 7", nullptr, 0), 0);
  // The profile holds the password only in its protected form, which the next dialog opens.
  const CString stored = KvDraw::GetProfileStringW(CDWGBatchAddFlockDialog::kPasswordEntry,
                                                   CString(), CDWGBatchAddFlockDialog::kSection);
  EXPECT_EQ(stored.Left(3), CString(_T("dp:")));
  EXPECT_EQ(stored.Find(_T("口令")), -1);
  // Reading the entry back gives the whole password, with its space and its Chinese characters.
  EXPECT_EQ(CDWGBatchAddFlockDialog::LoadPassword(), CString(_T("口令 7")));
}

}  // namespace
