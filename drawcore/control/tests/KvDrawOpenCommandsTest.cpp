// The open and import commands run from the command line with their dialogs answered by dialog
// scripts: where each dialog starts and what it offers, the folder remembered and the file's
// name on the control window, the road each read takes, the password of an enciphered file,
// and each command's failure message. The drawings are DXFs and a picture made at test time;
// what the control then holds is saved as DXF and read back with ezdxf.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/core/KvError.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "drawcore/commands/CGetPasswordDialog.h"
#include "drawcore/commands/CGetWebFileDialog.h"
#include "drawcore/commands/CPreviewFileDialog.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"

namespace {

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
  }
  void TearDown() override {
    Kv::SetDefaultDirectory(CString());
    DrawCommandTest::TearDown();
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

}  // namespace
