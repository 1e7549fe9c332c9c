// The open and import commands run from the command line with their dialogs answered by dialog
// scripts: where each dialog starts and what it offers, the folder remembered and the file's
// name on the control window, the road each read takes, the password of an enciphered file,
// and each command's failure message. The drawings are DXFs and a picture made at test time;
// what the control then holds is saved as DXF and read back with ezdxf.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/core/KvError.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "drawcore/commands/CGetPasswordDialog.h"
#include "drawcore/commands/CGetWebFileDialog.h"
#include "drawcore/commands/CPreviewFileDialog.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/commands/KvDrawOpenCommands.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/win/CodePage.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"

namespace {

std::string Utf8(const CString& text) { return WinWideToMultiByte(text.GetString(), CP_UTF8); }
std::wstring Wide(const std::string& text) { return WinMultiByteToWide(text, CP_UTF8); }

// One line per entity of the model space; an image with its size in pixels, the vectors of
// one pixel, its corner and its definition's size.
constexpr const char* kReader = R"PY(
for e in d.modelspace():
    t = e.dxftype()
    if t == 'IMAGE':
        size = e.image_def.dxf.image_size if e.image_def is not None else (0, 0)
        print('IMAGE', e.dxf.image_size[0], e.dxf.image_size[1], e.dxf.u_pixel[0],
              e.dxf.u_pixel[1], e.dxf.v_pixel[0], e.dxf.v_pixel[1], e.dxf.insert[0],
              e.dxf.insert[1], size[0], size[1])
    else:
        print(t)
)PY";

// A drawing of `count` lines, or a Pillow picture of width x height pixels.
constexpr const char* kWriter = R"PY(
import sys
if sys.argv[2] == 'picture':
    from PIL import Image
    Image.new('RGB', (int(sys.argv[3]), int(sys.argv[4])), (0, 128, 255)).save(sys.argv[1])
else:
    import ezdxf
    d = ezdxf.new('R2010')
    for i in range(int(sys.argv[3])):
        d.modelspace().add_line((i, 0), (i, 10))
    d.saveas(sys.argv[1])
)PY";

class OpenCommands : public DrawCommandTest {
 protected:
  OpenCommands() : DrawCommandTest(kReader) {}
  void SetUp() override {
    DrawCommandTest::SetUp();
    if (SetUpStopped()) return;
    writer = folder->Write("write.py", kWriter);
    // The host application, whose profile keeps the remembered folders.
    if (AfxGetApp() == nullptr) app = std::make_unique<CWinApp>();
  }
  void TearDown() override {
    Kv::SetDefaultDirectory(CString());
    DrawCommandTest::TearDown();
    app.reset();
  }
  std::string Lines(const std::string& name, int count) {
    const std::string path = folder->File(name);
    kvtest::CommandOutput("/usr/bin/python3 " + writer + " " + path + " lines " +
                          std::to_string(count));
    return path;
  }
  std::string Picture(const std::string& name, int width, int height) {
    const std::string path = folder->File(name);
    kvtest::CommandOutput("/usr/bin/python3 " + writer + " " + path + " picture " +
                          std::to_string(width) + " " + std::to_string(height));
    return path;
  }
  // The file dialog's answer: the file chosen, or Cancel for an empty path; what it was opened
  // with is kept.
  void AnswerFile(const std::string& path) {
    script.Then([this, path](CDialog& d) {
      auto& dialog = static_cast<CFileDialog&>(d);
      seen.initialFolder = dialog.m_ofn.lpstrInitialDir != nullptr
                               ? CStringA(dialog.m_ofn.lpstrInitialDir).GetString()
                               : "";
      seen.filter =
          dialog.m_ofn.lpstrFilter != nullptr ? CStringA(dialog.m_ofn.lpstrFilter).GetString() : "";
      seen.extension =
          dialog.m_ofn.lpstrDefExt != nullptr ? CStringA(dialog.m_ofn.lpstrDefExt).GetString() : "";
      seen.flags = dialog.m_ofn.Flags;
      seen.preview = dynamic_cast<CPreviewFileDialog*>(&d) != nullptr;
      if (path.empty()) {
        d.EndDialog(IDCANCEL);
        return;
      }
      dialog.UiSelectFile(CString(path.c_str()));
      d.EndDialog(IDOK);
    });
  }
  int ModelEntities() { return static_cast<int>(Saved().size()); }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const WinMessageBoxRecord& box : boxes.Shown()) texts.push_back(box.text);
    return texts;
  }
  std::string WindowText() { return CStringA(control->GetWindowText()).GetString(); }

  struct Seen {
    std::string initialFolder, filter, extension;
    DWORD flags = 0;
    bool preview = false;
  } seen;
  std::string writer;
  std::unique_ptr<CWinApp> app;
  UiDialogScript script;
  WinMessageBoxScript boxes;
};

TEST_F(OpenCommands, APictureOpensAsOneImageOfItsPixelSize) {
  if (!kvtest::HavePythonModule("PIL")) GTEST_SKIP() << "python3-pil is missing";
  const std::string png = Picture("photo.png", 37, 23);
  AnswerFile(png);
  Run(L"OpenDwg");
  EXPECT_TRUE(Messages().empty());
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].type, "IMAGE");
  ExpectNumbers(saved[0], {37, 23, 1, 0, 0, 1, 0, 0, 37, 23});
}

// What each file command's dialog offers and where it starts, with a default directory set and
// both remembered folders in the profile; a cancelled dialog changes nothing.
TEST_F(OpenCommands, EachDialogStartsWhereItsCommandSaysAndACancelChangesNothing) {
  const std::string byDefault = folder->MakeFolder("default") + "/";
  const std::string opened = folder->MakeFolder("opened") + "/";
  const std::string kvg = folder->MakeFolder("kvg") + "/";
  Kv::SetDefaultDirectory(CString(byDefault.c_str()));
  WinWriteProfileString(L"KvDraw", L"OpenDir", Wide(opened));
  WinWriteProfileString(L"KvDraw", L"OpenDirKvg", Wide(kvg));
  ASSERT_NE(KvDraw::ReadDwg(control, CString(Lines("plan.dxf", 3).c_str()), false, Qycore::kReadAll,
                            nullptr, nullptr, 0, nullptr, false, 0),
            0);
  control->SetWindowText(_T("before"));
  const std::string build = CStringA(Kv::GetBulidName()).GetString();
  struct Case {
    const wchar_t* command;
    std::string startsIn, extension, filterStart;
    bool preview;
  };
  const Case cases[] = {
      {L"OpenDwg", byDefault, "dwg", "DWG files (*.dwg)|*.dwg|DXF files (*.dxf)|*.dxf|" + build,
       true},
      {L"Kv_OpenKvg", byDefault, "kvg", build + " (*.kvg)|*.kvg|DWG files", true},
      {L"FastOpenDwg", opened, "dwg", "DWG files (*.dwg)|*.dwg|DXF files (*.dxf)|*.dxf||", true},
      {L"ImportDwf", opened, "dwf", "DWF files (*.dwf)|*.dwf||", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.command).GetString());
    AnswerFile("");
    Run(c.command);
    EXPECT_EQ(seen.initialFolder, c.startsIn);
    EXPECT_EQ(seen.extension, c.extension);
    EXPECT_EQ(seen.filter.rfind(c.filterStart, 0), 0u) << seen.filter;
    EXPECT_EQ(seen.preview, c.preview);
    EXPECT_EQ(seen.flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT),
              DWORD{OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT});
  }
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(WindowText(), "before");
  EXPECT_EQ(WinGetProfileString(L"KvDraw", L"OpenDir", L""), Wide(opened));
  EXPECT_EQ(WinGetProfileString(L"KvDraw", L"OpenDirKvg", L""), Wide(kvg));
  EXPECT_EQ(Saved().size(), 3u);
}

// A confirmed dialog remembers the chosen folder under its command's key (also when the
// default directory decided where it started), names the control window after the file and
// reads it. The fast road hands a ".dwf" name to the DWG module like any drawing.
TEST_F(OpenCommands, AChosenDrawingIsRememberedNamedAndRead) {
  Kv::SetDefaultDirectory(CString(folder->MakeFolder("default").c_str()));
  const std::string chosen = folder->MakeFolder("chosen");
  struct Case {
    const wchar_t* command;
    const char* name;
    int lines;
    const wchar_t* key;
  };
  const Case cases[] = {
      {L"OpenDwg", "plan.dxf", 3, L"OpenDir"},
      {L"Kv_OpenKvg", "other.dxf", 2, L"OpenDirKvg"},
      {L"FastOpenDwg", "fast.dwf", 4, L"OpenDir"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.command).GetString());
    WinWriteProfileString(L"KvDraw", c.key, L"");
    const std::string path = chosen + "/" + c.name;
    kvtest::WriteFile(path, kvtest::ReadFile(Lines("source.dxf", c.lines)));
    AnswerFile(path);
    Run(c.command);
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(WinGetProfileString(L"KvDraw", c.key, L""), Wide(chosen + "/"));
    EXPECT_EQ(WindowText(), c.name);
    const std::vector<Entity> saved = Saved();
    ASSERT_EQ(saved.size(), static_cast<size_t>(c.lines));
    EXPECT_EQ(saved[0].type, "LINE");
  }
}

// Each command's failure message; the control then shows an empty drawing.
TEST_F(OpenCommands, AFailedReadIsSaidInTheCommandsOwnWords) {
  const std::string broken = folder->Write("broken.dxf", "no drawing at all");
  const std::string dwf = Lines("plan.dwf", 2);
  const std::string missing = folder->File("missing.dxf");
  struct Case {
    const wchar_t* command;
    std::string path;
    std::string message;  // empty: the error object's text
  };
  const Case cases[] = {
      {L"OpenDwg", broken, ""},
      {L"FastOpenDwg", broken, "打开dwg文件" + broken + "失败"},
      {L"ImportDwf", dwf, "导入dwf文件" + dwf + "失败"},
      {L"_OpenWebDwg", missing, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.command).GetString());
    ASSERT_NE(KvDraw::ReadDwg(control, CString(Lines("plan.dxf", 3).c_str()), false,
                              Qycore::kReadAll, nullptr, nullptr, 0, nullptr, false, 0),
              0);
    Kv::ErrObj().Set2(_T("an older reason"));
    WinMessageBoxScript caseBoxes;
    caseBoxes.Answer(IDOK);
    if (CString(c.command) == _T("_OpenWebDwg")) {
      script.Then([&](CDialog& d) {
        d.GetDlgItem(IDC_WEBFILE_ADDRESS)->SetWindowText(CString(c.path.c_str()));
        static_cast<CGetWebFileDialog&>(d).OnOK();
      });
    } else {
      AnswerFile(c.path);
    }
    Run(c.command);
    const std::string reason = Utf8(Kv::ErrObj().Get());
    EXPECT_EQ(reason.find("an older reason"), std::string::npos) << reason;
    std::string expected = c.message.empty() ? reason : c.message;
    if (CString(c.command) == _T("_OpenWebDwg"))
      expected = "打开路径:" + c.path + " 的文件失败,原因:" + reason;
    ASSERT_EQ(caseBoxes.Shown().size(), 1u);
    EXPECT_FALSE(caseBoxes.Shown()[0].text.empty());
    EXPECT_EQ(caseBoxes.Shown()[0].text, expected);
    EXPECT_EQ(Saved().size(), 0u);
  }
}

// The web dialog starts with the control's sample address; confirmed, the address is opened.
TEST_F(OpenCommands, TheWebDialogOffersTheSampleAddressAndOpensIt) {
  const CString before = KvDrawData::Get().sampleUrl;
  KvDrawData::Get().sampleUrl = CString(Lines("sample.dxf", 2).c_str());
  CString shown;
  script.Then([&](CDialog& d) {
    shown = d.GetDlgItem(IDC_WEBFILE_ADDRESS)->GetWindowText();
    static_cast<CGetWebFileDialog&>(d).OnOK();
  });
  Run(L"_OpenWebDwg");
  EXPECT_EQ(shown, KvDrawData::Get().sampleUrl);
  KvDrawData::Get().sampleUrl = before;
  ASSERT_EQ(script.Dialogs().size(), 1u);
  EXPECT_EQ(script.Dialogs()[0].templateId, IDD_GETWEBFILE_DIALOG);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Saved().size(), 2u);
  // Cancelled, nothing is read.
  script.End(IDCANCEL);
  Run(L"_OpenWebDwg");
  EXPECT_EQ(Saved().size(), 2u);
}

// The own format's module as a test stands it in: every file carries a password, and a read
// takes note of the password it was given.
class PasswordModule : public IKvFile {
 public:
  HBITMAP GetPreviewBmp(const wchar_t*) override { return nullptr; }
  Qycore::ErrorStatus readFile(QyDbDatabase*, const wchar_t*, const wchar_t* password,
                               unsigned char*, int32_t) override {
    passwords.push_back(password != nullptr ? Utf8(password) : "(none)");
    return Qycore::eOk;
  }
  Qycore::ErrorStatus saveAs(QyDbDatabase*, const wchar_t*, const wchar_t*, int, unsigned char**,
                             int32_t*, bool) override {
    return Qycore::eOk;
  }
  void Reserved() override {}
  bool IsHavePassword(const wchar_t*) override { return true; }
  std::vector<std::string> passwords;
};

TEST_F(OpenCommands, AnEncipheredFileAsksItsPasswordAndACancelLeavesTheDrawing) {
  PasswordModule module;
  IKvFile* const previous = IKvFile::Get();
  IKvFile::Init(&module);
  ASSERT_NE(KvDraw::ReadDwg(control, CString(Lines("plan.dxf", 3).c_str()), false, Qycore::kReadAll,
                            nullptr, nullptr, 0, nullptr, false, 0),
            0);
  const std::string secret = folder->Write("secret.kvg", "enciphered");
  AnswerFile(secret);
  CString initial = _T("(not shown)");
  script.Then([&](CDialog& d) {
    initial = d.GetDlgItem(IDC_GETPASSWORD_EDIT)->GetWindowText();
    d.EndDialog(IDCANCEL);
  });
  Run(L"Kv_OpenKvg");
  EXPECT_TRUE(module.passwords.empty());
  EXPECT_EQ(initial, CString());
  EXPECT_EQ(Saved().size(), 3u);
  AnswerFile(secret);
  script.Then([](CDialog& d) {
    d.GetDlgItem(IDC_GETPASSWORD_EDIT)->SetWindowText(_T("pa55"));
    static_cast<CGetPasswordDialog&>(d).OnOK();
  });
  Run(L"Kv_OpenKvg");
  IKvFile::Init(previous);
  EXPECT_EQ(module.passwords, std::vector<std::string>{"pa55"});
  EXPECT_TRUE(Messages().empty());
  std::vector<UINT> templates;
  for (const auto& shown : script.Dialogs()) templates.push_back(shown.templateId);
  EXPECT_EQ(templates, (std::vector<UINT>{IDD_PREVIEWFILE_DIALOG, IDD_GETPASSWORD_DIALOG,
                                          IDD_PREVIEWFILE_DIALOG, IDD_GETPASSWORD_DIALOG}));
}

TEST_F(OpenCommands, WithoutAnActiveDocumentNoDialogOpens) {
  Kv::SetActiveDoc(nullptr);
  for (void (*command)() : {&KvDrawOpenCommands::OpenDwg, &KvDrawOpenCommands::OpenKvg,
                            &KvDrawOpenCommands::FastOpenDwg, &KvDrawOpenCommands::ImportDwf,
                            &KvDrawOpenCommands::OpenWebDwg})
    command();
  EXPECT_TRUE(script.Dialogs().empty());
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
