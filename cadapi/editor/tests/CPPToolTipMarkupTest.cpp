// The tooltip's mark-up text, measured and drawn into a recording device context whose fonts
// have fixed metrics: the base font (12 pixels) has cells 12 high and characters 6 wide (7 in
// bold), so a tab stop is every 24 pixels.
#include <gtest/gtest.h>

#include <vector>

#include "cadapi/editor/CPPToolTip.h"
#include "platform/ui/CRecordingDC.h"
#include "platform/ui/UiResources.h"
#include "platform/win/Module.h"

namespace {

struct ImageCall {
  int kind;
  uint32_t id;
  COLORREF mask;
  int cx, cy, x, y;
};

// A tooltip whose module has every image: each is 10 x 20 (or the size asked for).
class ImageTip : public CPPToolTip {
 public:
  std::vector<ImageCall> drawn;

 protected:
  CSize DrawResourceImage(CDC*, int kind, uint32_t id, COLORREF mask, int cx, int cy, int x, int y,
                          bool measureOnly) override {
    if (!measureOnly) drawn.push_back(ImageCall{kind, id, mask, cx, cy, x, y});
    return CSize(cx ? cx : 10, cy ? cy : 20);
  }
};

class Markup : public ::testing::Test {
 protected:
  // Measures, then draws; the size the measuring pass gave.
  CSize Lay(const CString& text, CRect rect = CRect(0, 0, 200, 100)) {
    CRecordingDC measure;
    const CSize size = tip.DrawMarkup(&measure, rect, text, true);
    dc.Clear();
    tip.DrawMarkup(&dc, rect, text, false);
    return size;
  }
  std::vector<UiDrawRecord> Texts() const { return dc.RecordsOf(UiDrawRecord::kText); }
  ImageTip tip;
  CRecordingDC dc;
};

TEST_F(Markup, TextRunsBreaksAndTabsArePlaced) {
  struct Placed {
    const wchar_t* text;
    int x, y;
  };
  struct Case {
    const wchar_t* markup;
    std::vector<Placed> runs;
    CSize size;
  };
  const Case cases[] = {
      // Two less-than characters, and one at the end, draw one each, in the run.
      {L"a<<b", {{L"a<b", 0, 0}}, CSize(18, 12)},
      {L"ab<", {{L"ab<", 0, 0}}, CSize(18, 12)},
      // A line feed ends the line once; a carriage return before it changes nothing.
      {L"abc\r\nd", {{L"abc", 0, 0}, {L"d", 0, 12}}, CSize(18, 24)},
      {L"abc\nd", {{L"abc", 0, 0}, {L"d", 0, 12}}, CSize(18, 24)},
      // Counts of 0 act as 1; larger counts repeat.
      {L"x<br=0>y", {{L"x", 0, 0}, {L"y", 0, 12}}, CSize(6, 24)},
      {L"x<BR=2>y", {{L"x", 0, 0}, {L"y", 0, 24}}, CSize(6, 36)},
      {L"x<t=0>y", {{L"x", 0, 0}, {L"y", 24, 0}}, CSize(30, 12)},
      {L"x\ty<t=2>z", {{L"x", 0, 0}, {L"y", 24, 0}, {L"z", 72, 0}}, CSize(78, 12)},
      // A tag without its greater-than ends at the tab, which is read next.
      {L"a<zz\tb", {{L"a", 0, 0}, {L"b", 24, 0}}, CSize(30, 12)},
      // Unknown tags are ignored; the rest of a tag up to '>' is skipped.
      {L"a<what ever=1 else>b", {{L"a", 0, 0}, {L"b", 6, 0}}, CSize(12, 12)},
  };
  for (const Case& c : cases) {
    const CSize size = Lay(c.markup);
    EXPECT_EQ(size.cx, c.size.cx) << c.markup;
    EXPECT_EQ(size.cy, c.size.cy) << c.markup;
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), c.runs.size()) << c.markup;
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i].text, CString(c.runs[i].text)) << c.markup;
      EXPECT_EQ(texts[i].x, c.runs[i].x) << c.markup << " run " << i;
      EXPECT_EQ(texts[i].y, c.runs[i].y) << c.markup << " run " << i;
    }
  }
}

TEST_F(Markup, EmptyTextTakesNoSpaceAndDrawsNothing) {
  EXPECT_EQ(Lay(L""), CSize(0, 0));
  EXPECT_TRUE(dc.Records().empty());
}

TEST_F(Markup, FontTagsDoNotNest) {
  Lay(L"<b><b>x</b>y<i><u><s>z</s></u></i>");
  const auto texts = Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].font.lfWeight, 800);  // twice the base weight, once
  EXPECT_EQ(texts[1].font.lfWeight, 400);
  EXPECT_EQ(texts[2].font.lfItalic, 1);
  EXPECT_EQ(texts[2].font.lfUnderline, 1);
  EXPECT_EQ(texts[2].font.lfStrikeOut, 1);
  // Bold characters are measured wider: x is 7 wide.
  EXPECT_EQ(texts[1].x, 7);
  // The caller's font is selected again at the end.
  EXPECT_EQ(dc.CurrentLogFont().lfHeight, UiDefaultLogFont().lfHeight);
}

TEST_F(Markup, ColourTagsUseTheTableAndIgnoreIndexesAbove25) {
  dc.SetTextColor(RGB(1, 1, 1));
  tip.SetColor(5, RGB(5, 5, 5));
  struct Case {
    const wchar_t* markup;
    COLORREF color;
    int bkMode;
    COLORREF bkColor;
  };
  const COLORREF text = tip.GetColor(CPPToolTip::kColorText);
  const COLORREF bk = tip.GetColor(CPPToolTip::kColorBkBegin);
  const Case cases[] = {
      {L"<ct>x", text, TRANSPARENT, 0},
      {L"<ct=0x0000ff>x", 0x0000FF, TRANSPARENT, 0},
      {L"<ct=0x0000ff></ct>x", text, TRANSPARENT, 0},
      {L"<cti=5>x", RGB(5, 5, 5), TRANSPARENT, 0},
      {L"<cti=26>x", RGB(1, 1, 1), TRANSPARENT, 0},
      {L"<cb>x", RGB(1, 1, 1), OPAQUE, bk},
      {L"<cb=0x00ff00>x", RGB(1, 1, 1), OPAQUE, 0x00FF00},
      {L"<cb=0x00ff00></cb>x", RGB(1, 1, 1), TRANSPARENT, 0x00FF00},
      {L"<cbi=5>x", RGB(1, 1, 1), OPAQUE, RGB(5, 5, 5)},
      {L"<cbi=26>x", RGB(1, 1, 1), TRANSPARENT, 0},
  };
  for (const Case& c : cases) {
    dc.SetTextColor(RGB(1, 1, 1));
    dc.SetBkMode(TRANSPARENT);
    dc.SetBkColor(0);
    CRecordingDC measure;
    tip.DrawMarkup(&measure, CRect(0, 0, 100, 100), c.markup, true);
    dc.Clear();
    tip.DrawMarkup(&dc, CRect(0, 0, 100, 100), c.markup, false);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u) << c.markup;
    EXPECT_EQ(texts[0].color, c.color) << c.markup;
    EXPECT_EQ(texts[0].bkMode, c.bkMode) << c.markup;
    if (c.bkMode == OPAQUE) {
      EXPECT_EQ(texts[0].bkColor, c.bkColor) << c.markup;
    }
  }
}

TEST_F(Markup, HorizontalLinesAndTheirPercentages) {
  dc.SetTextColor(RGB(3, 2, 1));
  Lay(L"<hr>");
  auto lines = dc.RecordsOf(UiDrawRecord::kLine);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].x, 0);
  EXPECT_EQ(lines[0].x2, 100);
  EXPECT_EQ(lines[0].y, 6);  // the middle of the line
  EXPECT_EQ(lines[0].color, RGB(3, 2, 1));
  // Half the widest line, when measured (added to the line's recorded width) and when drawn
  // alike: drawn as half the rectangle it ran past the window the measure made.
  Lay(L"abcd<hr=50%>\nabcdefgh", CRect(10, 0, 210, 100));
  lines = dc.RecordsOf(UiDrawRecord::kLine);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].x, 34);
  EXPECT_EQ(lines[0].x2, 58);
  ASSERT_EQ(tip.GetLineWidths().size(), 2u);
  EXPECT_EQ(tip.GetLineWidths()[0], 24u + 24u);
  EXPECT_EQ(tip.GetLineWidths()[1], 48u);
}

TEST_F(Markup, TheMeasuredBlockHoldsEveryRuleAndNoRuleLeavesTheRectangle) {
  struct Case {
    const wchar_t* markup;
    CRect rect;
    CSize size;
    int x, x2;  // the rule drawn into a rectangle of the measured size
  };
  const Case cases[] = {
      // A share of the widest line after text widens the block by that share.
      {L"abc<hr=50%>", CRect(0, 0, 200, 100), CSize(27, 12), 18, 27},
      {L"ab<hr=100%>\nabcd", CRect(5, 0, 205, 100), CSize(36, 24), 17, 41},
      // Pixel rules already count in their line.
      {L"abc<hr=30>", CRect(0, 0, 200, 100), CSize(48, 12), 18, 48},
  };
  for (const Case& c : cases) {
    CRecordingDC measure;
    const CSize size = tip.DrawMarkup(&measure, c.rect, c.markup, true);
    EXPECT_EQ(size, c.size) << c.markup;
    dc.Clear();
    const CRect window(c.rect.left, c.rect.top, c.rect.left + size.cx, c.rect.top + size.cy);
    tip.DrawMarkup(&dc, window, c.markup, false);
    const auto lines = dc.RecordsOf(UiDrawRecord::kLine);
    ASSERT_EQ(lines.size(), 1u) << c.markup;
    EXPECT_EQ(lines[0].x, c.x) << c.markup;
    EXPECT_EQ(lines[0].x2, c.x2) << c.markup;
  }
  // Drawn into a rectangle narrower than its measure, a rule stops at the right edge, and one
  // wholly past it draws nothing.
  Lay(L"abc<hr=300>", CRect(0, 0, 100, 100));
  auto lines = dc.RecordsOf(UiDrawRecord::kLine);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].x, 18);
  EXPECT_EQ(lines[0].x2, 100);
  Lay(L"abcdefghijklmnopqrstuvwxyz<hr=20>", CRect(0, 0, 100, 100));
  EXPECT_TRUE(dc.RecordsOf(UiDrawRecord::kLine).empty());
}

TEST_F(Markup, AlignmentMovesTheFollowingLines) {
  // "al_c" after text centres the next line, not the current one.
  Lay(L"ab<al_c>cd<br>ef<al_r><br>gh", CRect(0, 0, 100, 100));
  auto texts = Texts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].x, 0);
  EXPECT_EQ(texts[1].x, 12);
  EXPECT_EQ(texts[2].x, 44);  // (100 - 12) / 2
  EXPECT_EQ(texts[3].x, 88);  // 100 - 12
  // A centred line wider than the rectangle starts left of it.
  Lay(L"<al_c>abcdefghijklmnopqrstuvwxyz", CRect(20, 0, 80, 100));
  texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].x, 20 + (60 - 156) / 2);
}

TEST_F(Markup, ImageTagsReadTheirAttributes) {
  struct Case {
    const wchar_t* markup;
    std::vector<ImageCall> calls;  // x and y not compared here
  };
  const Case cases[] = {
      // A bitmap after a sized icon has its own size: sizes start at 0 for every tag.
      {L"<icon=5 cx=20 cy=30><bmp=7>", {{0, 5, 0, 20, 30, 0, 0}, {1, 7, 0, 0, 0, 0, 0}}},
      {L"<bmp=7 mask>", {{2, 7, 0xFF00FF, 0, 0, 0, 0}}},
      {L"<bmp=7 mask=0x123 cx=4 cy=5>", {{2, 7, 0x123, 4, 5, 0, 0}}},
      // An attribute of another name with a value ends the list.
      {L"<bmp=7 foo=1 cx=5>", {{1, 7, 0, 0, 0, 0, 0}}},
      // One without a value is passed over.
      {L"<icon=9 foo cx=5>", {{0, 9, 0, 5, 0, 0, 0}}},
      // Resource number 0 draws nothing; an empty named-image list and image list neither.
      {L"<icon=0><bmp><img=any><ilst=0>", {}},
  };
  for (const Case& c : cases) {
    tip.drawn.clear();
    Lay(c.markup);
    ASSERT_EQ(tip.drawn.size(), c.calls.size()) << c.markup;
    for (size_t i = 0; i < c.calls.size(); ++i) {
      EXPECT_EQ(tip.drawn[i].kind, c.calls[i].kind) << c.markup;
      EXPECT_EQ(tip.drawn[i].id, c.calls[i].id) << c.markup;
      EXPECT_EQ(tip.drawn[i].mask, c.calls[i].mask) << c.markup;
      EXPECT_EQ(tip.drawn[i].cx, c.calls[i].cx) << c.markup;
      EXPECT_EQ(tip.drawn[i].cy, c.calls[i].cy) << c.markup;
    }
  }
}

TEST_F(Markup, ImagesSitOnTheLineBottomAndRaiseTheLine) {
  const CSize size = Lay(L"ab<icon=3>cd\nx");
  ASSERT_EQ(tip.drawn.size(), 1u);
  EXPECT_EQ(tip.drawn[0].x, 12);
  EXPECT_EQ(tip.drawn[0].y, 0);  // 20 high on a 20 high line
  const auto texts = Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].y, 8);  // text sits on the line's bottom too
  EXPECT_EQ(texts[1].x, 22);
  EXPECT_EQ(texts[2].y, 20);
  EXPECT_EQ(size, CSize(34, 32));
}

// A tooltip whose named images and image list are filled, drawing the images of a made-up
// module's resources into a white picture through the recording DC.
class ResourceTip : public CPPToolTip {
 public:
  ResourceTip() {
    m_namedImages.push_back({_T("Logo"), 9, 1, 0});
    m_namedImages.push_back({_T("Masked"), 9, 2, RGB(255, 0, 255)});
    m_namedImages.push_back({_T("Nothing"), 0, 1, 0});
    m_namedImages.push_back({_T("Odd"), 9, 5, 0});
    UiImage strip;  // 8 x 4: a red image, then a green one
    strip.width = 8;
    strip.height = 4;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) strip.pixels.push_back(x < 4 ? 0xFFFF0000u : 0xFF00FF00u);
    CBitmap bitmap;
    bitmap.CreateFromImage(strip);
    m_imageList.Create(4, 4, ILC_COLOR32 | ILC_MASK, 2, 1);
    m_imageList.Add(&bitmap, RGB(255, 0, 255));
  }
};

class MarkupImages : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = AfxGetResourceHandle();
    AfxSetResourceHandle(module);
    UiImage small, large;
    small.width = small.height = 16;
    small.pixels.assign(256, 0xFFFF0000u);
    large.width = large.height = 32;
    large.pixels.assign(1024, 0xFF00FF00u);
    ASSERT_TRUE(UiAddIconResource(module, 7, {small, large}));
    UiImage bitmap;  // 4 x 4 blue with a magenta top-left pixel
    bitmap.width = bitmap.height = 4;
    bitmap.pixels.assign(16, 0xFF0000FFu);
    bitmap.pixels[0] = 0xFFFF00FFu;
    ASSERT_TRUE(UiAddBitmapResource(module, 9, bitmap));
    ASSERT_TRUE(picture.CreateCompatibleBitmap(nullptr, 200, 100));
    dc.SelectObject(&picture);
  }
  void TearDown() override {
    AfxSetResourceHandle(previous);
    UiRemoveModuleResources(module);
  }
  CSize Lay(const CString& text) {
    CRecordingDC measure;
    const CSize size = tip.DrawMarkup(&measure, CRect(0, 0, 200, 100), text, true);
    dc.FillSolidRect(0, 0, 200, 100, RGB(255, 255, 255));
    dc.Clear();
    tip.DrawMarkup(&dc, CRect(0, 0, 200, 100), text, false);
    return size;
  }
  HINSTANCE module = reinterpret_cast<HINSTANCE>(0x7D000);
  HINSTANCE previous = nullptr;
  ResourceTip tip;
  CBitmap picture;
  CRecordingDC dc;
};

TEST_F(MarkupImages, TagsDrawTheResourceImagesOnTheLineBottom) {
  constexpr COLORREF kWhite = RGB(255, 255, 255), kMagenta = RGB(255, 0, 255),
                     kBlue = RGB(0, 0, 255), kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0);
  struct Pixel {
    int x, y;
    COLORREF color;
  };
  struct Case {
    const wchar_t* markup;
    RECT placed;  // where the image went; empty: nothing drawn
    CSize size;   // of the block
    std::vector<Pixel> pixels;
  };
  const Case cases[] = {
      // Icons: the default size, or the picture of the size asked for.
      {L"<icon=7>", {0, 0, 32, 32}, CSize(32, 32), {{5, 5, kGreen}, {32, 5, kWhite}}},
      {L"<icon=7 cx=16 cy=16>", {0, 0, 16, 16}, CSize(16, 16), {{15, 15, kRed}}},
      // A bitmap at its own size, opaque, after a run of text.
      {L"a<bmp=9>", {6, 8, 10, 12}, CSize(10, 12), {{6, 8, kMagenta}, {7, 8, kBlue}}},
      // With a mask its colour lets the picture through.
      {L"a<bmp=9 mask>", {6, 8, 10, 12}, CSize(10, 12), {{6, 8, kWhite}, {7, 8, kBlue}}},
      // Stretched to the size asked for.
      {L"<bmp=9 cx=8 cy=8>",
       {0, 4, 8, 12},
       CSize(8, 12),
       {{0, 4, kMagenta}, {1, 5, kMagenta}, {2, 4, kBlue}, {7, 11, kBlue}}},
      // Named images by kind, the name without regard to case.
      {L"<img=LOGO>", {0, 8, 4, 12}, CSize(4, 12), {{0, 8, kMagenta}}},
      {L"<img=masked>", {0, 8, 4, 12}, CSize(4, 12), {{0, 8, kWhite}, {1, 8, kBlue}}},
      // Image-list images sit at the line's top.
      {L"<ilst=1>", {0, 0, 4, 4}, CSize(4, 12), {{0, 0, kGreen}, {3, 3, kGreen}}},
      {L"<ilst>", {0, 0, 4, 4}, CSize(4, 12), {{0, 0, kRed}}},
      // Nothing found: no space, nothing drawn.
      {L"<ilst=2>", {0, 0, 0, 0}, CSize(0, 12), {}},
      {L"<icon=55>", {0, 0, 0, 0}, CSize(0, 12), {}},
      {L"<bmp=56>", {0, 0, 0, 0}, CSize(0, 12), {}},
      {L"<img=none>", {0, 0, 0, 0}, CSize(0, 12), {}},
      {L"<img=nothing>", {0, 0, 0, 0}, CSize(0, 12), {}},
      {L"<img=odd>", {0, 0, 0, 0}, CSize(0, 12), {}},
      // A size no bitmap could have takes its space and draws nothing.
      {L"<bmp=9 cx=100000 cy=100000>", {0, 0, 0, 0}, CSize(100000, 100000), {}},
  };
  for (const Case& c : cases) {
    const CSize size = Lay(c.markup);
    EXPECT_EQ(size, c.size) << c.markup;
    const auto images = dc.RecordsOf(UiDrawRecord::kImage);
    if (c.placed.right == 0) {
      EXPECT_TRUE(images.empty()) << c.markup;
      continue;
    }
    ASSERT_EQ(images.size(), 1u) << c.markup;
    EXPECT_EQ((std::vector<int>{images[0].x, images[0].y, images[0].x2, images[0].y2}),
              (std::vector<int>{c.placed.left, c.placed.top, c.placed.right, c.placed.bottom}))
        << c.markup;
    for (const Pixel& p : c.pixels)
      EXPECT_EQ(dc.GetPixel(p.x, p.y), p.color) << c.markup << " at " << p.x << ", " << p.y;
  }
}

}  // namespace
