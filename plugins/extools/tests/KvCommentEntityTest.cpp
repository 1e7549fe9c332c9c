// The comment: its filed data read back of every version; the facing rule placing the text and
// the underline; the frames by kind; explode into leader, text and underline in the comment's
// colour; grips; a transform moving, turning and scaling it; and a drawing of comments through
// DXF, audited clean by ezdxf and read back as comments with their fields.
#include <cmath>
#include <memory>
#include <string>

#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/text/QyDbText.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "plugins/extools/tests/KvCommentFixture.h"

namespace {

using Pieces = std::vector<std::unique_ptr<QyDbEntity>>;

Pieces Explode(const KvCommentEntity& comment) {
  QyArray<void*> raw;
  EXPECT_EQ(comment.explode(raw), Qycore::eOk);
  Pieces pieces;
  for (int i = 0; i < raw.length(); ++i) pieces.emplace_back(static_cast<QyDbEntity*>(raw[i]));
  return pieces;
}

void Fill(KvCommentEntity& c) {
  c.m_basePoint = QyGePoint3d(1, 2, 0);
  c.m_textPoint = QyGePoint3d(30, 40, 0);
  c.m_text = CString(L"检查尺寸");
  c.m_textHeight = 2.5;
  c.m_circleMode = true;
  c.m_frameKind = 6;
  c.m_frameRadius = 7.5;
}

using CommentEntity = CommentTest;

// Version 1 has no circle mode and no frame, version 2 no frame: what is not filed keeps the
// new entity's values, and a circle mode set before the read is cleared.
TEST_F(CommentEntity, FiledDataOfEveryVersionReadsBack) {
  const struct {
    int version;
    bool circle;
    int kind;
    double radius;
  } cases[] = {{1, false, 0, 0.0}, {2, true, 0, 0.0}, {3, true, 5, 4.0}};
  for (const auto& c : cases) {
    QyDbDwgFiler filer(QyDb::kCustomEntityFiler, QyDb::kCurrentEntityVersion);
    filer.writeInt(c.version);
    filer.writePoint3d(QyGePoint3d(1, 2, 0));
    filer.writePoint3d(QyGePoint3d(3, 4, 0));
    filer.writeHardPointerId(QyDbHardPointerId());
    filer.writeDouble(6.0);
    filer.writeString(L"旧注释");
    if (c.version >= 2) filer.writeBool(true);
    if (c.version >= 3) {
      filer.writeInt(5);
      filer.writeDouble(4.0);
    }
    filer.seek(0, 0);
    KvCommentEntity read;
    read.m_circleMode = true;
    ASSERT_EQ(read.dwgInFields(&filer), Qycore::eOk) << c.version;
    EXPECT_TRUE(read.m_textPoint.isEqualTo(QyGePoint3d(3, 4, 0))) << c.version;
    EXPECT_EQ(read.m_text, CString(L"旧注释")) << c.version;
    EXPECT_EQ(read.m_textHeight, 6.0) << c.version;
    EXPECT_EQ(read.m_circleMode, c.circle) << c.version;
    EXPECT_EQ(read.m_frameKind, c.kind) << c.version;
    EXPECT_EQ(read.m_frameRadius, c.radius) << c.version;
  }
  // Every field through both filers: with the entity fields, and without them.
  for (QyDb::FilerType type : {QyDb::kCopyFiler, QyDb::kCustomEntityFiler}) {
    KvCommentEntity written;
    Fill(written);
    written.setColorIndex(3);
    QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
    ASSERT_EQ(written.dwgOutFields(&filer), Qycore::eOk);
    filer.seek(0, 0);
    KvCommentEntity read;
    ASSERT_EQ(read.dwgInFields(&filer), Qycore::eOk);
    EXPECT_TRUE(read.m_basePoint.isEqualTo(QyGePoint3d(1, 2, 0)));
    EXPECT_EQ(read.m_text, CString(L"检查尺寸"));
    EXPECT_TRUE(read.m_circleMode);
    EXPECT_EQ(read.m_frameKind, 6);
    EXPECT_EQ(read.m_frameRadius, 7.5);
    if (type == QyDb::kCopyFiler) {
      EXPECT_EQ(read.colorIndex(), 3);
    }
  }
}

// A text point straight above the base point faces right; the text sits half a height beside
// the text point and a quarter above it, the underline runs the text's width plus a height.
TEST_F(CommentEntity, TheFacingRulePlacesTextAndUnderline) {
  const struct {
    QyGePoint3d text;
    bool right;
  } cases[] = {{{50, 10, 0}, true}, {{0, 10, 0}, true}, {{-50, 10, 0}, false}};
  for (const auto& c : cases) {
    KvCommentEntity comment;
    comment.m_text = CString(L"Note");
    comment.m_textHeight = 4.0;
    comment.m_textPoint = c.text;
    EXPECT_EQ(comment.FacesRight(), c.right);
    std::unique_ptr<QyDbText> text(comment.createText());
    const double side = c.right ? 1.0 : -1.0;
    EXPECT_TRUE(text->position().isEqualTo(c.text + QyGeVector3d(2.0 * side, 1.0, 0)));
    EXPECT_EQ(static_cast<int>(text->horizontalMode()), c.right ? 0 : 2);
    EXPECT_EQ(static_cast<int>(text->verticalMode()), 1);
    const QyGePoint3d end = comment.UnderlineEnd();
    EXPECT_EQ(end.y, c.text.y);
    EXPECT_GT(side * (end.x - c.text.x), 4.0) << "longer than the height alone";
    comment.m_text.Empty();
    EXPECT_NEAR(side * (comment.UnderlineEnd().x - c.text.x), 4.0, 1e-9) << "no text: a height";
  }
}

// Kind 4 with radius 0 is a square on a circle of twice the height, the first corner at the
// circle's parameter 0 and repeated at the end; kind 2 a circle; kinds 1 and -1 no frame.
TEST_F(CommentEntity, TheFrameFollowsItsKind) {
  KvCommentEntity comment;
  comment.m_basePoint = QyGePoint3d(10, 20, 0);
  comment.m_textHeight = 3.0;
  comment.m_frameKind = 4;
  std::unique_ptr<QyDbEntity> frame(comment.createFrame());
  const auto* square = QyDbPolyline::cast(frame.get());
  ASSERT_NE(square, nullptr);
  EXPECT_TRUE(square->isClosed());
  const double corners[][2] = {{16, 20}, {10, 26}, {4, 20}, {10, 14}, {16, 20}};
  ASSERT_EQ(square->numVerts(), std::size(corners));
  for (unsigned i = 0; i < square->numVerts(); ++i) {
    QyGePoint2d at;
    square->getPointAt(i, at);
    EXPECT_NEAR(at.x, corners[i][0], 1e-6) << i;
    EXPECT_NEAR(at.y, corners[i][1], 1e-6) << i;
  }
  comment.m_frameKind = 2;
  comment.m_frameRadius = 5.0;
  frame.reset(comment.createFrame());
  const auto* circle = QyDbCircle::cast(frame.get());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->radius(), 5.0);
  for (int kind : {1, -1, 0}) {
    comment.m_frameKind = kind;
    EXPECT_EQ(std::unique_ptr<QyDbEntity>(comment.createFrame()), nullptr) << kind;
  }
}

// A comment in circle mode explodes as any other: leader, text, underline, in its colour.
TEST_F(CommentEntity, ExplodeGivesLeaderTextAndUnderlineInItsColour) {
  for (bool circle : {false, true}) {
    KvCommentEntity comment;
    Fill(comment);
    comment.m_circleMode = circle;
    comment.setColorIndex(1);
    const Pieces pieces = Explode(comment);
    ASSERT_EQ(pieces.size(), 3u);
    const auto* leader = QyDbLine::cast(pieces[0].get());
    const auto* text = QyDbText::cast(pieces[1].get());
    const auto* underline = QyDbLine::cast(pieces[2].get());
    ASSERT_TRUE(leader != nullptr && text != nullptr && underline != nullptr);
    EXPECT_TRUE(leader->startPoint().isEqualTo(comment.m_basePoint));
    EXPECT_TRUE(leader->endPoint().isEqualTo(comment.m_textPoint));
    EXPECT_EQ(CString(text->textStringConst()), comment.m_text);
    EXPECT_TRUE(underline->endPoint().isEqualTo(comment.UnderlineEnd()));
    for (const auto& piece : pieces) EXPECT_EQ(piece->colorIndex(), 1);
  }
}

// Grip 1 moves the text point only; a transform moves both points and scales the sizes.
TEST_F(CommentEntity, GripsAndTransformsMoveItsPoints) {
  KvCommentEntity comment;
  Fill(comment);
  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, ids;
  comment.getGripPoints(grips, modes, ids);
  ASSERT_EQ(grips.length(), 2);
  EXPECT_TRUE(grips[1].isEqualTo(QyGePoint3d(30, 40, 0)));
  QyArray<int> one;
  one.append(1);
  comment.moveGripPointsAt(one, QyGeVector3d(5, 0, 0));
  EXPECT_TRUE(comment.m_basePoint.isEqualTo(QyGePoint3d(1, 2, 0)));
  EXPECT_TRUE(comment.m_textPoint.isEqualTo(QyGePoint3d(35, 40, 0)));

  const QyGeMatrix3d turn = QyGeMatrix3d::rotation(M_PI / 2, QyGeVector3d(0, 0, 1));
  ASSERT_EQ(comment.transformBy(QyGeMatrix3d::scaling(2.0) * turn), Qycore::eOk);
  EXPECT_TRUE(comment.m_basePoint.isEqualTo(QyGePoint3d(-4, 2, 0)));
  EXPECT_TRUE(comment.m_textPoint.isEqualTo(QyGePoint3d(-80, 70, 0)));
  EXPECT_DOUBLE_EQ(comment.m_textHeight, 5.0);
  EXPECT_DOUBLE_EQ(comment.m_frameRadius, 15.0);
}

constexpr const char* kCheckScript = R"PY(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print('audit', len(d.audit().errors))
for e in d.modelspace().query('INSERT'):
    print('insert', ' '.join(x.dxftype() for x in d.blocks[e.dxf.name]))
)PY";

TEST_F(CommentEntity, ADrawingOfCommentsGoesThroughDxfAndComesBackAsComments) {
  if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  auto* comment = new KvCommentEntity();
  Fill(*comment);
  comment->m_circleMode = false;
  Add(database, comment);
  const std::string path = folder->File("comments.dxf");
  ASSERT_EQ(KvDraw::SaveDwg(control, CString(path.c_str()), nullptr, 409, nullptr, nullptr), 1);
  const std::string script = folder->Write("check.py", kCheckScript);
  EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path),
            "audit 0\ninsert LINE TEXT LINE\n");

  COcxDlg* other = Make();
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(KvDraw::ReadDwg(other, CString(path.c_str()), false, Qycore::kReadAll, nullptr, nullptr,
                            0, nullptr, false, 0),
            1);
  const std::vector<QyDbObjectId> back = Of<KvCommentEntity>(KvDraw::GetDatabase(other));
  ASSERT_EQ(back.size(), 1u);
  QyDbObjectPointer<KvCommentEntity> read(back[0], QyDb::kForRead);
  ASSERT_EQ(read.openStatus(), Qycore::eOk);
  EXPECT_TRUE(read->m_basePoint.isEqualTo(QyGePoint3d(1, 2, 0)));
  EXPECT_TRUE(read->m_textPoint.isEqualTo(QyGePoint3d(30, 40, 0)));
  EXPECT_EQ(read->m_text, CString(L"检查尺寸"));
  EXPECT_EQ(read->m_textHeight, 2.5);
  EXPECT_EQ(read->m_frameKind, 6);
  EXPECT_EQ(read->m_frameRadius, 7.5);
}

}  // namespace
