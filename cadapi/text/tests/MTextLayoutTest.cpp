// How multi-line texts are laid out with a font whose glyphs end before their advance
// ("mgap.shx": a stroke of 0.8 and a gap of 0.2 text heights): every glyph takes its font's
// advance, lines wrap at spaces (or at double-byte break marks) and only a word wider than the
// line breaks inside, texts in columns flow down column after column, and the background mask
// lies behind the text or each column and is drawn before the glyphs.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/text/KvReleaseTextLayouts.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/tests/MTextTestSupport.h"

namespace {

// Line k's baseline with text height 1: one text height below its top, 5/3 apart.
double Baseline(int line) { return -1.0 - line * 5.0 / 3.0; }

class MTextLayout : public MTextTest {
 protected:
  void SetUp() override {
    MTextTest::SetUp();
    QyDbObjectPointer<QyDbTextStyleTableRecord> style(db->textstyle(), QyDb::kForWrite);
    ASSERT_EQ(style.openStatus(), Qycore::eOk);
    ASSERT_EQ(style->setFileName(_T("mgap.shx")), Qycore::eOk);
  }
  const std::vector<QyDbMTextFragment>& Layout(QyDbMText& text) {
    text.mtextImp()->RecomputeMText(&text);
    return text.mtextImp()->getTextFragment();
  }
  // The first fragment whose text is `text`.
  static const QyDbMTextFragment* Find(const std::vector<QyDbMTextFragment>& fragments,
                                       const CString& text) {
    for (const QyDbMTextFragment& f : fragments)
      if (f.text == text) return &f;
    return nullptr;
  }
};

TEST_F(MTextLayout, GlyphsTakeTheAdvanceOfTheirFont) {
  const struct {
    const TCHAR* contents;
    const TCHAR* glyph;
    double x;
  } rows[] = {
      {_T("ABCD"), _T("D"), 3.0},
      // The font's own space draws nothing and advances as its glyph says: one text height.
      {_T("A B"), _T("B"), 2.0},
      // The width factor widens the advance.
      {_T("\\W2;AB"), _T("B"), 2.0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(CStringA(row.contents).GetString());
    auto text = MakeText(row.contents);
    const QyDbMTextFragment* f = Find(Layout(*text), row.glyph);
    ASSERT_NE(f, nullptr);
    ExpectXY(f->location, row.x, Baseline(0));
  }
}

// Each expected line lists its glyphs as they stand: a glyph takes one text height, and so
// does a space (the font's own, which draws nothing); "#" is the double-byte character B0A1 of
// the big font. Spaces are not checked.
TEST_F(MTextLayout, LinesBreakAtSpacesAndMarksNotInsideWords) {
  const struct {
    const char* name;
    const char* contents;  // code page 936
    double width;
    std::vector<std::string> lines;
  } rows[] = {
      {"words", "AAA BBB CCC", 5.5, {"AAA ", "BBB ", "CCC"}},
      {"two words fit", "AA BB CCCC", 5.5, {"AA BB ", "CCCC"}},
      {"a word wider than the line", "AAAAAAAA", 5.0, {"AAAAA", "AAA"}},
      {"a short word before a long one", "AA BBBBBBBB", 5.0, {"AA ", "BBBBB", "BBB"}},
      {"double-byte characters break between them",
       "XX \xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1",
       4.0,
       {"XX #", "###"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto text = MakeText(From936(row.contents).GetString(), row.width);
    const auto& fragments = Layout(*text);
    size_t next = 0;
    for (size_t line = 0; line < row.lines.size(); ++line) {
      const std::string& glyphs = row.lines[line];
      double x = 0.0;
      for (size_t at = 0; at < glyphs.size(); ++at) {
        ASSERT_LT(next, fragments.size()) << "line " << line;
        const QyDbMTextFragment& f = fragments[next++];
        if (glyphs[at] == ' ') {
          x += 1.0;
          continue;
        }
        SCOPED_TRACE("line " + std::to_string(line) + " glyph " + std::to_string(at));
        if (glyphs[at] != '#') {
          EXPECT_EQ(f.text, CString(glyphs[at]));
        }
        ExpectXY(f.location, x, Baseline(static_cast<int>(line)));
        x += 1.0;
      }
    }
    EXPECT_EQ(next, fragments.size());
  }
}

QyDbMTextColumns Columns(int32_t type, bool autoHeight, std::vector<double> heights = {}) {
  QyDbMTextColumns c;
  c.type = type;
  c.count = type == QyDbMTextColumns::kStatic ? 2 : 0;
  c.width = 5.0;
  c.gutter = 1.0;
  c.definedHeight = heights.empty() ? 3.5 : 0.0;
  c.autoHeight = autoHeight;
  c.heights = std::move(heights);
  return c;
}

QyDbMTextColumns Reversed(QyDbMTextColumns c) {
  c.reversed = true;
  return c;
}

// Columns 5 wide with a gutter of 1 and (but for the listed heights) 3.5 high, which holds two
// lines of text height 1. Each word is placed by its first glyph.
TEST_F(MTextLayout, ColumnsTakeTheLinesInTurn) {
  const double b0 = Baseline(0), b1 = Baseline(1), b2 = Baseline(2);
  const struct {
    const char* name;
    const TCHAR* contents;
    QyDbMTextColumns columns;
    int attachment;
    std::vector<QyGePoint3d> words;  // where the A, B, C, ... words begin
  } rows[] = {
      {"static: the last column takes the rest",
       _T("AAAA BBBB CCCC DDDD EEEE"),
       Columns(QyDbMTextColumns::kStatic, false),
       1,
       {{0, b0, 0}, {0, b1, 0}, {6, b0, 0}, {6, b1, 0}, {6, b2, 0}}},
      {"dynamic: as many columns as needed",
       _T("AAAA BBBB CCCC DDDD EEEE"),
       Columns(QyDbMTextColumns::kDynamic, true),
       1,
       {{0, b0, 0}, {0, b1, 0}, {6, b0, 0}, {6, b1, 0}, {12, b0, 0}}},
      {"dynamic with a height for each column",
       _T("AAAA BBBB CCCC DDDD EEEE"),
       Columns(QyDbMTextColumns::kDynamic, false, {1.5, 3.5, 0.0}),
       1,
       {{0, b0, 0}, {6, b0, 0}, {6, b1, 0}, {12, b0, 0}, {12, b1, 0}}},
      {"columns from right to left",
       _T("AAAA BBBB CCCC DDDD"),
       Reversed(Columns(QyDbMTextColumns::kStatic, false)),
       1,
       {{6, b0, 0}, {6, b1, 0}, {0, b0, 0}, {0, b1, 0}}},
      {"a column break",
       _T("AAAA\\NBBBB CCCC"),
       Columns(QyDbMTextColumns::kStatic, false),
       1,
       {{0, b0, 0}, {6, b0, 0}, {6, b1, 0}}},
      // The columns together are 11 wide; each line ends at its column's right edge (the
      // space the line wrapped at hangs beyond it).
      {"top right",
       _T("AAAA BBBB CCCC DDDD"),
       Columns(QyDbMTextColumns::kStatic, false),
       3,
       {{-10, b0, 0}, {-10, b1, 0}, {-4, b0, 0}, {-4, b1, 0}}},
      {"bottom left: the columns' foot on the location",
       _T("AAAA BBBB CCCC"),
       Columns(QyDbMTextColumns::kStatic, false),
       7,
       {{0, 3.5 + b0, 0}, {0, 3.5 + b1, 0}, {6, 3.5 + b0, 0}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto text = MakeText(row.contents, 5.0, row.attachment);
    ASSERT_EQ(text->setColumns(row.columns), Qycore::eOk);
    const auto& fragments = Layout(*text);
    for (size_t w = 0; w < row.words.size(); ++w) {
      const CString letter(static_cast<TCHAR>('A' + w));
      SCOPED_TRACE(CStringA(letter).GetString());
      const QyDbMTextFragment* f = Find(fragments, letter);
      ASSERT_NE(f, nullptr);
      ExpectXY(f->location, row.words[w].x, row.words[w].y);
    }
  }
}

// The rectangles of the mask: the text's width and height, or each column's, grown by half a
// text height on every side (scale 1.5).
TEST_F(MTextLayout, TheMaskLiesBehindTheTextOrEachColumn) {
  const struct {
    const char* name;
    int32_t flags;
    QyDbMTextColumns columns;
    std::vector<double> boxes;  // left, bottom, right, top of each rectangle
  } rows[] = {
      {"a text 10 wide", QyDbMTextBackground::kFill, QyDbMTextColumns(), {-0.5, -1.5, 10.5, 0.5}},
      {"two columns",
       QyDbMTextBackground::kFill | QyDbMTextBackground::kDrawingBackground,
       Columns(QyDbMTextColumns::kStatic, false),
       {-0.5, -4.0, 5.5, 0.5, 5.5, -4.0, 11.5, 0.5}},
      {"a frame alone", QyDbMTextBackground::kFrame, QyDbMTextColumns(), {-0.5, -1.5, 10.5, 0.5}},
      {"no mask", 0, QyDbMTextColumns(), {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto text = MakeText(_T("AAAA"), row.columns.type == 0 ? 10.0 : 5.0);
    QyDbMTextBackground mask;
    mask.flags = row.flags;
    mask.color.setColorIndex(1);
    ASSERT_EQ(text->setBackground(mask), Qycore::eOk);
    ASSERT_EQ(text->setColumns(row.columns), Qycore::eOk);
    Layout(*text);
    const std::vector<QyGePoint3d>& corners = text->mtextImp()->m_maskCorners;
    ASSERT_EQ(corners.size(), row.boxes.size());
    for (size_t k = 0; k + 4 <= row.boxes.size(); k += 4) {
      const double* b = &row.boxes[k];
      ExpectXY(corners[k], b[0], b[1]);
      ExpectXY(corners[k + 1], b[2], b[1]);
      ExpectXY(corners[k + 2], b[2], b[3]);
      ExpectXY(corners[k + 3], b[0], b[3]);
    }
  }
}

// Records, in order, what the text asks the geometry to draw.
class MaskRecorder : public QyGiWorldGeometryImp {
 public:
  MaskRecorder() : QyGiWorldGeometryImp(nullptr) {}
  bool MText(const QyGePoint3d&, const QyGeVector3d&, double, LPCTSTR, int32_t, bool,
             const QyGiTextStyle&, QyDb::TextHorzMode, QyDb::TextVertMode,
             const QyGeMatrix2d*) override {
    drawn += "T";
    return true;
  }
  bool Solid(const QyGePoint2d&, const QyGePoint2d&, const QyGePoint2d&,
             const QyGePoint2d&) override {
    drawn += "S";
    return true;
  }
  bool Wiepout(const std::vector<QyGePoint3d>& points, bool) override {
    drawn += points.size() == 4 ? "W" : "?";
    return true;
  }
  bool line(const QyGePoint3d&, const QyGePoint3d&) override {
    drawn += "L";
    return true;
  }
  using QyGiWorldGeometryImp::line;
  std::string drawn;
};

TEST_F(MTextLayout, TheMaskIsDrawnBeforeTheGlyphs) {
  const struct {
    const char* name;
    int32_t flags;
    const char* drawn;
  } rows[] = {
      {"a colour", QyDbMTextBackground::kFill, "STT"},
      {"the drawing's background",
       QyDbMTextBackground::kFill | QyDbMTextBackground::kDrawingBackground, "WTT"},
      {"a colour and a frame", QyDbMTextBackground::kFill | QyDbMTextBackground::kFrame, "SLLLLTT"},
      {"none", 0, "TT"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto text = MakeText(_T("AB"), 10.0);
    QyDbMTextBackground mask;
    mask.flags = row.flags;
    ASSERT_EQ(text->setBackground(mask), Qycore::eOk);
    MaskRecorder geometry;
    QyGiWorldDrawImp draw(&geometry, nullptr, false, kQyGiStandardDisplay);
    ASSERT_TRUE(text->worldDraw(&draw));
    EXPECT_EQ(geometry.drawn, row.drawn);
  }
}

// A copy keeps the columns and the mask, and a transform moves the mask with the glyphs.
TEST_F(MTextLayout, CopiesAndTransformsKeepTheMask) {
  auto text = MakeText(_T("AAAA"), 10.0);
  QyDbMTextBackground mask;
  mask.flags = QyDbMTextBackground::kFill;
  ASSERT_EQ(text->setBackground(mask), Qycore::eOk);
  ASSERT_EQ(text->setColumns(Columns(QyDbMTextColumns::kStatic, false)), Qycore::eOk);
  Layout(*text);
  std::unique_ptr<QyDbMText> copy(QyDbMText::cast(text->clone()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->columns().type, QyDbMTextColumns::kStatic);
  EXPECT_EQ(copy->background().flags, QyDbMTextBackground::kFill);
  ASSERT_EQ(copy->mtextImp()->m_maskCorners.size(), 8u);
  QyGeMatrix3d move;
  move.setToTranslation(QyGeVector3d(100, 0, 0));
  ASSERT_EQ(text->transformBy(move), Qycore::eOk);
  ExpectXY(text->mtextImp()->m_maskCorners[0], 99.5, -4.0);
}

// A fragment's text and place, to compare layouts.
std::vector<std::pair<CString, QyGePoint3d>> Placed(const std::vector<QyDbMTextFragment>& list) {
  std::vector<std::pair<CString, QyGePoint3d>> placed;
  for (const QyDbMTextFragment& f : list) placed.emplace_back(f.text, f.location);
  return placed;
}

TEST_F(MTextLayout, AGivenBackLayoutIsMadeAgainWhereverTheTextIsRead) {
  QyDbMTextBackground mask;
  mask.flags = QyDbMTextBackground::kFill;
  auto made = [&] {
    auto text = MakeText(_T("AAAA BBBB CCCC"), 5.0);
    EXPECT_EQ(text->setBackground(mask), Qycore::eOk);
    Layout(*text);
    return text;
  };
  const auto laidOut = made();
  const auto before = Placed(laidOut->mtextImp()->getTextFragment());
  ASSERT_GT(before.size(), 1u);
  QyDbExtents box;
  ASSERT_EQ(laidOut->getGeomExtents(box), Qycore::eOk);
  QyGeMatrix3d move;
  move.setToTranslation(QyGeVector3d(100, 0, 0));

  const struct {
    const char* name;
    std::function<std::vector<QyDbMTextFragment>(QyDbMText&)> read;
    double shift;
  } cases[] = {
      {"extents",
       [&](QyDbMText& text) {
         QyDbExtents extents;
         EXPECT_EQ(text.getGeomExtents(extents), Qycore::eOk);
         EXPECT_EQ(extents.minPoint(), box.minPoint());
         EXPECT_EQ(extents.maxPoint(), box.maxPoint());
         return text.mtextImp()->getTextFragment();
       },
       0.0},
      {"copy",
       [](QyDbMText& text) {
         std::unique_ptr<QyDbMText> copy(QyDbMText::cast(text.clone()));
         EXPECT_EQ(copy->mtextImp()->m_maskCorners.size(), 4u);
         return copy->mtextImp()->getTextFragment();
       },
       0.0},
      {"transform",
       [&](QyDbMText& text) {
         EXPECT_EQ(text.transformBy(move), Qycore::eOk);
         return text.mtextImp()->getTextFragment();
       },
       100.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto text = made();
    text->releaseLayout();
    EXPECT_TRUE(text->mtextImp()->getTextFragment().empty());
    EXPECT_TRUE(text->mtextImp()->m_maskCorners.empty());
    auto expected = before;
    for (auto& [string, at] : expected) at.x += c.shift;
    EXPECT_EQ(Placed(c.read(*text)), expected);
    EXPECT_FALSE(text->mtextImp()->IsLayoutReleased());
  }

  // The drawing's texts: of model space and of a block definition, each once.
  QyDbSymbolTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
  auto* block = new QyDbBlockTableRecord();
  block->setName(_T("NOTE"));
  QyDbObjectId blockId;
  ASSERT_EQ(table->add(blockId, block), Qycore::eOk);
  table->close();
  QyDbObjectId inBlock;
  QyDbMText* blockText = made().release();
  ASSERT_EQ(block->appendAcDbEntity(inBlock, blockText), Qycore::eOk);
  blockText->close();
  block->close();
  QyDbObjectId inSpace;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    ASSERT_EQ(space.openStatus(), Qycore::eOk);
    QyDbMText* spaceText = made().release();
    ASSERT_EQ(space->appendAcDbEntity(inSpace, spaceText), Qycore::eOk);
    spaceText->close();
  }
  EXPECT_EQ(Kv::ReleaseMTextLayouts(db.get()), 2);
  EXPECT_EQ(Kv::ReleaseMTextLayouts(db.get()), 0);
  EXPECT_EQ(Kv::ReleaseMTextLayouts(nullptr), 0);
  for (const QyDbObjectId& id : {inBlock, inSpace}) {
    QyDbObjectPointer<QyDbMText> text(id, QyDb::kForRead);
    ASSERT_EQ(text.openStatus(), Qycore::eOk);
    EXPECT_TRUE(text->mtextImp()->getTextFragment().empty());
    std::unique_ptr<QyDbMText> copy(QyDbMText::cast(text->clone()));
    EXPECT_EQ(Placed(copy->mtextImp()->getTextFragment()), before);
  }
}

}  // namespace
