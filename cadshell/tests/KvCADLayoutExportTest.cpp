// The export of the current layout into a drawing of its own: refused in model space before any
// dialog, nothing on a cancelled dialog, and the file written in the format its name asks for
// (or its failure told) with the folder remembered for the next dialog.
#include <gtest/gtest.h>

#include <string>

#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadshell/CKvCADView.h"
#include "cadshell/tests/CommandTestSupport.h"
#include "drawcore/commands/CPreviewFileDialog.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CDialog.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"
#include "platform/win/WinPath.h"

namespace {

// The own format's module as a test stands it in: it records the files it is asked to write.
class SavingModule : public IKvFile {
 public:
  HBITMAP GetPreviewBmp(const wchar_t*) override { return nullptr; }
  Qycore::ErrorStatus readFile(QyDbDatabase*, const wchar_t*, const wchar_t*, unsigned char*,
                               int32_t) override {
    return Qycore::eInvalidInput;
  }
  Qycore::ErrorStatus saveAs(QyDbDatabase*, const wchar_t* file, const wchar_t*, int,
                             unsigned char**, int32_t*, bool) override {
    saved.emplace_back(file);
    return Qycore::eOk;
  }
  void Reserved() override {}
  bool IsHavePassword(const wchar_t*) override { return false; }
  std::vector<CString> saved;
};

class LayoutExport : public ShellCommandTest {
 protected:
  void SetUp() override {
    ShellCommandTest::SetUp();
    CKvCADView* view = NewView();
    ASSERT_NE(view, nullptr);
    control = ControlOf(view);
    ASSERT_NE(control, nullptr);
    KvDraw::SetCurOcxHandle(control);
  }
  void ToPaper() {
    ASSERT_FALSE(KvDraw::CreateLayout(control, L"Plan").isNull());
    ASSERT_EQ(control->GetDocument()->HostApplicationServices()->layoutManager()->setCurrentLayout(
                  L"Plan"),
              Qycore::eOk);
  }
  void AddLine() {
    auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(100, 50, 0));
    ASSERT_EQ(KplDbgUtils::addToCurrentSpaceAndClose(line, control->GetDocument()->GetDatabase()),
              Qycore::eOk);
  }
  // Runs the export with the save dialog answered by the file (empty: cancelled); the messages
  // shown and the number of dialogs.
  std::vector<std::string> Export(const CString& file, size_t* dialogCount = nullptr) {
    UiDialogScript dialogs;
    dialogs.Then([this, file](CDialog& d) {
      auto& dialog = static_cast<CPreviewFileDialog&>(d);
      shownFolder = dialog.GetFolderPath();
      if (!file.IsEmpty()) dialog.UiSelectFile(file);
      dialog.EndDialog(file.IsEmpty() ? IDCANCEL : IDOK);
    });
    WinMessageBoxScript boxes;
    boxes.Answer(IDOK);
    Run(control, L"KvC_ExportLayoutToDWG");
    if (dialogCount != nullptr) *dialogCount = dialogs.Dialogs().size();
    std::vector<std::string> texts;
    for (const auto& box : boxes.Shown()) texts.push_back(box.text);
    return texts;
  }
  CString OpenDir() const {
    return CString(WinGetProfileString(L"KvCloud", L"OpenDir", L"(none)").c_str());
  }

  COcxDlg* control = nullptr;
  CString shownFolder;
};

TEST_F(LayoutExport, ModelSpaceIsRefusedBeforeAnyDialog) {
  AddLine();
  size_t dialogs = 9;
  EXPECT_EQ(Export(Path("out.dxf"), &dialogs),
            std::vector<std::string>{"当前空间是模型空间，需要切换到布局空间"});
  EXPECT_EQ(dialogs, 0u);
}

TEST_F(LayoutExport, ACancelledDialogDoesNothing) {
  ToPaper();
  AddLine();
  size_t dialogs = 0;
  EXPECT_TRUE(Export(CString(), &dialogs).empty());
  EXPECT_EQ(dialogs, 1u);
  EXPECT_EQ(shownFolder, CString(L"C:\\"));
  EXPECT_EQ(OpenDir(), CString(L"(none)"));
}

// The layout's entities are written to the chosen file in the format its extension names, and
// the next dialog starts in its folder; a DWG target cannot be written here (DWG stays
// unavailable), which is told as a failure.
TEST_F(LayoutExport, TheLayoutIsWrittenAndItsFolderRemembered) {
  ToPaper();
  AddLine();
  const CString target = Path("plan-out.dxf");
  EXPECT_EQ(Export(target), std::vector<std::string>{"转换成功"});
  const CString folderWithSeparator = target.Left(target.ReverseFind(L'/') + 1);
  EXPECT_EQ(OpenDir(), folderWithSeparator);
  if (kvtest::HaveEzdxf()) {
    const std::string lines = kvtest::CommandOutput(
        "/usr/bin/python3 -c \"import sys, ezdxf; d = ezdxf.readfile(sys.argv[1]); "
        "print(len(d.modelspace().query('LINE')))\" '" +
        WinNativePath(target.GetString()) + "'");
    EXPECT_EQ(lines, "1\n");
  }
  {
    SavingModule module;
    IKvFile::AtuoLoad();
    IKvFile* const previous = IKvFile::Get();
    IKvFile::Init(&module);
    const CString own = Path("plan-out.kvg");
    EXPECT_EQ(Export(own), std::vector<std::string>{"转换成功"});
    IKvFile::Init(previous);
    EXPECT_EQ(module.saved, std::vector<CString>{own});
  }
  EXPECT_EQ(Export(Path("plan-out.dwg")), std::vector<std::string>{"转换失败"});
  EXPECT_EQ(shownFolder, folderWithSeparator);
}

}  // namespace
