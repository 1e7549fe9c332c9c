// The open-file dialog with a preview: the preview of each selection fitted into the area,
// none after a folder change, white where a file has none, answered by the dialog script.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "drawcore/commands/CPreviewFileDialog.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/core/KvDrawServices.h"
#include "platform/ui/CDC.h"
#include "platform/ui/SystemParameters.h"

namespace {

// Runs the dialog modally under a script whose steps select files, then judges the preview by
// reading pixels of the painted window. The pictures come from a fake service that the fixture
// owns and registers, and which also records each path it is asked for. Steps run inside DoModal,
// so they store what they see in locals captured by reference, and most checks follow once the
// dialog has closed. The fit arithmetic is tested apart, without a window.
constexpr uint32_t kRed = 0xFFFF0000;

// Previews by file name: a red picture of the size, a bitmap not made for (0, 0), none for a
// name it does not know.
class Previews : public KvFilePreviews {
 public:
  std::unique_ptr<CBitmap> GetPreviewBmp(const CString& path) override {
    // Recorded before the lookup, so a file without a preview counts as asked for too.
    asked.push_back(path);
    // Without a slash ReverseFind gives -1, and Mid(0) then takes the whole path as the name.
    const int slash = path.ReverseFind(_T('/'));
    auto it = sizes.find(path.Mid(slash + 1));
    if (it == sizes.end()) return nullptr;
    auto bitmap = std::make_unique<CBitmap>();
    // A size with a zero side still returns a bitmap object, only one without a picture, which the
    // dialog has to tell apart from the null of an unknown name.
    if (it->second.cx > 0 && it->second.cy > 0) {
      UiImage image;
      image.width = it->second.cx;
      image.height = it->second.cy;
      image.pixels.assign(static_cast<size_t>(image.width) * image.height, kRed);
      bitmap->CreateFromImage(image);
    }
    return bitmap;
  }
  std::map<CString, CSize> sizes{{_T("wide.dwg"), CSize(400, 100)},
                                 {_T("small.dwg"), CSize(50, 80)},
                                 {_T("tall.kvg"), CSize(300, 600)},
                                 {_T("flat.dwg"), CSize(120, 0)},
                                 {_T("thin.dwg"), CSize(0, 90)}};
  std::vector<CString> asked;
};

// What the preview area shows: the box of red pixels inside it, and whether the rest is white.
struct Shown {
  RECT red{0, 0, 0, 0};
  bool anyRed = false;
  bool restWhite = true;
  uint32_t topLeft = 0, bottomRight = 0;
};

// Forces a paint first, so the picture read is that of the current selection and not of an earlier
// one.
Shown Look(CPreviewFileDialog& dialog) {
  dialog.Invalidate();
  dialog.UpdateWindow();
  const UiImage picture = dialog.WindowPicture()->ToImage();
  const RECT frame = dialog.PreviewRect();
  Shown shown;
  shown.topLeft = picture.At(frame.left, frame.top);
  shown.bottomRight = picture.At(frame.right - 1, frame.bottom - 1);
  // Starts inside out, so the first red pixel sets all four sides. Without a red pixel it stays
  // that way, and the box means nothing unless anyRed is set.
  shown.red = RECT{frame.right, frame.bottom, frame.left, frame.top};
  // Leaves out the outermost ring of pixels, which is the frame's edge and would count as neither
  // red nor white.
  for (int y = frame.top + 1; y < frame.bottom - 1; ++y)
    for (int x = frame.left + 1; x < frame.right - 1; ++x) {
      const uint32_t pixel = picture.At(x, y);
      if (pixel == kRed) {
        shown.anyRed = true;
        // Right and bottom are exclusive, hence the + 1: a single red pixel at x = 10 gives 10 to
        // 11, a width of 1.
        shown.red =
            RECT{std::min<LONG>(shown.red.left, x), std::min<LONG>(shown.red.top, y),
                 std::max<LONG>(shown.red.right, x + 1), std::max<LONG>(shown.red.bottom, y + 1)};
      } else if (pixel != 0xFFFFFFFF) {
        shown.restWhite = false;
      }
    }
  return shown;
}

// A COLORREF keeps red in its lowest byte, the picture keeps it above green and blue under a full
// alpha: RGB(1, 2, 3) becomes 0xFF010203.
uint32_t Opaque(COLORREF color) {
  return 0xFF000000u | (static_cast<uint32_t>(GetRValue(color)) << 16) |
         (static_cast<uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

class PreviewFileDialog : public ::testing::Test {
 protected:
  void SetUp() override { KvCommandDialogTemplates::Register(); }
  // A step that makes the preview frame 202 x 152 pixels (an inner area of 200 x 150), as a
  // resize of the dialog would, and lets the dialog take it.
  static void FrameOf200By150(CDialog& d) {
    CWnd* frame = d.GetDlgItem(IDC_PREVIEW_FRAME);
    // A failed ASSERT leaves only this helper; the step that called it goes on.
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(10, 10, 202, 152, FALSE);
    RECT client;
    d.GetClientRect(&client);
    d.SetWindowPos(nullptr, 0, 0, client.right + 10, client.bottom + 10, SWP_NOMOVE | SWP_NOZORDER);
  }
  Previews previews;
  // Declared after previews, so it is destroyed first, while the object it points to still exists.
  KvScopedService<KvFilePreviews> guard{&previews};
};

TEST(PreviewFit, TheFitTableInAnAreaOf200By150) {
  struct Case {
    int w, h;
    int drawnW, drawnH;
  };
  // The smaller of the two ratios counts, and never more than 1: 300x600 shrinks by 150/600 to
  // 75x150, while 50x80 keeps its size. Fractions are cut off, as 1000 * 150 / 800 = 187.5 gives
  // 187. A zero side gives 0x0.
  const Case cases[] = {{400, 100, 200, 50},  {50, 80, 50, 80},      {300, 600, 75, 150},
                        {200, 150, 200, 150}, {1000, 800, 187, 150}, {600, 3000, 30, 150},
                        {0, 90, 0, 0},        {120, 0, 0, 0},        {0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const CSize drawn = CPreviewFileDialog::FitPreview(c.w, c.h, 200, 150);
    EXPECT_EQ(drawn.cx, c.drawnW);
    EXPECT_EQ(drawn.cy, c.drawnH);
  }
}

TEST_F(PreviewFileDialog, EachSelectionShowsItsPreviewFittedAndCentred) {
  struct Case {
    const TCHAR* file;
    int w, h;  // 0: white, no picture
  };
  // The last three are white for different reasons: no bitmap at all, a height of 0 and a width of
  // 0.
  const Case cases[] = {{_T("/d/wide.dwg"), 200, 50}, {_T("/d/small.dwg"), 50, 80},
                        {_T("/d/tall.kvg"), 75, 150}, {_T("/d/plain.dxf"), 0, 0},
                        {_T("/d/flat.dwg"), 0, 0},    {_T("/d/thin.dwg"), 0, 0}};
  UiDialogScript script;
  std::vector<Shown> looks;
  RECT frame{};
  script.Then([&](CDialog& d) {
    auto& dialog = static_cast<CPreviewFileDialog&>(d);
    FrameOf200By150(d);
    frame = dialog.PreviewRect();
    for (const Case& c : cases) {
      dialog.UiSelectFile(c.file);
      looks.push_back(Look(dialog));
    }
    dialog.EndDialog(IDOK);
  });
  CPreviewFileDialog dialog(true, _T("dwg"), OFN_FILEMUSTEXIST, _T("Drawings|*.dwg||"));
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The last selection is the answer even though it has no picture.
  EXPECT_EQ(dialog.GetPathName(), CString(_T("/d/thin.dwg")));
  EXPECT_EQ(frame.right - frame.left, 202);
  EXPECT_EQ(frame.bottom - frame.top, 152);
  // Stops here if the step ended early, since the loop below indexes looks by case.
  ASSERT_EQ(looks.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const Shown& s = looks[i];
    SCOPED_TRACE(i);
    EXPECT_TRUE(s.restWhite);
    // The edge is sunken, dark at the top left and light at the bottom right, with or without a
    // picture.
    EXPECT_EQ(s.topLeft, Opaque(GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(s.bottomRight, Opaque(GetSysColor(COLOR_BTNHIGHLIGHT)));
    EXPECT_EQ(s.anyRed, c.w > 0);
    if (c.w == 0) continue;
    EXPECT_EQ(s.red.right - s.red.left, c.w);
    EXPECT_EQ(s.red.bottom - s.red.top, c.h);
    // The inner area begins one pixel inside the frame. An odd remainder goes to the right or
    // bottom: a width of 75 starts at (200 - 75) / 2 = 62 and leaves 63 after it.
    EXPECT_EQ(s.red.left - (frame.left + 1), (200 - c.w) / 2);
    EXPECT_EQ(s.red.top - (frame.top + 1), (150 - c.h) / 2);
  }
}

TEST_F(PreviewFileDialog, TheSelectionAfterAFolderChangeShowsNone) {
  UiDialogScript script;
  std::vector<bool> shown;
  std::vector<bool> red;
  script.Then([&](CDialog& d) {
    auto& dialog = static_cast<CPreviewFileDialog&>(d);
    FrameOf200By150(d);
    // Notes the dialog's own state beside the painted pixels, so that the two can be compared
    // afterwards.
    auto note = [&] {
      shown.push_back(dialog.HasPreview());
      red.push_back(Look(dialog).anyRed);
    };
    dialog.UiSelectFile(_T("/d/wide.dwg"));
    note();
    dialog.UiChangeFolder(_T("/e"));
    note();
    dialog.UiSelectFile(_T("/e/small.dwg"));
    note();
    // The same file again: only this second selection in the new folder brings up its preview.
    dialog.UiSelectFile(_T("/e/small.dwg"));
    note();
    dialog.EndDialog(IDOK);
  });
  CPreviewFileDialog dialog(true, _T("dwg"), OFN_FILEMUSTEXIST, nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(red, shown);
  // Two requests for three selections: the one right after the folder change never reaches the
  // service.
  EXPECT_EQ(previews.asked, (std::vector<CString>{_T("/d/wide.dwg"), _T("/e/small.dwg")}));
}

TEST_F(PreviewFileDialog, TheDialogIsCentredAndItsTemplateComesFromTheControl) {
  UiDialogScript script;
  RECT outer{};
  CWnd* parent = nullptr;
  CWnd* fileDialog = nullptr;
  script
      .Then([&](CDialog& d) {
        auto& dialog = static_cast<CPreviewFileDialog&>(d);
        parent = dialog.GetParent();
        fileDialog = dialog.UiDialogWindow();
        fileDialog->GetWindowRect(&outer);
      })
      .End(IDCANCEL);
  CPreviewFileDialog dialog(true, _T("dwg"), 0, nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // The control is a child of the file dialog's window, so it is that outer window whose position
  // is measured.
  EXPECT_EQ(parent, fileDialog);
  EXPECT_EQ(script.Dialogs().front().templateId, IDD_PREVIEWFILE_DIALOG);
  // Compares midpoints rather than edges, so the check does not depend on the dialog's size.
  EXPECT_EQ((outer.left + outer.right) / 2, 960);
  EXPECT_EQ((outer.top + outer.bottom) / 2, 540);
  EXPECT_TRUE(previews.asked.empty());
}

}  // namespace
