// The frame mark in a control's drawing: its grips, its filing with and without the common
// entity fields, the marks made from a frame list and read back, and a drawing holding marks
// saved to DXF, which ezdxf audits and a second control reads back as marks while the class is
// registered and as a plain reference without it. The per-document settings come last.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadshell/batch/KvBatchPrintMarks.h"
#include "cadshell/batch/NewBatchPrintDataContainer.h"
#include "cadshell/batch/QyDbNewBatchPrintMark.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/control/tests/ModelSpaceIds.h"
#include "platform/testing/PythonCheck.h"

namespace {

// The audit's error count, then per INSERT of model space the block's entity types.
constexpr const char* kAuditScript = R"PY(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print('audit', len(d.audit().errors))
for e in d.modelspace().query('INSERT'):
    print('insert', ' '.join(x.dxftype() for x in d.blocks[e.dxf.name]))
)PY";

class BatchPrintMark : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    ASSERT_NE(QyDbNewBatchPrintMark::RegisterClass(), nullptr);
    control = Make();
    ASSERT_NE(control, nullptr);
    database = KvDraw::GetDatabase(control);
    ASSERT_NE(database, nullptr);
  }

  QyDbObjectId AddMark(const QyGePoint3d& a, const QyGePoint3d& b, int number) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    auto* mark = new QyDbNewBatchPrintMark();
    mark->setCorners(a, b);
    mark->setFrameNumber(number);
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, mark), Qycore::eOk);
    mark->close();
    return id;
  }

  // The entities of the model space of a control's drawing that the test asks for.
  template <class T>
  static std::vector<QyDbObjectId> Of(QyDbDatabase* db) {
    return kvtest::ModelSpaceIdsOf<T>(db);
  }

  COcxDlg* control = nullptr;
  QyDbDatabase* database = nullptr;
};

// Grips 0 and 1 move one corner, 2 the whole mark; any other index leaves it as it was.
TEST_F(BatchPrintMark, GripsMoveACornerOrTheWholeMark) {
  QyDbNewBatchPrintMark mark;
  mark.setCorners(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 4, 0));
  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, geomIds;
  ASSERT_EQ(mark.getGripPoints(grips, modes, geomIds), Qycore::eOk);
  ASSERT_EQ(grips.length(), 3);
  EXPECT_TRUE(grips[2].isEqualTo(QyGePoint3d(5, 2, 0)));
  struct Case {
    int index;
    QyGePoint3d first, second;
  };
  const Case cases[] = {
      {0, {1, 1, 0}, {10, 4, 0}},
      {1, {0, 0, 0}, {11, 5, 0}},
      {2, {1, 1, 0}, {11, 5, 0}},
      {3, {0, 0, 0}, {10, 4, 0}},
  };
  for (const Case& c : cases) {
    mark.setCorners(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 4, 0));
    QyArray<int> indices;
    indices.append(c.index);
    ASSERT_EQ(mark.moveGripPointsAt(indices, QyGeVector3d(1, 1, 0)), Qycore::eOk);
    EXPECT_TRUE(mark.corner1().isEqualTo(c.first)) << c.index;
    EXPECT_TRUE(mark.corner2().isEqualTo(c.second)) << c.index;
  }
}

// The explode is the frame rectangle over the corners in any order, closed.
TEST_F(BatchPrintMark, TheRectangleIsTakenFromTheCornersInAnyOrder) {
  QyDbNewBatchPrintMark mark;
  mark.setCorners(QyGePoint3d(10, 4, 0), QyGePoint3d(0, 0, 0));
  QyArray<void*> pieces;
  ASSERT_EQ(mark.explode(pieces), Qycore::eOk);
  ASSERT_EQ(pieces.length(), 1);
  std::unique_ptr<QyDbPolyline> frame(static_cast<QyDbPolyline*>(pieces[0]));
  ASSERT_EQ(frame->numVerts(), 4u);
  EXPECT_TRUE(frame->isClosed());
  const QyGePoint2d want[] = {{0, 0}, {0, 4}, {10, 4}, {10, 0}};
  for (unsigned i = 0; i < 4; ++i) {
    QyGePoint2d at;
    frame->getPointAt(i, at);
    EXPECT_TRUE(at.isEqualTo(want[i])) << i;
  }
}

// The short-form filer carries the version 1, both corners and the number alone; any other
// filer carries the common entity fields ahead of them. Read back, every field is the one
// written.
TEST_F(BatchPrintMark, FilingSkipsTheEntityPartOnlyForTheShortForm) {
  QyDbObjectPointer<QyDbNewBatchPrintMark> mark(
      AddMark(QyGePoint3d(1, 2, 0), QyGePoint3d(30, 20, 0), 7), QyDb::kForRead);
  for (QyDb::FilerType type : {QyDb::kCustomEntityFiler, QyDb::kCopyFiler}) {
    SCOPED_TRACE(static_cast<int>(type));
    QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
    ASSERT_EQ(mark->dwgOutFields(&filer), Qycore::eOk);
    if (type == QyDb::kCustomEntityFiler) {
      EXPECT_EQ(filer.tell(), 4) << "the version and three fields";
      filer.seek(0, 0);
      int version = 0;
      filer.readInt(&version);
      EXPECT_EQ(version, 1);
    } else {
      EXPECT_GT(filer.tell(), 4);
    }
    filer.seek(0, 0);
    QyDbNewBatchPrintMark copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Qycore::eOk);
    EXPECT_TRUE(copy.corner1().isEqualTo(QyGePoint3d(1, 2, 0)));
    EXPECT_TRUE(copy.corner2().isEqualTo(QyGePoint3d(30, 20, 0)));
    EXPECT_EQ(copy.frameNumber(), 7);
  }
}

// Marks made from frames grow each frame by two pixels along its diagonal at both ends, on
// their own layer; read back they give the grown frames, and viewing them again grows them once
// more.
TEST_F(BatchPrintMark, FramesReadBackFromTheirMarksAreGrownByTwoPixels) {
  const double d = KvDraw::ViewLongToDocCoord(control, 2);
  ASSERT_GT(d, 0);
  // The drawing's own frame, which making and erasing the marks must leave where it is.
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    auto* frame = new QyDbPolyline();
    for (const QyGePoint2d& at : {QyGePoint2d(0, 0), QyGePoint2d(300, 0), QyGePoint2d(300, 400)})
      frame->addVertexAt(frame->numVerts(), at, 0, -1, -1);
    QyDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, frame), Qycore::eOk);
    frame->close();
  }
  const BatchPrintFrameList frames = {{1, {0, 0, 0}, {300, 400, 0}},
                                      {2, {500, 0, 0}, {800, 400, 0}}};
  KvBatchPrintMarks::MakeMarks(frames, control);
  BatchPrintFrameList back;
  KvBatchPrintMarks::ReadMarks(back);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].number, 1);
  EXPECT_NEAR(back[0].minCorner.x, -0.6 * d, 1e-9);
  EXPECT_NEAR(back[0].minCorner.y, -0.8 * d, 1e-9);
  EXPECT_NEAR(back[0].maxCorner.y, 400 + 0.8 * d, 1e-9);
  EXPECT_EQ(back[1].number, 2);
  EXPECT_EQ(Of<QyDbNewBatchPrintMark>(database).size(), 2u);
  {
    QyDbObjectPointer<QyDbEntity> mark(Of<QyDbNewBatchPrintMark>(database)[0], QyDb::kForRead);
    TCHAR* layer = mark->layer();
    EXPECT_EQ(CString(layer), CString(KvBatchPrintMarks::kLayer));
    Kv::qyutDelString(layer);
  }
  KvBatchPrintMarks::MakeMarks(back, control);
  BatchPrintFrameList again;
  KvBatchPrintMarks::ReadMarks(again);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_NEAR(again[0].minCorner.x, -1.2 * d, 1e-9);
  EXPECT_EQ(Of<QyDbNewBatchPrintMark>(database).size(), 2u) << "the old marks are erased";
  EXPECT_EQ(Of<QyDbPolyline>(database).size(), 1u) << "only marks are erased";
  KvBatchPrintMarks::EraseMarks();
  EXPECT_TRUE(Of<QyDbNewBatchPrintMark>(database).empty());
  EXPECT_EQ(Of<QyDbPolyline>(database).size(), 1u) << "only marks are erased";
}

// Saved to DXF, a mark is a reference to a block holding the frame's polyline, which passes
// ezdxf's audit; read back with the class registered it is the mark with its fields, and
// without the class a plain reference.
TEST_F(BatchPrintMark, MarksSavedToDxfReadBackAsMarksOnlyWithTheClass) {
  if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  AddMark(QyGePoint3d(1, 2, 0), QyGePoint3d(30, 20, 0), 7);
  const std::string path = folder->File("marked.dxf");
  ASSERT_EQ(KvDraw::SaveDwg(control, CString(path.c_str()), nullptr, 409, nullptr, nullptr), 1);
  const std::string script = folder->Write("audit.py", kAuditScript);
  EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path),
            "audit 0\ninsert LWPOLYLINE\n");

  COcxDlg* second = Make();
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(KvDraw::ReadDwg(second, CString(path.c_str()), false, Qycore::kReadAll, nullptr,
                            nullptr, 0, nullptr, false, 0),
            1);
  const auto marks = Of<QyDbNewBatchPrintMark>(KvDraw::GetDatabase(second));
  ASSERT_EQ(marks.size(), 1u);
  {
    QyDbObjectPointer<QyDbNewBatchPrintMark> mark(marks[0], QyDb::kForRead);
    EXPECT_TRUE(mark->corner1().isEqualTo(QyGePoint3d(1, 2, 0)));
    EXPECT_TRUE(mark->corner2().isEqualTo(QyGePoint3d(30, 20, 0)));
    EXPECT_EQ(mark->frameNumber(), 7);
  }

  QyRxClass* cls = QyDbNewBatchPrintMark::desc();
  Kv::deleteQyRxClass(cls);
  COcxDlg* third = Make();
  ASSERT_NE(third, nullptr);
  ASSERT_EQ(KvDraw::ReadDwg(third, CString(path.c_str()), false, Qycore::kReadAll, nullptr, nullptr,
                            0, nullptr, false, 0),
            1);
  EXPECT_EQ(Of<QyDbBlockReference>(KvDraw::GetDatabase(third)).size(), 1u);
  EXPECT_EQ(QyDbNewBatchPrintMark::RegisterClass() != nullptr, true);
}

// A document gets default settings when it is made and loses them when it goes.
TEST_F(BatchPrintMark, EveryDocumentHasItsOwnDefaultSettings) {
  NewBatchPrintDataContainer container;
  EXPECT_EQ(NewBatchPrintDataContainer::Instance(), &container);
  QyApDocument* document = Kv::qyDocManager()->curDocument();
  ASSERT_NE(document, nullptr);
  NewBatchPrintData* data = container.DataForDocument(document);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->pdfWidthText, CString(L"2610"));
  EXPECT_EQ(data->pdfHeightText, CString(L"3912"));
  EXPECT_FALSE(data->pending);
  EXPECT_EQ(data->frameStyle + data->outputType + data->boldPrint + data->blackWhite, 0);
  data->pending = true;
  EXPECT_EQ(container.DataForCurrentDocument(), data);
  COcxDlg* second = Make();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(container.hasData(Kv::qyDocManager()->document(KvDraw::GetDatabase(second))), true)
      << "a new document's settings are made at once";
  KvDraw::FreeKvDrawMem(control);
  control = nullptr;
  EXPECT_FALSE(container.hasData(document));
}

}  // namespace

namespace {

// Prints whether any pixel within two of each point differs from the background (the top-left
// pixel), 1 or 0 a point.
constexpr const char* kInkScript = R"PY(
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert('RGB')
bg = im.getpixel((0, 0))
out = []
for xy in sys.argv[2:]:
    x, y = (int(v) for v in xy.split(','))
    ink = any(im.getpixel((i, j)) != bg for i in range(x - 2, x + 3) for j in range(y - 2, y + 3))
    out.append('1' if ink else '0')
print(''.join(out))
)PY";

// The rectangle shows on the frame's sides and the pennant beyond its upper right corner, also
// for a mark whose corners are one point; nothing shows away from both.
TEST_F(BatchPrintMark, TheMarkDrawsItsRectangleAndItsPennant) {
  if (!kvtest::HavePythonModule("PIL")) GTEST_SKIP() << "python3-pil is missing";
  // The picture is drawn at the control's own pixel size, so that its pixels are the sizes the
  // mark takes in pixels.
  const double d = KvDraw::ViewLongToDocCoord(control, 1);
  ASSERT_GT(d, 0);
  AddMark(QyGePoint3d(0, 0, 0), QyGePoint3d(100 * d, 100 * d, 0), 3);
  AddMark(QyGePoint3d(150 * d, 50 * d, 0), QyGePoint3d(150 * d, 50 * d, 0), 4);
  const std::string picture = folder->File("mark.png");
  unsigned long black = 0;
  ASSERT_EQ(KvDraw::DrawToJpg(control, CString(picture.c_str()), -20 * d, -20 * d, 220 * d, 220 * d,
                              240, 240, &black),
            1);
  const std::string script = folder->Write("ink.py", kInkScript);
  // Picture rows run down from 220 pixels up; the four sides of the first rectangle, then each
  // pennant (11 to 40 pixels right of its corner, 11 to 18 above), then two empty places.
  const std::string points = " 20,170 70,120 120,170 70,220 134,105 184,155 60,60 200,20";
  EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 " + script + " " + picture + points),
            "11111100\n");
}

}  // namespace
