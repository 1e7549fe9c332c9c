// The editor object: SHX fonts shown as Arial and named again when read, display heights, the
// colour the host reads and gives, the keys the editor keeps for itself, and contents too long
// to load.
#include <gtest/gtest.h>

#include <cmath>

#include "cadapi/text/QyDbMText.h"
#include "drawcore/ui/KvMTextEdit.h"
#include "drawcore/ui/KvMTextEditImp.h"
#include "drawcore/ui/tests/MTextEditTestSupport.h"

namespace {

CString FaceOf(const CHARFORMAT2& format) { return CString(format.szFaceName); }

CHARFORMAT2 FaceFormat(const CString& face) {
  CHARFORMAT2 format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_FACE;
  // At most 31 characters are copied, so the last of the 32 places keeps the zero from the
  // initialiser and the name stays terminated.
  std::copy(face.GetString(), face.GetString() + std::min(face.GetLength(), 31), format.szFaceName);
  return format;
}

// The editor packs its own marks into sStyle: a number for the SHX font and bits for ByLayer and
// ByBlock. The field is signed, so the cast keeps a set top bit from spreading when masks are
// applied.
WORD Style(const CHARFORMAT2& format) { return static_cast<WORD>(format.sStyle); }

// A parent that counts the editor's selection-tools messages.
class ToolsParent : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Messages with other parameters are not counted, so the tests also pin both to zero.
    if (message == KvMTextEdit::kSelectionToolsMessage && wParam == 0 && lParam == 0) ++heard;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int heard = 0;
};

}  // namespace

using MTextEditObject = MTextEditTest;

TEST_F(MTextEditObject, TwoShxFontsShowAsArialAndReadBackByTheirNames) {
  ASSERT_EQ(Load(_T("{\\Ftxt.shx;a}{\\FHZTXT.SHX;b}c")), KvMTextEdit::kInitLoaded);
  ASSERT_EQ(Text(), CString(_T("abc")));
  // RawAt reads what the control holds, while At gives the format with the SHX name put back. The
  // number in the style links the two, here 2 for the first name and 3 for the second.
  EXPECT_EQ(FaceOf(RawAt(0)), CString(_T("Arial")));
  EXPECT_EQ(FaceOf(RawAt(1)), CString(_T("Arial")));
  EXPECT_EQ(Style(RawAt(0)) & KvMTextEditImp::kShxBits, 2);
  EXPECT_EQ(Style(RawAt(1)) & KvMTextEditImp::kShxBits, 3);
  EXPECT_EQ(FaceOf(At(0)), CString(_T("txt.shx")));
  EXPECT_EQ(FaceOf(At(1)), CString(_T("hztxt.shx")));
  EXPECT_EQ(FaceOf(At(2)), defaultFont);
  // Written back, each keeps its own font.
  EXPECT_EQ(Write(), CString(_T("{\\Ftxt.shx|i0;a\\Fhztxt.shx|i0;b}c")));
}

TEST_F(MTextEditObject, TheSixtySecondNewShxNameKeepsItsFaceAndNoNumber) {
  CString contents;
  for (int i = 0; i < 62; ++i) contents.AppendFormat(_T("{\\Ff%d.shx;x}"), i);
  ASSERT_EQ(Load(contents), KvMTextEdit::kInitLoaded);
  ASSERT_EQ(Text().GetLength(), 62);
  // Numbers start at 2, so f0 has 2 and f60 has 62. The next name, f61, finds none left and keeps
  // its own face with number 0.
  EXPECT_EQ(Style(RawAt(60)) & KvMTextEditImp::kShxBits, 62);
  EXPECT_EQ(FaceOf(RawAt(60)), CString(_T("Arial")));
  EXPECT_EQ(FaceOf(RawAt(61)), CString(_T("f61.shx")));
  EXPECT_EQ(Style(RawAt(61)) & KvMTextEditImp::kShxBits, 0);
}

TEST_F(MTextEditObject, DisplayHeightsFollowTheZoom) {
  EXPECT_EQ(edit->TextHeightToShowHeight(2.5), 134);
  edit->SetZoom(4);
  EXPECT_EQ(edit->TextHeightToShowHeight(2.5), 370);
  // A zoom that would lose every height is refused.
  edit->SetZoom(0);
  edit->SetZoom(std::nan(""));
  EXPECT_EQ(edit->TextHeightToShowHeight(2.5), 370);
  // A height too large for an int stops at the largest int instead of overflowing.
  EXPECT_EQ(edit->TextHeightToShowHeight(1e300), 2147483647);
}

TEST_F(MTextEditObject, ByLayerTextReadsAsByLayerWhateverItsColour) {
  const QyDbObjectId layer = AddLayer(_T("green"), 3);
  // Characters a and b take ByLayer from the entity, c has index 1 and d has index 0, so the
  // selections 2 to 3 and 3 to 4 each read a single colour.
  ASSERT_EQ(Load(_T("ab{\\C1;c}\\C0;d"), Index(256), layer), KvMTextEdit::kInitLoaded);
  EXPECT_EQ(RawAt(0).crTextColor, RGB(0, 255, 0));
  EXPECT_EQ(edit->GetTextColor().colorIndex(), 256);
  edit->SetSel(2, 3);
  EXPECT_EQ(edit->GetTextColor().colorIndex(), 1);
  edit->SetSel(3, 4);
  EXPECT_EQ(edit->GetTextColor().colorIndex(), 0);
  // Bit 7 decides, not the colour shown.
  CHARFORMAT2 format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_COLOR | CFM_STYLE;
  format.crTextColor = RGB(255, 0, 0);
  format.sStyle = KvMTextEditImp::kByLayerBit;
  edit->Control().SetSel(0, 1);
  // Written straight to the control, past the editor's own colour setter, so that a red text
  // colour and the ByLayer bit stand together.
  edit->Control().SetSelectionCharFormat(format);
  edit->SetSel(0, 1);
  EXPECT_EQ(edit->GetTextColor().colorIndex(), 256);
}

TEST_F(MTextEditObject, AGivenColourKeepsEachCharactersShxFont) {
  ASSERT_EQ(Load(_T("{\\Fa.shx;x}{\\Fb.shx;y}")), KvMTextEdit::kInitLoaded);
  QyCmColor red;
  red.setColorIndex(1);
  edit->SetSel(0, 2);
  // Colour bits and SHX number share sStyle, so one style value written over the whole range would
  // give x and y the same font. Each character's number has to survive the change.
  edit->SetTextColor(red);
  EXPECT_EQ(FaceOf(At(0)), CString(_T("a.shx")));
  EXPECT_EQ(FaceOf(At(1)), CString(_T("b.shx")));
  EXPECT_EQ(RawAt(1).crTextColor, RGB(255, 0, 0));
  edit->SetSel(1, 2);
  EXPECT_EQ(edit->GetTextColor().colorIndex(), 1);
  // A true colour without an index comes back as one.
  QyCmColor odd;
  odd.setRGB(128, 64, 32);
  edit->SetSel(0, 1);
  edit->SetTextColor(odd);
  const QyCmColor back = edit->GetTextColor();
  EXPECT_TRUE(back.isByColor());
  EXPECT_EQ(back.red(), 128);
  EXPECT_EQ(back.blue(), 32);
}

TEST_F(MTextEditObject, AFaceGivenToASelectionNumbersShxFontsAndKeepsColours) {
  ASSERT_EQ(Load(_T("a{\\C1;b}")), KvMTextEdit::kInitLoaded);
  edit->SetSel(0, 2);
  edit->SetSelectionCharFormat(FaceFormat(_T("romans.shx")));
  EXPECT_EQ(FaceOf(RawAt(0)), CString(_T("Arial")));
  EXPECT_EQ(FaceOf(At(1)), CString(_T("romans.shx")));
  // The new face must leave the colour bits as they were: a stays ByLayer, while b has no such bit
  // and keeps its red.
  EXPECT_EQ(Style(RawAt(0)) & KvMTextEditImp::kByLayerBit, KvMTextEditImp::kByLayerBit);
  EXPECT_EQ(Style(RawAt(1)) & KvMTextEditImp::kColourBits, 0);
  EXPECT_EQ(RawAt(1).crTextColor, RGB(255, 0, 0));
}

TEST_F(MTextEditObject, TabTypesATabAndReleasesTellTheParent) {
  ToolsParent host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, _T("tools"), WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200},
                            nullptr, 0));
  KvMTextEdit own;
  ASSERT_TRUE(own.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, RECT{0, 0, 200, 100}, &host, 7));
  own.Control().SendMessage(WM_CHAR, _T('a'), 0);
  // The tab has to arrive as a character in the text and not move the focus.
  own.Control().SendMessage(WM_CHAR, _T('\t'), 0);
  own.Control().SendMessage(WM_CHAR, _T('b'), 0);
  CString text;
  own.Control().GetTextRange(0, -1, text);
  EXPECT_EQ(text, CString(_T("a\tb")));
  // Typing alone sends nothing; the three releases that follow send one message each.
  EXPECT_EQ(host.heard, 0);
  own.Control().SendMessage(WM_KEYUP, VK_TAB, 0);
  own.Control().SendMessage(WM_LBUTTONUP, 0, 0);
  own.Control().SendMessage(WM_RBUTTONUP, 0, 0);
  EXPECT_EQ(host.heard, 3);
  // This also destroys the editor's child window, while both objects are still alive.
  host.DestroyWindow();
}

TEST_F(MTextEditObject, ContentsTooLongLoadNothingAndAreNotWrittenOver) {
  // Exactly kMaxContents characters is already too long; the longest contents that load have one
  // less.
  const CString tooLong(_T('x'), KvMTextEdit::kMaxContents);
  Type(_T("typed"));
  EXPECT_EQ(edit->InitData(AddText(tooLong), heights), KvMTextEdit::kInitNotLoaded);
  EXPECT_EQ(Text(), CString(_T("typed")));
  // The host that writes back gets nothing to write, and its height stays.
  written = 7.5;
  // After a refused load the result is empty even though the control shows text, so a host cannot
  // overwrite the entity with it. The 7.5 is a marker that shows the height argument was left
  // alone.
  EXPECT_TRUE(edit->GetMTextString(defaultFont, heights, written).IsEmpty());
  EXPECT_EQ(written, 7.5);
  // One character less loads in front of what was there, as far as the limit lets it.
  EXPECT_EQ(edit->InitData(AddText(CString(_T('y'), KvMTextEdit::kMaxContents - 1)), heights),
            KvMTextEdit::kInitLoaded);
  // The typed five characters stay whole and the y's give way: kMaxContents - 5 of them fit in
  // front, which is four fewer than the entity holds.
  EXPECT_EQ(edit->GetTextLength(), KvMTextEdit::kMaxContents);
  EXPECT_EQ(Text().Right(6), CString(_T("ytyped")));
  EXPECT_FALSE(Write().IsEmpty());
}

TEST_F(MTextEditObject, WithoutAnEntityNothingLoads) {
  EXPECT_EQ(edit->InitData(nullptr, heights), KvMTextEdit::kInitNotLoaded);
  EXPECT_EQ(edit->GetTextLength(), 0);
  // A null entity leaves nothing to write back, as with refused contents.
  EXPECT_TRUE(Write().IsEmpty());
}
