// The multi-line text entity: rebuilding its fragments, filing, extents, drawing, explode,
// transforms and the colour-code filter, with fixed-pitch test fonts.
#include "cadapi/text/QyDbMText.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/QyGiTextStyle.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbText.h"
#include "cadapi/text/tests/MTextTestSupport.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvTempMemoryBuffer.h"

namespace {

// Records what the multi-line text primitive and the line primitive are asked to draw.
class MTextRecorder : public QyGiWorldGeometryImp {
 public:
  MTextRecorder() : QyGiWorldGeometryImp(nullptr) {}
  struct Drawn {
    QyGePoint3d position;
    double rotation;
    CString text;
    CString font;
    double height;
    double xScale;
    CString bigFont;
    double oblique;
    CString face;
  };
  // Returning true reports the text as drawn. The strings are copied into CStrings because a
  // recorded run is read after worldDraw has returned, when the style the entity passed in may be
  // gone.
  bool MText(const QyGePoint3d& position, const QyGeVector3d&, double rotation, LPCTSTR text,
             int32_t, bool, const QyGiTextStyle& style, QyDb::TextHorzMode, QyDb::TextVertMode,
             const QyGeMatrix2d*) override {
    // Set to null first and tested again before the copy, so a style without a typeface is
    // recorded with an empty face, which the font table below can compare with.
    LPCTSTR face = nullptr;
    bool bold = false, italic = false;
    int charset = 0, pitch = 0;
    style.font(face, bold, italic, charset, pitch);
    drawn.push_back({position, rotation, CString(text), CString(style.fileName()), style.textSize(),
                     style.xScale(), CString(style.bigFontFileName()), style.obliquingAngle(),
                     CString(face != nullptr ? face : _T(""))});
    return true;
  }
  bool point(const QyGePoint3d&) override {
    ++points;
    return true;
  }
  int points = 0;
  // Overriding one overload hides the base's other line functions from callers of this class; the
  // using declaration that follows makes them visible again.
  bool line(const QyGePoint3d& p1, const QyGePoint3d& p2) override {
    lines.push_back({p1, p2});
    return true;
  }
  using QyGiWorldGeometryImp::line;
  std::vector<Drawn> drawn;
  std::vector<std::pair<QyGePoint3d, QyGePoint3d>> lines;
};

// Gives back the text runs of one draw and drops its lines and points, so tests that look at those
// build their own recorder. The draw is not a pure read: a text marked for layout is laid out on
// the way, which several tests rely on. Pass result to tell "nothing to draw" from a failed draw,
// as both give an empty list.
std::vector<MTextRecorder::Drawn> DrawOf(QyDbEntity* entity, bool* result = nullptr) {
  MTextRecorder geometry;
  QyGiWorldDrawImp draw(&geometry, nullptr, false, kQyGiStandardDisplay);
  const bool drawn = entity->worldDraw(&draw);
  if (result != nullptr) *result = drawn;
  return geometry.drawn;
}

using QyDbMTextTest = MTextTest;

TEST_F(QyDbMTextTest, DefaultsAndDirection) {
  QyDbMText text;
  EXPECT_DOUBLE_EQ(text.width(), 100000.0);
  EXPECT_DOUBLE_EQ(text.textHeight(), 1.0);
  EXPECT_EQ(text.attachment(), QyDbMText::kTopLeft);
  EXPECT_EQ(text.flowDirection(), QyDbMText::kLtoR);
  EXPECT_EQ(text.lineSpacingStyle(), QyDb::kAtLeast);
  // A true IsUpTextFragment means the layout is still pending, not that it is up to date. A new
  // text starts that way, and a successful rebuild clears the mark.
  EXPECT_TRUE(text.mtextImp()->IsUpTextFragment());
  EXPECT_EQ(text.setContents(_T("x")), 1);
  // The expected direction after this call is still the X axis, so the vector passed in does not
  // show up in direction().
  text.setDirection(QyGeVector3d(0, 1, 0));
  const QyGeVector3d d = text.direction();
  EXPECT_DOUBLE_EQ(d.x, 1.0);
  EXPECT_DOUBLE_EQ(d.y, 0.0);
}

TEST_F(QyDbMTextTest, FilesItsFragmentsOnlyForSomeFilers) {
  auto source = MakeText(_T("\\W1;AB\\PC"));
  source->setRotation(0.5);
  source->reCompute();
  // The layout gives each letter a fragment of its own and consumes the codes: "\W1;AB\PC" becomes
  // A, B and C. That is why index 2 is C in the checks after the read.
  ASSERT_EQ(source->mtextImp()->getTextFragment().size(), 3u);
  const struct {
    QyDb::FilerType type;
    bool fragments;
  } rows[] = {{QyDb::kFileFiler, true},          {QyDb::kCopyFiler, true},
              {QyDb::kUndoFiler, false},         {QyDb::kDeepCloneFiler, true},
              {QyDb::kCustomEntityFiler, false}, {QyDb::kDrawControlFiler, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    QyDbDwgFiler filer(row.type, 8);
    ASSERT_EQ(source->dwgOutFields(&filer), Qycore::eOk);
    filer.Rewind();
    QyDbMText target;
    // The target starts with a fragment of its own so that the three possible outcomes differ in
    // size: 3 when the read replaces the list, 1 when it leaves the list alone, and 4 if it were
    // to append.
    QyDbMTextFragment kept;
    kept.text = _T("kept");
    target.mtextImp()->AddTextFragment(kept);
    ASSERT_EQ(target.dwgInFields(&filer), Qycore::eOk);
    EXPECT_EQ(target.contents(), source->contents());
    EXPECT_DOUBLE_EQ(target.rotation(), 0.5);
    const auto& got = target.mtextImp()->getTextFragment();
    if (row.fragments) {
      ASSERT_EQ(got.size(), 3u);
      EXPECT_EQ(got[2].text, CString(_T("C")));
      EXPECT_DOUBLE_EQ(got[1].location.x, source->mtextImp()->getTextFragment()[1].location.x);
      EXPECT_TRUE(got[0].color.isByLayer());
    } else {
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].text, CString(_T("kept")));
    }
  }
}

TEST_F(QyDbMTextTest, ScalingByTwoWithATurnKeepsTheFragments) {
  auto text = MakeText(_T("\\W1;AB"), 10.0);
  text->reCompute();
  // A copy and not a reference, because transformBy changes the fragments in place; through a
  // reference each fragment would be compared with itself.
  const std::vector<QyDbMTextFragment> before = text->mtextImp()->getTextFragment();
  ASSERT_EQ(before.size(), 2u);
  const double turn = std::numbers::pi / 6;
  // The right-hand factor acts first, so points are scaled and then turned. Both are about the
  // origin, so here the order does not alter the result.
  const QyGeMatrix3d m = QyGeMatrix3d::rotation(turn, QyGeVector3d(0, 0, 1), QyGePoint3d(0, 0, 0)) *
                         QyGeMatrix3d::scaling(2.0, QyGePoint3d(0, 0, 0));
  ASSERT_EQ(text->transformBy(m), Qycore::eOk);
  EXPECT_DOUBLE_EQ(text->width(), 20.0);
  EXPECT_DOUBLE_EQ(text->textHeight(), 2.0);
  EXPECT_NEAR(text->rotation(), turn, 1e-12);
  // The mark stays clear because the existing fragments were moved and scaled themselves. Width
  // goes from 10 to 20 and height from 1 to 2, so the old line breaks still fit and no new layout
  // is needed.
  EXPECT_FALSE(text->mtextImp()->IsUpTextFragment());
  const auto& after = text->mtextImp()->getTextFragment();
  ASSERT_EQ(after.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_DOUBLE_EQ(after[i].height, 2 * before[i].height);
    const QyGePoint3d moved = m * before[i].location;
    EXPECT_NEAR(after[i].location.x, moved.x, 1e-12);
    EXPECT_NEAR(after[i].location.y, moved.y, 1e-12);
  }
}

TEST_F(QyDbMTextTest, ExplodeMakesOneTextPerFragment) {
  auto text = MakeText(_T("\\W1;A\\PB\\PC"));
  QyArray<void*> parts;
  // No reCompute comes first: explode lays a pending text out itself. The fragments are therefore
  // fetched after this call, when the list is filled.
  ASSERT_EQ(text->explode(parts), Qycore::eOk);
  ASSERT_EQ(parts.length(), 3);
  const auto& fragments = text->mtextImp()->getTextFragment();
  for (int i = 0; i < 3; ++i) {
    // explode hands over raw pointers to new entities that belong to the caller, so each one is
    // put into a unique_ptr as soon as it is read.
    std::unique_ptr<QyDbText> part(static_cast<QyDbText*>(parts[i]));
    EXPECT_EQ(CString(part->textStringConst()), fragments[static_cast<size_t>(i)].text);
    EXPECT_DOUBLE_EQ(part->widthFactor(), 1.0);
    // The exploded text sits 0.2 to the right of its fragment's location and at the same height.
    ExpectXY(part->position(), fragments[static_cast<size_t>(i)].location.x + 0.2,
             fragments[static_cast<size_t>(i)].location.y);
  }
  // Contents that yield no fragment make explode fail instead of succeeding with an empty array.
  auto empty = MakeText(_T(""));
  QyArray<void*> none;
  EXPECT_EQ(empty->explode(none), Qycore::eInvalidInput);
}

TEST_F(QyDbMTextTest, ModifyMtextColorRemovesColourCodes) {
  const struct {
    const TCHAR* in;
    const TCHAR* out;
    bool removed;
  } rows[] = {{_T("A\\C1;B"), _T("AB"), true},
              {_T("\\c255;X"), _T("X"), true},
              {_T("A\\P"), _T("A\\P"), false},
              {_T("\\C1;\\C2;Z"), _T("\\C2;Z"), true}};
  // One call removes one code, the first it meets: "\C1;\C2;Z" becomes "\C2;Z". A caller who wants
  // all of them gone has to repeat the call until it returns false. The letter's case does not
  // matter, and without a colour code the output is a plain copy of the input.
  for (const auto& row : rows) {
    CString out;
    EXPECT_EQ(QyDbMTextImp::ModifyMtextColor(row.in, out), row.removed);
    EXPECT_EQ(out, CString(row.out));
  }
  // Empty input is the exception to that copy: the output string is not written at all, so
  // whatever the caller had in it remains.
  CString untouched(_T("keep"));
  EXPECT_FALSE(QyDbMTextImp::ModifyMtextColor(_T(""), untouched));
  EXPECT_EQ(untouched, CString(_T("keep")));
}

// While the kernel's scratch block is taken, a rebuild lays nothing out and the text stays
// marked, so that it is laid out on its next draw.
TEST_F(QyDbMTextTest, ABusyScratchBlockKeepsTheRebuildPending) {
  auto text = MakeText(_T("\\W1;AB"));
  KvTempMemoryBuffer* buffer = Kv::GetTempMemoryBuffer();
  // The test takes the block itself, so the rebuild cannot get it. Nothing but EXPECTs stands
  // between here and FreeUseRight, so a failed check still reaches the release and later layouts
  // are not blocked.
  ASSERT_NE(buffer->GetUseRight(MTextScratch::kBlockSize), nullptr);
  text->mtextImp()->RecomputeMText(text.get());
  EXPECT_TRUE(text->mtextImp()->getTextFragment().empty());
  EXPECT_TRUE(text->mtextImp()->IsUpTextFragment());
  EXPECT_TRUE(DrawOf(text.get()).empty());
  ASSERT_TRUE(buffer->FreeUseRight());
  EXPECT_EQ(DrawOf(text.get()).size(), 2u);
  EXPECT_FALSE(text->mtextImp()->IsUpTextFragment());
}

// A run in a font of its own is measured with that font, as it is drawn.
TEST_F(QyDbMTextTest, ExtentsMeasureWithTheFontsTheDrawingUses) {
  auto text = MakeText(_T("{\\Fmwide.shx;\\W1;AB}"));
  text->reCompute();
  QyDbExtents extents;
  ASSERT_EQ(text->getGeomExtents(extents), Qycore::eOk);
  // Each letter is 2.0 wide in mwide.shx, so AB measures 4.0. Measured with the style's font,
  // where a letter is 1.0 wide, the same text would come out as 2.0 and the extents would be too
  // narrow for what is drawn.
  EXPECT_NEAR(extents.maxPoint().x - extents.minPoint().x, 4.0, 1e-12);
  EXPECT_NEAR(extents.maxPoint().y - extents.minPoint().y, 1.0, 1e-12);
  const auto drawn = DrawOf(text.get());
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].font, CString(_T("mwide.shx")));
}

TEST_F(QyDbMTextTest, CornersFollowTheTextDirection) {
  auto text = MakeText(_T("\\W1;AB"));
  // Before the turn the text hangs from its top left corner at the origin and fills x 0 to 2 and y
  // -1 to 0. A quarter turn maps (x, y) to (-y, x), so the start of the baseline, (0, -1), lands
  // on (1, 0) and its end, (2, -1), on (1, 2).
  text->setRotation(std::numbers::pi / 2);
  text->reCompute();
  QyDbExtents extents;
  QyGePoint3d c1, c2, c3, c4;
  ASSERT_EQ(text->mtextImp()->getGeomExtents(extents, text->textStyle(), &c1, &c2, &c3, &c4),
            Qycore::eOk);
  // Along +Y from (1, 0): the baseline runs from c1 to c4.
  ExpectXY(c1, 1.0, 0.0);
  ExpectXY(c4, 1.0, 2.0);
  ExpectXY(c3, 0.0, 2.0);
  ExpectXY(c2, 0.0, 0.0);
}

TEST_F(QyDbMTextTest, EmptyTextsAndMissingStyles) {
  auto text = MakeText(_T(""));
  bool drawn = false;
  EXPECT_TRUE(DrawOf(text.get(), &drawn).empty());
  // An empty text counts as drawn, yet asking for its extents is an error. Without a text style
  // the draw itself fails, and the extents call returns a different code, so callers can tell the
  // two cases apart.
  EXPECT_TRUE(drawn);
  QyDbExtents extents;
  EXPECT_EQ(text->getGeomExtents(extents), static_cast<Qycore::ErrorStatus>(291));
  text->setTextStyle(QyDbObjectId());
  DrawOf(text.get(), &drawn);
  EXPECT_FALSE(drawn);
  EXPECT_EQ(text->getGeomExtents(extents), static_cast<Qycore::ErrorStatus>(163));
}

TEST_F(QyDbMTextTest, DrawingUsesTheFragmentsAndTheirUnderlines) {
  auto text = MakeText(_T("\\W1;\\LA\\lB"));
  text->setRotation(0.25);
  MTextRecorder geometry;
  QyGiWorldDrawImp draw(&geometry, nullptr, false, kQyGiStandardDisplay);
  ASSERT_TRUE(text->worldDraw(&draw));
  ASSERT_EQ(geometry.drawn.size(), 2u);
  EXPECT_EQ(geometry.drawn[1].text, CString(_T("B")));
  EXPECT_DOUBLE_EQ(geometry.drawn[0].rotation, 0.25);
  EXPECT_DOUBLE_EQ(geometry.drawn[0].xScale, 1.0);
  // The underline is switched on before A and off before B, so exactly one line is drawn for the
  // two fragments.
  ASSERT_EQ(geometry.lines.size(), 1u);
  // Drawn again unchanged: the same fragments, not laid out again.
  text->mtextImp()->m_contents = _T("changed behind its back");
  EXPECT_EQ(DrawOf(text.get()).size(), 2u);
}

TEST_F(QyDbMTextTest, ClonesKeepTheFragments) {
  auto text = MakeText(_T("\\W1;AB"));
  text->reCompute();
  std::unique_ptr<QyDbMText> copy(QyDbMText::cast(text->clone()));
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->mtextImp()->IsUpTextFragment());
  EXPECT_EQ(copy->mtextImp()->getTextFragment().size(), 2u);
  // compareContent returns true when the texts differ, so false is the answer for an equal clone.
  EXPECT_FALSE(text->mtextImp()->compareContent(copy.get()));
  QyDbMText other;
  QyDbMTextFragment a;
  a.text = _T("A ");
  QyDbMTextFragment b;
  b.text = _T("B");
  // The other text has fragments but no contents, which shows that the comparison goes by
  // fragments. "A " also matches "A", so a trailing blank does not count, while the extra C added
  // further down does.
  other.mtextImp()->AddTextFragment(a);
  other.mtextImp()->AddTextFragment(b);
  EXPECT_FALSE(text->mtextImp()->compareContent(&other));
  b.text = _T("C");
  other.mtextImp()->AddTextFragment(b);
  EXPECT_TRUE(text->mtextImp()->compareContent(&other));
}

// Fragments read with a drawing are drawn as read until the text changes.
TEST_F(QyDbMTextTest, FragmentsReadWithADrawingAreDrawnAsRead) {
  auto source = MakeText(_T("\\W1;AB"));
  source->reCompute();
  QyDbMTextImp& s = *source->mtextImp();
  // This makes the filed fragment disagree with the contents, which would lay out as A. The text
  // drawn at the end then tells whether the fragments were used as read or rebuilt.
  s.m_fragments[0].text = _T("filed");
  QyDbDwgFiler filer(QyDb::kFileFiler, 8);
  ASSERT_EQ(source->dwgOutFields(&filer), Qycore::eOk);

  QyDbObjectId id;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    auto* text = new QyDbMText();
    ASSERT_EQ(space->appendAcDbEntity(id, text), Qycore::eOk);
    text->close();
  }
  {
    // The guard covers just the read and ends with this block, so the drawing and the edit further
    // down run under normal conditions. The entity is closed here too, which lets it be opened for
    // write again.
    KvSetCallReadOpt reading;
    QyDbObjectPointer<QyDbMText> open(id, QyDb::kForWrite);
    filer.Rewind();
    ASSERT_EQ(open->dwgInFields(&filer), Qycore::eOk);
  }
  QyDbObjectPointer<QyDbMText> open(id, QyDb::kForWrite);
  open->setTextStyle(db->textstyle());
  // Comes after setTextStyle so that no mark left by the style change survives. A text still
  // marked would be laid out on the draw, and "filed" would be lost.
  open->mtextImp()->SetIsUpTextFragment(false);
  auto drawn = DrawOf(open.object());
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].text, CString(_T("filed")));
  // Changing the contents through the setter marks the text again, so the next draw discards the
  // fragments that were read and lays out X, Y and Z.
  open->setContents(_T("\\W1;XYZ"));
  drawn = DrawOf(open.object());
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].text, CString(_T("X")));
}

TEST_F(QyDbMTextTest, GripsSnapsAndTheLineBreakHelper) {
  auto text = MakeText(_T("A\r\nB"));
  text->setLocation(QyGePoint3d(1, 2, 0));
  QyArray<QyGePoint3d> points;
  QyArray<int> modes, ids;
  ASSERT_EQ(text->getGripPoints(points, modes, ids), Qycore::eOk);
  ASSERT_EQ(points.length(), 1);
  QyArray<int> indices;
  indices.append(0);
  ASSERT_EQ(text->moveGripPointsAt(indices, QyGeVector3d(1, 1, 0)), Qycore::eOk);
  ExpectXY(text->location(), 2.0, 3.0);
  QyArray<QyGePoint3d> snaps;
  text->getOsnapPoints(QyDb::kOsModeIns, 0, QyGePoint3d(), QyGePoint3d(), QyGeMatrix3d(), snaps,
                       ids);
  EXPECT_EQ(snaps.length(), 1);
  // The snaps array is not emptied between the calls, so a length that stays at 1 means the end
  // point mode added nothing to the insertion point found before.
  text->getOsnapPoints(QyDb::kOsModeEnd, 0, QyGePoint3d(), QyGePoint3d(), QyGeMatrix3d(), snaps,
                       ids);
  EXPECT_EQ(snaps.length(), 1);
  // The CR LF pair becomes a single "\P". Contents with raw line breaks need this step before the
  // layout, which then finds two paragraphs with one letter each.
  text->mtextImp()->relpaceLineBreak();
  EXPECT_EQ(text->contents(), CString(_T("A\\PB")));
  EXPECT_EQ(ComputeMTextFragments(text.get()), 0);
  EXPECT_EQ(text->mtextImp()->getTextFragment().size(), 2u);
}

// The fonts, sizes and slant each fragment is drawn with.
TEST_F(QyDbMTextTest, DrawingPicksFontsPerFragment) {
  // The first fields are what the fragment holds and the drawn ones what must reach the geometry,
  // all starting from a height of 2.0. The old big font is swapped for gbcbig.shx and drawn 1.2
  // times as high, giving 2.4. The iso pair is widened to 1.1, and italic becomes a slant of 0.083
  // pi, about 15 degrees. A typeface that merely repeats the font file's name, whatever its case,
  // is dropped, while a real one is passed on.
  struct Row {
    const char* name;
    const TCHAR *font, *big, *face;
    bool italic;
    const TCHAR *drawnFont, *drawnBig, *drawnFace;
    double height, xScale, oblique;
  } rows[] = {
      {"the style's fonts fill in", _T(""), _T(""), _T(""), false, _T("mfix.shx"), _T("mbig.shx"),
       _T(""), 2.0, 1.0, 0.0},
      {"italic slants", _T("mwide.shx"), _T(""), _T(""), true, _T("mwide.shx"), _T("mbig.shx"),
       _T(""), 2.0, 1.0, std::numbers::pi * 0.083},
      {"the old big font", _T("mfix.shx"), _T("BigFont"), _T(""), false, _T("mfix.shx"),
       _T("gbcbig.shx"), _T(""), 2.4, 1.0, 0.0},
      {"the iso pair", _T("ISOCP"), _T("intecad.shx"), _T(""), false, _T("ISOCP"),
       _T("intecad.shx"), _T(""), 2.0, 1.1, 0.0},
      {"a face named as the font", _T("mfix.shx"), _T("mbig.shx"), _T("MFIX.SHX"), false,
       _T("mfix.shx"), _T("mbig.shx"), _T(""), 2.0, 1.0, 0.0},
      {"a face", _T(""), _T(""), _T("Arial"), false, _T("mfix.shx"), _T("mbig.shx"), _T("Arial"),
       2.0, 1.0, 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto text = MakeText(_T("unused"));
    QyDbMTextFragment f;
    f.text = _T("T");
    f.fontFile = row.font;
    f.bigFontFile = row.big;
    f.typeface = row.face;
    f.italic = row.italic;
    f.height = 2.0;
    text->mtextImp()->AddTextFragment(f);
    // The fragment was put in by hand, so the mark has to be cleared; otherwise the draw would lay
    // out the contents "unused" instead of showing this row's fragment.
    text->mtextImp()->SetIsUpTextFragment(false);
    const auto drawn = DrawOf(text.get());
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].font, CString(row.drawnFont));
    EXPECT_EQ(drawn[0].bigFont, CString(row.drawnBig));
    EXPECT_EQ(drawn[0].face, CString(row.drawnFace));
    EXPECT_NEAR(drawn[0].height, row.height, 1e-12);
    EXPECT_NEAR(drawn[0].xScale, row.xScale, 1e-12);
    EXPECT_NEAR(drawn[0].oblique, row.oblique, 1e-12);
  }
}

// In server mode a text is drawn as a point at its location.
TEST_F(QyDbMTextTest, ServerModeDrawsAPoint) {
  auto text = MakeText(_T("\\W1;AB"));
  // DrawOf returns text runs and would lose the point, so the recorder is kept here. The empty run
  // list shows that the point replaces the text and is not added to it.
  MTextRecorder geometry;
  QyGiWorldDrawImp draw(&geometry, nullptr, false, kQyGiStandardDisplay);
  {
    CEnableServeMode server;
    EXPECT_TRUE(text->worldDraw(&draw));
  }
  EXPECT_EQ(geometry.points, 1);
  EXPECT_TRUE(geometry.drawn.empty());
}

// The dimension builders lay a text out on top of what it holds.
TEST_F(QyDbMTextTest, ComputingFragmentsAppendsToTheList) {
  auto text = MakeText(_T("\\W1;AB"));
  EXPECT_EQ(ComputeMTextFragments(text.get()), 0);
  EXPECT_EQ(ComputeMTextFragments(text.get()), 0);
  // Two fragments from each of the two calls. A caller that wants a fresh layout has to start from
  // an empty list.
  EXPECT_EQ(text->mtextImp()->getTextFragment().size(), 4u);
  // Unlike a rebuild, this function leaves the mark set, so the entity still counts as not laid
  // out.
  EXPECT_TRUE(text->mtextImp()->IsUpTextFragment());
  auto empty = MakeText(_T("{}"));
  // Braces alone form a group without text. The result is then a nonzero code, where a successful
  // layout returns 0.
  EXPECT_EQ(ComputeMTextFragments(empty.get()), 253);
}

// Vertical text runs down its column, one column per paragraph, left to right.
TEST_F(QyDbMTextTest, VerticalTextRunsDownItsColumns) {
  auto text = MakeText(_T("\\W1;AB\\PC"));
  text->setFlowDirection(QyDbMText::kTtoB);
  text->reCompute();
  const auto& f = text->mtextImp()->getTextFragment();
  ASSERT_EQ(f.size(), 3u);
  // A and B share a column, so they have the same x and B lies lower. C starts the second
  // paragraph and therefore a column further right.
  EXPECT_DOUBLE_EQ(f[0].location.x, f[1].location.x);
  EXPECT_LT(f[1].location.y, f[0].location.y);
  EXPECT_GT(f[2].location.x, f[0].location.x);
}

#ifndef KV_SERVER_FAMILY
TEST_F(QyDbMTextTest, ActualSizeIsTheExtentsSize) {
  auto text = MakeText(_T("\\W1;ABC\\PD"));
  text->reCompute();
  EXPECT_NEAR(text->actualWidth(), 3.0, 1e-12);
  // One line step of 5/3 between the two lines plus one text height of 1.0, so about 2.67. The
  // width is that of the longer line, ABC, at 1.0 a letter.
  EXPECT_NEAR(text->actualHeight(), 5.0 / 3 + 1.0, 1e-12);
  // The second and third units are a UTF-16 surrogate pair for one character. They are joined on
  // the way in, so three units before the terminator give a length of 2.
  const unsigned short wide[] = {'Q', 0xD83D, 0xDE00, 0};
  EXPECT_EQ(text->_setContents(wide), 1);
  EXPECT_EQ(text->contents().GetLength(), 2);
}

// A multi-line attribute value ("\P") is drawn line by line.
TEST_F(QyDbMTextTest, AttributeParagraphsAreDrawnLineByLine) {
  QyDbObjectId block;
  {
    QyDbSymbolTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* record = new QyDbBlockTableRecord();
    record->setName(_T("TAGS"));
    ASSERT_EQ(table->add(block, record), Qycore::eOk);
    // The record and the table are closed before the block is referred to by its id; the insert
    // below needs just that id.
    record->close();
    table->close();
  }
  QyDbObjectId reference;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    auto* insert = new QyDbBlockReference(QyGePoint3d(0, 0, 0), block);
    ASSERT_EQ(space->appendAcDbEntity(reference, insert), Qycore::eOk);
    auto* attribute = new QyDbAttribute();
    attribute->setTextString(_T("\\W1;AB\\PC"));
    attribute->setInvisible(false);
    attribute->setHeight(1.0);
    attribute->setTextStyle(db->textstyle());
    ASSERT_EQ(insert->appendAttribute(attribute), Qycore::eOk);
    attribute->close();
    insert->close();
  }
  // Opened after the insert and its attribute have been closed, as the block above held both for
  // writing. Drawing the reference is what brings out its attributes.
  QyDbObjectPointer<QyDbBlockReference> open(reference, QyDb::kForRead);
  const auto drawn = DrawOf(open.object());
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[2].text, CString(_T("C")));
  EXPECT_LT(drawn[2].position.y, drawn[0].position.y);
}

// An attribute without a value of its own draws the multi-line text it holds.
TEST_F(QyDbMTextTest, AMultiLineAttributeDrawsItsText) {
  QyDbObjectId block;
  {
    QyDbSymbolTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* record = new QyDbBlockTableRecord();
    record->setName(_T("NOTES"));
    ASSERT_EQ(table->add(block, record), Qycore::eOk);
    record->close();
    table->close();
  }
  QyDbObjectId reference;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    auto* insert = new QyDbBlockReference(QyGePoint3d(0, 0, 0), block);
    ASSERT_EQ(space->appendAcDbEntity(reference, insert), Qycore::eOk);
    // No text string is set on this attribute, in contrast to the test before it, so what is drawn
    // can come from the appended multi-line text alone.
    auto* attribute = new QyDbAttribute();
    attribute->setInvisible(false);
    attribute->setTextStyle(db->textstyle());
    ASSERT_EQ(insert->appendAttribute(attribute), Qycore::eOk);
    auto* mtext = new QyDbMText();
    mtext->setTextStyle(db->textstyle());
    mtext->setContents(_T("\\W1;X\\PYZ"));
    ASSERT_EQ(attribute->appendMTextAttribute(mtext), Qycore::eOk);
    mtext->close();
    attribute->close();
    insert->close();
  }
  QyDbObjectPointer<QyDbBlockReference> open(reference, QyDb::kForRead);
  const auto drawn = DrawOf(open.object());
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].text, CString(_T("X")));
}
#endif

// Columns and a mask of every kind of value, and a plain text's.
QyDbMTextColumns SomeColumns() {
  // The single numbers all differ from one another, so a value filed into the wrong field shows
  // up. The list holds one height for each of the three columns.
  QyDbMTextColumns c;
  c.type = QyDbMTextColumns::kDynamic;
  c.count = 3;
  c.width = 12.5;
  c.gutter = 2.25;
  c.definedHeight = 5;
  c.autoHeight = false;
  c.reversed = true;
  c.heights = {5, 4, 3};
  return c;
}

QyDbMTextBackground SomeMask() {
  QyDbMTextBackground b;
  b.flags = QyDbMTextBackground::kFill | QyDbMTextBackground::kFrame;
  b.color.setColorIndex(3);
  b.scale = 1.25;
  return b;
}

void ExpectSame(const QyDbMTextColumns& a, const QyDbMTextColumns& b) {
  EXPECT_EQ(a.type, b.type);
  EXPECT_EQ(a.count, b.count);
  // The doubles are compared exactly, without a tolerance, because filing and undo must return the
  // very values that were set.
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.gutter, b.gutter);
  EXPECT_EQ(a.definedHeight, b.definedHeight);
  EXPECT_EQ(a.autoHeight, b.autoHeight);
  EXPECT_EQ(a.reversed, b.reversed);
  EXPECT_EQ(a.heights, b.heights);
}

void ExpectSame(const QyDbMTextBackground& a, const QyDbMTextBackground& b) {
  EXPECT_EQ(a.flags, b.flags);
  // A colour is filed as its word, as the entity's own colour is (the server family's colour
  // does not keep the index it was set from).
  EXPECT_EQ(a.color.color(), b.color.color());
  EXPECT_EQ(a.scale, b.scale);
}

// Undo puts back the columns and the mask a text had before a change: its own, or none.
TEST_F(QyDbMTextTest, UndoPutsBackTheColumnsAndTheMask) {
  // The undo switch is global, so its old value is saved and put back as soon as the database
  // exists, ahead of the first ASSERT that could leave the test early.
  const bool enabled = Kv::IsEnableUndo();
  Kv::SetIsEnableUndo(true);
  std::unique_ptr<QyDbDatabase> recording;
  {
    // The database has to be created while recording is enabled; the asserts that follow check
    // that it then has a controller that records.
    CSetEnableRecordUndo scope;
    recording = std::make_unique<QyDbDatabase>();
  }
  Kv::SetIsEnableUndo(enabled);
  KvUndo* undo = recording->imp()->UndoController();
  ASSERT_NE(undo, nullptr);
  ASSERT_TRUE(undo->IsRecordUndo());
  QyDbMTextColumns changedColumns = SomeColumns();
  changedColumns.type = QyDbMTextColumns::kStatic;
  changedColumns.heights.clear();
  QyDbMTextBackground changedMask;
  changedMask.flags = QyDbMTextBackground::kFill | QyDbMTextBackground::kDrawingBackground;
  const struct {
    const char* name;
    QyDbMTextColumns before, after;
    QyDbMTextBackground beforeMask, afterMask;
  } rows[] = {{"changed", SomeColumns(), changedColumns, SomeMask(), changedMask},
              {"taken off", SomeColumns(), QyDbMTextColumns(), SomeMask(), QyDbMTextBackground()},
              {"put on", QyDbMTextColumns(), SomeColumns(), QyDbMTextBackground(), SomeMask()}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QyDbObjectId id;
    {
      auto* text = new QyDbMText();
      text->setTextStyle(recording->textstyle());
      text->setContents(_T("one two three four"));
      text->setColumns(row.before);
      text->setBackground(row.beforeMask);
      QyDbObjectPointer<QyDbBlockTableRecord> space(recording->modelSpace(), QyDb::kForWrite);
      ASSERT_EQ(space->appendAcDbEntity(id, text), Qycore::eOk);
      text->close();
    }
#ifdef KV_SERVER_FAMILY
    // The command starts once the text has been made and closed, so undoing it takes back the
    // change of columns and mask but not the text itself. The inner block then closes the entity
    // before UndoCmd has to restore it.
    undo->InCmdFlag(KvStringA("PROPERTIES"), 0);
#else
    undo->InCmdFlag(_T("PROPERTIES"), 0);
#endif
    {
      QyDbObjectPointer<QyDbMText> text(id, QyDb::kForWrite);
      ASSERT_EQ(text.openStatus(), Qycore::eOk);
      text->setColumns(row.after);
      text->setBackground(row.afterMask);
    }
#ifdef KV_SERVER_FAMILY
    undo->UndoCmd();
#else
    undo->UndoCmd(false);
#endif
    QyDbObjectPointer<QyDbMText> text(id, QyDb::kForRead);
    ASSERT_EQ(text.openStatus(), Qycore::eOk);
    EXPECT_EQ(text->contents(), CString(_T("one two three four")));
    ExpectSame(text->columns(), row.before);
    ExpectSame(text->background(), row.beforeMask);
    // Restored columns make the present fragments out of date, so undo must leave the text marked
    // for a new layout.
    EXPECT_TRUE(text->mtextImp()->IsUpTextFragment());
  }
}

// The columns and the mask go through every filer the layout goes through and through undo's;
// data filed without them (a plain text's, or older data) read as a plain text's and leave
// what follows them, another object's items, where it is.
TEST_F(QyDbMTextTest, ColumnsAndMaskAreFiledBehindTheLayout) {
  auto source = MakeText(_T("one two"));
  source->setColumns(SomeColumns());
  source->setBackground(SomeMask());
  const struct {
    QyDb::FilerType type;
    bool filed;
  } rows[] = {{QyDb::kFileFiler, true},          {QyDb::kCopyFiler, true},
              {QyDb::kUndoFiler, true},          {QyDb::kDeepCloneFiler, true},
              {QyDb::kCustomEntityFiler, false}, {QyDb::kDrawControlFiler, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    QyDbDwgFiler filer(row.type, 8);
    ASSERT_EQ(source->dwgOutFields(&filer), Qycore::eOk);
    // Stands for the data of the next object. If the read took one item too many or too few, the
    // string read back would not be this one.
    filer.writeString(_T("next"));
    filer.Rewind();
    QyDbMText target;
    // Columns that differ from both the default and the filed ones separate the cases: a filer
    // that carries none must leave these in place, and the others must overwrite them.
    QyDbMTextColumns own;
    own.type = QyDbMTextColumns::kStatic;
    target.setColumns(own);
    ASSERT_EQ(target.dwgInFields(&filer), Qycore::eOk);
    ExpectSame(target.columns(), row.filed ? SomeColumns() : own);
    ExpectSame(target.background(), row.filed ? SomeMask() : QyDbMTextBackground());
    const TCHAR* next = nullptr;
    filer.readString(next);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(CString(next), CString(_T("next")));
  }
  QyDbMText plain;
  QyDbDwgFiler filer(QyDb::kUndoFiler, 8);
  ASSERT_EQ(plain.dwgOutFields(&filer), Qycore::eOk);
  filer.writeString(_T("next"));
  filer.Rewind();
  // The reader is the text that does have columns and a mask, so this proves that data without
  // them resets both to the defaults instead of leaving the old values.
  ASSERT_EQ(source->dwgInFields(&filer), Qycore::eOk);
  ExpectSame(source->columns(), QyDbMTextColumns());
  ExpectSame(source->background(), QyDbMTextBackground());
  const TCHAR* next = nullptr;
  filer.readString(next);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(CString(next), CString(_T("next")));
}

// The fragment count comes from the data: on a chain whose next items are of another kind a
// read did not move, and a count of two thousand million ran for as long as it said.
TEST_F(QyDbMTextTest, AFiledFragmentCountBeyondTheItemsLeftEndsTheRead) {
  QyDbMText text;
  QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
  ASSERT_EQ(text.dwgOutFields(&filer), Qycore::eOk);
  // A plain text without fragments files its fragment count last and nothing after it, so the end
  // of the chain is the item to tamper with.
  resbuf* last = filer.firstItem();
  while (last->rbnext != nullptr) last = last->rbnext;
  ASSERT_EQ(last->restype, 1071);  // the fragment count
  ASSERT_EQ(last->resval.rlong, 0);
  last->resval.rlong = 0x7FFFFFFF;
  // The count now promises 2147483647 fragments while a lone double follows. The read has to
  // notice that the items do not fit and stop with an error rather than loop up to the count.
  filer.writeDouble(1);  // an item of another kind
  filer.Rewind();
  QyDbMText back;
  EXPECT_EQ(back.dwgInFields(&filer), Qycore::eInvalidInput);
}

}  // namespace
