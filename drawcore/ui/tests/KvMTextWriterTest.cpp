// Editor contents to multi-line text: the codes written for fonts, colours, heights, underline
// and paragraphs, the escapes, the base height, characters the drawing's code page cannot
// hold, and a corpus checked with ezdxf's reading of the written text.
#include <gtest/gtest.h>

#include <sstream>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "drawcore/ui/KvMTextEditImp.h"
#include "drawcore/ui/tests/MTextEditTestSupport.h"
#include "platform/testing/PythonCheck.h"

namespace {

CHARFORMAT2 Face(const CString& face, bool bold, BYTE charSet, BYTE pitch) {
  CHARFORMAT2 format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_FACE | CFM_BOLD | CFM_CHARSET;
  format.dwEffects = bold ? CFE_BOLD : 0;
  format.bCharSet = charSet;
  format.bPitchAndFamily = pitch;
  std::copy(face.GetString(), face.GetString() + face.GetLength(), format.szFaceName);
  return format;
}

CHARFORMAT2 Size(int32_t twips) {
  CHARFORMAT2 format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_SIZE;
  format.yHeight = twips;
  return format;
}

CHARFORMAT2 Underline(bool on) {
  CHARFORMAT2 format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_UNDERLINE;
  format.dwEffects = on ? CFE_UNDERLINE : 0;
  return format;
}

QyCmColor Rgb(uint8_t red, uint8_t green, uint8_t blue) {
  QyCmColor colour;
  colour.setRGB(red, green, blue);
  return colour;
}

}  // namespace

class MTextWrite : public MTextEditTest {
 protected:
  // An empty text of the colour loaded, then the text typed.
  void Typed(const CString& text, const QyCmColor& colour = Index(256)) {
    ASSERT_EQ(Load(_T(""), colour), KvMTextEdit::kInitLoaded);
    Type(text);
  }
  void Colour(LONG from, LONG to, const QyCmColor& colour) {
    edit->SetSel(from, to);
    edit->SetTextColor(colour);
  }
};

TEST_F(MTextWrite, PlainTypedTextHasNoCodesAndBreaksBecomeParagraphs) {
  Typed(_T("one\ntwo\n\nthree"));
  EXPECT_EQ(Write(), CString(_T("one\\Ptwo\\P\\Pthree")));
  EXPECT_DOUBLE_EQ(written, 2.5);
  Typed(_T(""));
  written = 9;
  EXPECT_TRUE(edit->GetMTextString(defaultFont, heights, written).IsEmpty());
  EXPECT_EQ(written, 9);
}

TEST_F(MTextWrite, AFaceOpensAGroupThatClosesBackInTheDefaultFont) {
  Typed(_T("a word more"));
  Format(2, 6, Face(_T("Arial"), true, 134, 34));
  EXPECT_EQ(Write(), CString(_T("a {\\fArial|b1|i0|c134|p34;word} more")));
  // SHX faces say only their italic; an italic default SHX face opens a group of its own.
  defaultFont = _T("txt.shx");
  Typed(_T("xy"));
  Format(0, 1, Face(_T("romans.shx"), false, 0, 0));
  EXPECT_EQ(Write(), CString(_T("{\\Fromans.shx|i0;x}y")));
}

TEST_F(MTextWrite, ColoursAgainstTheEntityColour) {
  QyCmColor red;
  red.setColorIndex(1);
  Typed(_T("wordmore"));
  Colour(0, 4, red);
  EXPECT_EQ(Write(), CString(_T("{\\C1;word}\\C256;more")));
  Typed(_T("wordmore"), Index(5));
  Colour(0, 4, red);
  EXPECT_EQ(Write(), CString(_T("{\\C1;word}more")));
  Typed(_T("word"), Index(5));
  Colour(0, 4, Rgb(0, 0, 0));
  EXPECT_EQ(Write(), CString(_T("{\\C7;\\c0;word}")));
  Typed(_T("word"), Index(5));
  Colour(0, 4, Rgb(128, 64, 32));
  CString expected;
  expected.Format(_T("{\\C%d;\\c2113664;word}"), Kv::qyedRGB2Index(0x204080, true));
  EXPECT_EQ(Write(), expected);
}

TEST_F(MTextWrite, HeightsAreFactorsOfThePreviousHeightInsideAGroup) {
  Typed(_T("base double triple after"));
  for (double h : {5.0, 7.5}) heights[edit->TextHeightToShowHeight(h)] = h;
  Format(5, 12, Size(edit->TextHeightToShowHeight(5.0)));
  Format(12, 19, Size(edit->TextHeightToShowHeight(7.5)));
  EXPECT_EQ(Write(), CString(_T("base {\\H2x;double \\H1.5x;triple }after")));
  // The first character's mapped height is the base and needs no code.
  Typed(_T("bigsmall"));
  heights[edit->TextHeightToShowHeight(2.5)] = 2.5;
  Format(0, 3, Size(edit->TextHeightToShowHeight(5.0)));
  EXPECT_EQ(Write(), CString(_T("big{\\H0.5x;small}")));
  EXPECT_DOUBLE_EQ(written, 5.0);
}

TEST_F(MTextWrite, AHeightMissingFromTheMapIsTheOneItShowsAt) {
  // A size set without an entry in the map used to be written at the base height.
  Typed(_T("abc"));
  const int32_t shown = edit->TextHeightToShowHeight(7.5);
  Format(1, 2, Size(shown));
  const CString contents = Write();
  ASSERT_TRUE(contents.Left(5) == _T("a{\\H2") || contents.Left(5) == _T("a{\\H3")) << contents;
  heights.clear();
  ASSERT_EQ(Load(contents), KvMTextEdit::kInitLoaded);
  EXPECT_EQ(Text(), CString(_T("abc")));
  EXPECT_EQ(RawAt(1).yHeight, shown);
  EXPECT_EQ(RawAt(2).yHeight, edit->TextHeightToShowHeight(2.5));
}

TEST(MTextHeights, EveryDisplayHeightComesBackFromTheHeightItIsTurnedInto) {
  for (double zoom : {1.0, 4.0, 0.37, 12.5}) {
    KvMTextEditImp imp;
    imp.m_zoom = zoom;
    for (int32_t shown = 56; shown < 4000; ++shown) {
      const double h = imp.DrawingHeightOf(shown, {}, 1.0);
      ASSERT_EQ(imp.TextHeightToShowHeight(h), shown) << "zoom " << zoom;
    }
    // Below the least display height no drawing height shows: the base stands in.
    EXPECT_EQ(imp.DrawingHeightOf(20, {}, 1.25), 1.25);
  }
}

TEST_F(MTextWrite, UnderlineIsSwitchedOnAndOff) {
  Typed(_T("a under b"));
  Format(2, 7, Underline(true));
  EXPECT_EQ(Write(), CString(_T("a \\Lunder\\l b")));
}

// Typed text and what it is written as: backslashes are literal unless the loader kept them.
struct Escaped {
  const TCHAR* typed;
  const TCHAR* written;
};

class MTextWriteEscapes : public MTextWrite, public ::testing::WithParamInterface<Escaped> {};

TEST_P(MTextWriteEscapes, AreWrittenAsTheirCharacters) {
  Typed(GetParam().typed);
  EXPECT_EQ(Write(), CString(GetParam().written));
}

INSTANTIATE_TEST_SUITE_P(
    Typed, MTextWriteEscapes,
    ::testing::Values(Escaped{_T("a\\b"), _T("a\\\\b")}, Escaped{_T("C:\\Temp"), _T("C:\\\\Temp")},
                      Escaped{_T("\\P"), _T("\\\\P")}, Escaped{_T("\\C1;"), _T("\\\\C1;")},
                      Escaped{_T("two\\\\"), _T("two\\\\\\\\")},
                      Escaped{_T("end\\"), _T("end\\\\")}, Escaped{_T("{a}"), _T("\\{a\\}")}));

TEST_F(MTextWrite, ABackslashTypedAfterAKeptOneIsTheUsers) {
  ASSERT_EQ(Load(_T("\\S1^2;")), KvMTextEdit::kInitLoaded);
  EXPECT_EQ(Write(), CString(_T("\\S1^2;")));
  // Typed right after the kept backslash, the new one takes its format but not its mark: with
  // the kept one deleted, what is left is the user's backslash.
  edit->SetSel(1, 1);
  edit->Control().SendMessage(WM_CHAR, _T('\\'), 0);
  ASSERT_EQ(Text(), CString(_T("\\\\S1^2;")));
  edit->SetSel(0, 1);
  edit->Control().ReplaceSel(_T(""));
  ASSERT_EQ(Text(), CString(_T("\\S1^2;")));
  EXPECT_EQ(Write(), CString(_T("\\\\S1^2;")));
  // The same for text a host or a paste puts there.
  ASSERT_EQ(Load(_T("\\S1^2;")), KvMTextEdit::kInitLoaded);
  edit->SetSel(1, 1);
  edit->Control().SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(_T("\\P")));
  edit->SetSel(0, 1);
  edit->Control().ReplaceSel(_T(""));
  ASSERT_EQ(Text(), CString(_T("\\PS1^2;")));
  EXPECT_EQ(Write(), CString(_T("\\\\PS1^2;")));
}

TEST_F(MTextWrite, CharactersTheCodePageLacksAreWrittenAsUnicodeCodes) {
  Typed(_T("a中b"));
  EXPECT_EQ(Write(), CString(_T("a中b")));
  Database()->imp()->SysVar().SetSysVar(_T("DWGCODEPAGE"), _T("ANSI_1252"));
  Typed(_T("a中é"));
  EXPECT_EQ(Write(), CString(_T("a\\U+4E2D\\U+00E9")));
}

TEST_F(MTextWrite, AParagraphCodeIsWrittenOnceBeforeItsParagraph) {
  Typed(_T("abc\ndef"));
  PARAFORMAT2 format{};
  format.cbSize = sizeof format;
  format.dwMask = PFM_STARTINDENT | PFM_OFFSET;
  format.dxStartIndent = 228;
  format.dxOffset = 228;
  edit->SetSel(1, 1);
  edit->Control().SetParaFormat(format);
  EXPECT_EQ(Write(), CString(_T("\\pi-0.5,l1;abc\\P\\pi0,l0;def")));
}

TEST_F(MTextWrite, IndentsAndTabsComeBackToTheSameTwips) {
  // Four decimals lose a twip on some lengths (9 twips at zoom 1 is 0.0197 units, read back as
  // 8.98 twips): such lengths get the decimals they need, the others keep four.
  for (double z : {1.0, 0.01, 3.0}) {
    zoom = z;
    for (int32_t twips : {9, 228, 1, 457, 1001, 4567}) {
      Typed(_T("abc"));
      PARAFORMAT2 format{};
      format.cbSize = sizeof format;
      format.dwMask = PFM_STARTINDENT | PFM_OFFSET | PFM_TABSTOPS;
      format.dxStartIndent = twips + 3;
      format.dxOffset = twips;
      format.cTabCount = 1;
      format.rgxTabs[0] = twips * 2;
      edit->SetSel(0, 0);
      edit->Control().SetParaFormat(format);
      const CString contents = Write();
      ASSERT_EQ(Load(contents), KvMTextEdit::kInitLoaded);
      const PARAFORMAT2 back = ParagraphAt(0);
      EXPECT_EQ(back.dxStartIndent, twips + 3) << contents.GetString();
      EXPECT_EQ(back.dxOffset, twips) << contents.GetString();
      EXPECT_EQ(back.rgxTabs[0], twips * 2) << contents.GetString();
    }
  }
  zoom = 1;
  Typed(_T("x"));
  PARAFORMAT2 half{};
  half.cbSize = sizeof half;
  half.dwMask = PFM_STARTINDENT;
  half.dxStartIndent = 228;
  edit->SetSel(0, 0);
  edit->Control().SetParaFormat(half);
  EXPECT_EQ(Write(), CString(_T("\\pl0.5;x")));
}

TEST_F(MTextWrite, ACorpusReadsBackAsItsPlainText) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is missing";
  QyCmColor green;
  green.setColorIndex(3);
  const std::vector<const TCHAR*> corpus = {
      _T("中文字符 and ASCII，标点。"),
      _T("braces {a} and }{ and {{"),
      _T("back\\slash \\\\ double \\"),
      _T("C:\\Temp\\new\\file.dwg"),
      _T("typed \\P and \\C1; and \\U+4E2D and \\S1/2;"),
      _T("tab\there\tand\nnext paragraph\n\nafter an empty one"),
      _T("coloured and tall and underlined text"),
      _T("~tilde and a lone } and \\~"),
  };
  // ezdxf also reads caret and double-percent sequences, which the format's codes here leave as
  // typed, and shows a tab as four spaces: the corpus has none of the first, and tabs are
  // compared as ezdxf shows them.
  std::vector<CString> expected;
  std::string arguments;
  for (size_t i = 0; i < corpus.size(); ++i) {
    Typed(corpus[i]);
    if (i == 6) {
      Colour(0, 8, green);
      Format(13, 17, Size(edit->TextHeightToShowHeight(5.0)));
      Format(22, 32, Underline(true));
    }
    const CString written = Write();
    CString plain = Text();
    plain.Replace(_T("\r"), _T("\n"));
    plain.Replace(_T("\t"), _T("    "));
    expected.push_back(plain);
    for (unsigned char byte : Utf8(written)) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", byte);
      arguments += hex;
    }
    arguments += ",";
  }
  const std::string out = RunPython(R"(
import sys
from ezdxf.tools.text import plain_mtext
for item in sys.argv[1].split(',')[:-1]:
    print(plain_mtext(bytes.fromhex(item).decode('utf-8')).encode('utf-8').hex())
)",
                                    {arguments});
  std::istringstream lines(out);
  std::string hex;
  size_t i = 0;
  for (; std::getline(lines, hex) && i < expected.size(); ++i) {
    std::string bytes;
    for (size_t k = 0; k + 1 < hex.size(); k += 2)
      bytes.push_back(static_cast<char>(std::stoi(hex.substr(k, 2), nullptr, 16)));
    EXPECT_EQ(FromUtf8(bytes), expected[i]) << corpus[i];
  }
  EXPECT_EQ(i, corpus.size());
}
