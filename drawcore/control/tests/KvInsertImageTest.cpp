// The raster image insertion command of a control, its file and attach dialogs answered by
// dialog scripts and its prompts by typed input: the drawing is saved as DXF and ezdxf reads
// the image definitions and images back; pictures are made by Pillow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "drawcore/output/KvInsertImageDialog.h"
#include "kernel/desktop/CCmdFace.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CFileDialog.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"

namespace {

// One line per image definition of the image dictionary (its key, which the dictionary keeps in
// capitals, and the folder of its file), one per image with its size, corner, sides and definition,
// and the definitions' count.
constexpr const char* kReader = R"PY(
images = d.rootdict.get('ACAD_IMAGE_DICT')
keys = [] if images is None else list(images.keys())
handles = {images[k].dxf.handle: k for k in keys} if images is not None else {}
for k in keys:
    print('DEF:' + k + ':' + images[k].dxf.filename.replace('\\', '/').split('/')[-2])
for e in d.modelspace():
    if e.dxftype() == 'IMAGE':
        print('IMAGE:' + handles.get(e.dxf.image_def_handle, '?'), e.dxf.image_size[0], e.dxf.image_size[1],
              *e.dxf.insert, *e.dxf.u_pixel, *e.dxf.v_pixel)
    else:
        print(e.dxftype())
)PY";

// A picture of the size, in the format of the name's extension or the one given.
constexpr const char* kPicture = R"PY(
import sys
from PIL import Image
Image.new('RGB', (int(sys.argv[2]), int(sys.argv[3])), (200, 30, 30)).save(sys.argv[1], sys.argv[4])
)PY";

// The attach dialog's on-screen boxes and typed fields.
struct Fields {
  bool point, scale, angle;
  const wchar_t *x, *y, *z, *scaleText, *angleText;
};

class InsertImage : public DrawCommandTest {
 protected:
  InsertImage() : DrawCommandTest(kReader) {}
  void SetUp() override {
    DrawCommandTest::SetUp();
    if (SetUpStopped()) return;
    if (!kvtest::HavePythonModule("PIL")) GTEST_SKIP() << "python3-pil is not installed";
    painter = folder->Write("picture.py", kPicture);
  }
  std::string Picture(const std::string& folderName, const std::string& name, int width, int height,
                      const std::string& format = "PNG") {
    const std::string path = folder->MakeFolder(folderName) + "/" + name;
    kvtest::CommandOutput("/usr/bin/python3 " + painter + " '" + path + "' " +
                          std::to_string(width) + " " + std::to_string(height) + " " + format);
    return path;
  }
  // The file dialog's answer: the file chosen, or Cancel for an empty path.
  void AnswerFile(const std::string& path) {
    script.Then([path](CDialog& d) {
      if (path.empty()) {
        d.EndDialog(IDCANCEL);
        return;
      }
      static_cast<CFileDialog&>(d).UiSelectFile(CString(path.c_str()));
      d.EndDialog(IDOK);
    });
  }
  // The attach dialog's answer: the fields set, then OK.
  void AnswerAttach(const Fields f, const wchar_t* width = nullptr) {
    script.Then([this, f, width](CDialog& d) {
      auto& dialog = static_cast<KvInsertImageDialog&>(d);
      attachCaption = dialog.GetWindowText();
      attachWidth = dialog.GetDlgItem(KvInsertImageDialog::kWidth)->GetWindowText();
      attachHeight = dialog.GetDlgItem(KvInsertImageDialog::kHeight)->GetWindowText();
      Set(dialog, f);
      if (width != nullptr) dialog.GetDlgItem(KvInsertImageDialog::kWidth)->SetWindowText(width);
      dialog.OnOK();
    });
  }
  static void Set(KvInsertImageDialog& dialog, const Fields& f) {
    const auto Check = [&dialog](UINT id, bool on) {
      static_cast<CButton*>(dialog.GetDlgItem(id))->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
    };
    Check(KvInsertImageDialog::kPointOnScreen, f.point);
    Check(KvInsertImageDialog::kScaleOnScreen, f.scale);
    Check(KvInsertImageDialog::kAngleOnScreen, f.angle);
    dialog.OnCheckOnScreen();
    dialog.GetDlgItem(KvInsertImageDialog::kX)->SetWindowText(f.x);
    dialog.GetDlgItem(KvInsertImageDialog::kY)->SetWindowText(f.y);
    dialog.GetDlgItem(KvInsertImageDialog::kZ)->SetWindowText(f.z);
    dialog.GetDlgItem(KvInsertImageDialog::kScale)->SetWindowText(f.scaleText);
    dialog.GetDlgItem(KvInsertImageDialog::kAngle)->SetWindowText(f.angleText);
  }
  std::vector<Entity> Only(const std::vector<Entity>& all, const std::string& start) {
    std::vector<Entity> some;
    for (const Entity& e : all)
      if (e.type.rfind(start, 0) == 0) some.push_back(e);
    return some;
  }

  std::string painter;
  UiDialogScript script;
  WinMessageBoxScript boxes;
  CString attachCaption, attachWidth, attachHeight;
  int pointChecked = -1;
  BOOL xEnabled = TRUE;
};

const Fields kTyped{false, false, false, L"5", L"6", L"0", L"2", L"90"};

TEST_F(InsertImage, ATypedPlacementGivesOneDefinitionAndAnImageOfThePictureSize) {
  AnswerFile(Picture("first", "photo.png", 37, 23));
  AnswerAttach(kTyped);
  Run(L"_InsertImage");
  EXPECT_NE(attachCaption.Find(_T("附着图像")), -1);
  EXPECT_EQ(attachWidth, CString(_T("37")));
  EXPECT_EQ(attachHeight, CString(_T("23")));
  EXPECT_EQ(script.Pending(), 0u);
  EXPECT_EQ(script.Unexpected(), 0u);
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(Only(saved, "DEF:").size(), 1u);
  EXPECT_EQ(Only(saved, "DEF:")[0].type, "DEF:PHOTO:first");
  const std::vector<Entity> images = Only(saved, "IMAGE:");
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].type, "IMAGE:PHOTO");
  // Size 37 x 23 pixels, at (5, 6, 0), turned a quarter: each pixel 2 units, u along Y and v
  // along -X.
  ExpectNumbers(images[0], {37, 23, 5, 6, 0, 0, 2.0, 0, -2.0, 0, 0}, 1e-9);
  EXPECT_EQ(WinGetProfileInt(L"KvDraw", L"InsertImager_m_isInsertPoint", 7), 0);
  EXPECT_EQ(WinGetProfileInt(L"KvDraw", L"InsertImager_m_isScale", 7), 0);
  EXPECT_EQ(WinGetProfileInt(L"KvDraw", L"InsertImager_m_isAngle", 7), 0);
}

TEST_F(InsertImage, ASecondFileOfTheSameNameUsesTheFirstDefinition) {
  AnswerFile(Picture("first", "photo.png", 37, 23));
  AnswerAttach(kTyped);
  Run(L"_InsertImage");
  AnswerFile(Picture("second", "photo.jpg", 10, 20, "JPEG"));
  AnswerAttach(kTyped);
  Run(L"_InsertImage");
  EXPECT_EQ(attachWidth, CString(_T("10")));
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(Only(saved, "DEF:").size(), 1u);
  EXPECT_EQ(Only(saved, "DEF:")[0].type, "DEF:PHOTO:first") << "the definition is unchanged";
  const std::vector<Entity> images = Only(saved, "IMAGE:");
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[1].type, "IMAGE:PHOTO");
}

TEST_F(InsertImage, TheNameListOffersTheDrawingsImagesAndASelectionTakesItsFileAndSize) {
  const std::string first = Picture("first", "photo.png", 37, 23);
  AnswerFile(first);
  AnswerAttach(kTyped);
  Run(L"_InsertImage");
  const std::string broken = folder->Write("broken.png", "not a picture");
  AnswerFile(Picture("second", "other.png", 10, 20));
  std::vector<CString> names;
  CString afterBroken, browsedPath;
  script.Then([&](CDialog& d) {
    auto& dialog = static_cast<KvInsertImageDialog&>(d);
    auto* list = static_cast<CComboBox*>(d.GetDlgItem(KvInsertImageDialog::kName));
    for (int i = 0; i < list->GetCount(); ++i) {
      CString text;
      list->GetLBText(i, text);
      names.push_back(text);
    }
    // A browsed file that does not open: said, chosen all the same, the size kept.
    dialog.OnBrowse();
    afterBroken = d.GetDlgItem(KvInsertImageDialog::kWidth)->GetWindowText();
    browsedPath = dialog.ChosenPath();
    list->SelectString(-1, _T("photo"));
    dialog.OnSelchangeName();
    Set(dialog, kTyped);
    dialog.OnOK();
  });
  AnswerFile(broken);
  Run(L"_InsertImage");
  EXPECT_EQ(names, (std::vector<CString>{_T("other"), _T("photo")}));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "\n 图片文件不能打开");
  EXPECT_EQ(afterBroken, CString(_T("10")));
  EXPECT_EQ(browsedPath, CString(broken.c_str()));
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(Only(saved, "DEF:").size(), 1u) << "the chosen picture's definition serves";
  const std::vector<Entity> images = Only(saved, "IMAGE:");
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[1].type, "IMAGE:PHOTO");
  ExpectNumbers(images[1], {37, 23, 5, 6, 0, 0, 2.0, 0, -2.0, 0, 0}, 1e-9);
}

TEST_F(InsertImage, PointAndScaleArePickedOnTheCommandLineByDefault) {
  AnswerFile(Picture("first", "plan", 37, 23));
  // The defaults: the point and the scale on screen, the rotation typed.
  script.Then([this](CDialog& d) {
    auto& dialog = static_cast<KvInsertImageDialog&>(d);
    pointChecked =
        static_cast<CButton*>(d.GetDlgItem(KvInsertImageDialog::kPointOnScreen))->GetCheck();
    xEnabled = d.GetDlgItem(KvInsertImageDialog::kX)->IsWindowEnabled();
    dialog.GetDlgItem(KvInsertImageDialog::kAngle)->SetWindowText(L"0");
    dialog.OnOK();
  });
  Type(L"1,2");
  Type(L"3");
  Run(L"_InsertImage");
  EXPECT_EQ(pointChecked, BST_CHECKED);
  EXPECT_FALSE(xEnabled);
  const std::vector<Entity> images = Only(Saved(), "IMAGE:");
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].type, "IMAGE:PLAN") << "a name without extension is the whole file name";
  ExpectNumbers(images[0], {37, 23, 1, 2, 0, 3, 0, 0, 0, 3, 0}, 1e-9);
}

TEST_F(InsertImage, RefusedPicturesAndAnsweredOtherwiseCommandsAddNothing) {
  const std::string png = Picture("p", "real.png", 8, 8);
  const std::string tif = Picture("p", "photo.tif", 8, 8);  // PNG data under a TIFF name
  const std::string tiff = Picture("p", "photo.bmp", 8, 8, "TIFF");
  const std::string text = folder->Write("notes.png", "not a picture");
  CCmdFace* face = Doc()->GetCmdFace();
  for (const std::string& path : {tif, tiff, text}) {
    SCOPED_TRACE(path);
    face->ClearOutput();
    AnswerFile(path);
    Run(L"_InsertImage");
    EXPECT_NE(face->GetOutput().Find(_T("图片文件不能打开")), -1);
  }
  // Cancelled at the file dialog, at the attach dialog, and at the point prompt.
  AnswerFile("");
  Run(L"_InsertImage");
  AnswerFile(png);
  script.End(IDCANCEL);
  Run(L"_InsertImage");
  AnswerFile(png);
  AnswerAttach({true, false, false, L"0", L"0", L"0", L"1", L"0"});
  input->Esc();
  Run(L"_InsertImage");
  EXPECT_EQ(script.Unexpected(), 0u);
  EXPECT_TRUE(Only(Saved(), "IMAGE:").empty());
}

TEST_F(InsertImage, TheAttachDialogRefusesWhatIsNoNumberInOrderAndKeepsTheBoxesAnyway) {
  struct Case {
    Fields fields;
    const wchar_t* width;
    const char* message;
  };
  const Case cases[] = {
      {{false, false, false, L"a", L"0", L"0", L"x", L"x"}, L"37", "插入点坐标必须是数字!"},
      {{true, false, false, L"a", L"0", L"0", L"x", L"x"}, L"37", "旋转角度必须是数字!"},
      {{true, false, true, L"a", L"0", L"0", L"x", L"x"}, L"37", "缩放比例必须是数字!"},
      {{true, true, true, L"a", L"0", L"0", L"x", L"x"}, L"w", "宽度必须是数字!"},
      {{true, true, true, L"a", L"0", L"0", L"x", L"x"}, L"0.5", "宽度必须大于0!"},
  };
  const std::string png = Picture("p", "real.png", 8, 8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    WinMessageBoxScript caseBoxes;
    bool stayed = false;
    AnswerFile(png);
    script.Then([&c, &stayed](CDialog& d) {
      auto& dialog = static_cast<KvInsertImageDialog&>(d);
      Set(dialog, c.fields);
      dialog.GetDlgItem(KvInsertImageDialog::kWidth)->SetWindowText(c.width);
      dialog.OnOK();
      stayed = dialog.IsModalLoopRunning();
      d.EndDialog(IDCANCEL);
    });
    Run(L"_InsertImage");
    EXPECT_TRUE(stayed);
    ASSERT_EQ(caseBoxes.Shown().size(), 1u);
    EXPECT_EQ(caseBoxes.Shown()[0].text, c.message);
    EXPECT_EQ(WinGetProfileInt(L"KvDraw", L"InsertImager_m_isAngle", 7), c.fields.angle ? 1 : 0);
  }
  EXPECT_TRUE(Only(Saved(), "IMAGE:").empty());
}

}  // namespace
