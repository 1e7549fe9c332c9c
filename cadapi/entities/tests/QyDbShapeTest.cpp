// The shape entity: its fields and their filing, the style it takes from the entity's text
// style, what it hands the world geometry, and a style that cannot be opened.
#include "cadapi/entities/QyDbShape.h"

#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/entities/tests/CurveTestSupport.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/draw/QyGiTextStyle.h"
#include "cadapi/draw/tests/DrawTestSupport.h"

namespace {

// What the geometry's shape operation was handed.
struct ShapeCall {
  QyGePoint3d position;
  QyGeVector3d normal;
  double rotation, height, widthFactor, oblique;
  short number;
  CString fileName;
  double textSize, xScale, styleOblique, tracking;
  bool vertical, backward, upsideDown;
  int horz, vert;
};

class ShapeRecorder : public QyGiWorldGeometryImp {
 public:
  ShapeRecorder() : QyGiWorldGeometryImp(nullptr) {}
  bool shape(const QyGePoint3d& position, const QyGeVector3d& normal, double rotation,
             double height, double widthFactor, double obliquingAngle, short shapeNumber,
             const QyGiTextStyle& style, QyDb::TextHorzMode horz,
             QyDb::TextVertMode vert) override {
    calls.push_back({position, normal, rotation, height, widthFactor, obliquingAngle, shapeNumber,
                     CString(style.fileName()), style.textSize(), style.xScale(),
                     style.obliquingAngle(), style.trackingPercent(), style.isVertical(),
                     style.isBackward(), style.isUpsideDown(), horz, vert});
    return true;
  }
  std::vector<ShapeCall> calls;
};

class Shape : public DrawTest {
 protected:
  // A new text style record, vertical or not, added and closed; erased when asked.
  QyDbObjectId AddStyle(LPCTSTR name, bool vertical, bool erase = false) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(db->getTextStyleTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* record = new QyDbTextStyleTableRecord();
    record->setName(name);
    record->setIsVertical(vertical);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, record), Qycore::eOk);
    if (erase) record->erase();
    record->close();
    table->close();
    return id;
  }

  std::vector<ShapeCall> DrawRecorded(QyDbShape& shape, bool expectDrawn) {
    ShapeRecorder recorder;
    QyGiWorldDrawImp recordDraw(&recorder, nullptr, false, kQyGiStandardDisplay);
    EXPECT_EQ(shape.worldDraw(&recordDraw), expectDrawn);
    return recorder.calls;
  }
};

TEST_F(Shape, HandsTheGeometryItsPlacementAndTheStyleOfItsSize) {
  const QyDbObjectId style = AddStyle(_T("upright"), true);
  QyDbShape shape;
  shape.setStyleId(style);
  EXPECT_EQ(shape.textStyle(), style);
  EXPECT_EQ(shape.styleId(), style);
  shape.setPosition(QyGePoint3d(1, 2, 3));
  shape.setSize(2.5);
  shape.setRotation(0.5);
  shape.setWidthFactor(0.8);
  shape.setOblique(0.2);
  shape.setShapeNumber(133);
  const std::vector<ShapeCall> calls = DrawRecorded(shape, true);
  ASSERT_EQ(calls.size(), 1u);
  const ShapeCall& call = calls[0];
  ExpectPoint(call.position, 1, 2, 3, 0);
  EXPECT_EQ(call.normal, QyGeVector3d::kZAxis);
  EXPECT_EQ(call.rotation, 0.5);
  EXPECT_EQ(call.height, 2.5);
  EXPECT_EQ(call.textSize, 2.5);
  EXPECT_EQ(call.widthFactor, 0.8);
  EXPECT_EQ(call.xScale, 0.8);
  EXPECT_EQ(call.oblique, 0.2);
  EXPECT_EQ(call.styleOblique, 0.2);
  EXPECT_EQ(call.tracking, 1.0);
  EXPECT_EQ(call.number, 133);
  EXPECT_TRUE(call.vertical);
  EXPECT_FALSE(call.backward);
  EXPECT_FALSE(call.upsideDown);
  EXPECT_EQ(call.horz, QyDb::kTextLeft);
  EXPECT_EQ(call.vert, QyDb::kTextBottom);
  // The style record was closed again: it opens for write.
  QyDbObjectPointer<QyDbTextStyleTableRecord> record(style, QyDb::kForWrite);
  EXPECT_EQ(record.openStatus(), Qycore::eOk);
}

TEST_F(Shape, AStyleThatCannotBeOpenedDrawsNothing) {
  const QyDbObjectId erased = AddStyle(_T("gone"), false, true);
  for (const QyDbObjectId& style : {QyDbObjectId(), erased}) {
    QyDbShape shape;
    shape.setStyleId(style);
    EXPECT_TRUE(DrawRecorded(shape, false).empty());
  }
}

TEST_F(Shape, DrawsItsStrokesThroughTheSink) {
  TestFontsScope fonts;
  ASSERT_GT(fonts.shapes, 0);
  QyDbObjectId style = AddStyle(_T("shapes"), false);
  {
    QyDbObjectPointer<QyDbTextStyleTableRecord> record(style, QyDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    ASSERT_EQ(record->setFileName(_T("dshape.shx")), Qycore::eOk);
  }
  QyDbShape shape;
  shape.setStyleId(style);
  shape.setShapeNumber(1);
  Regen(&shape, 9);
  EXPECT_FALSE(UnitsOf(9).empty());
}

TEST_F(Shape, NamesAreKeptAsGiven) {
  QyDbShape shape;
  shape.setName2(_T("BOX"));
  EXPECT_EQ(shape.name(), CString(_T("BOX")));
  // The stored characters themselves, not a copy.
  EXPECT_EQ(shape.name2(), shape.name2());
  EXPECT_EQ(CString(shape.name2()), CString(_T("BOX")));
  shape.setName(CString(_T("PIN")));
  EXPECT_EQ(CString(shape.name2()), CString(_T("PIN")));
  shape.setName2(nullptr);
  EXPECT_TRUE(shape.name().IsEmpty());
}

using ShapeFiling = CurveTest;

TEST_F(ShapeFiling, ADefaultShapeFilesItsDefaults) {
  QyDbShape shape;
  QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
  ASSERT_EQ(shape.dwgOutFields(&filer), Qycore::eOk);
  // The shape's own seven items close the chain.
  std::vector<resbuf*> items;
  for (resbuf* rb = filer.firstItem(); rb != nullptr; rb = rb->rbnext) items.push_back(rb);
  ASSERT_GE(items.size(), 7u);
  const resbuf* const* own = items.data() + items.size() - 7;
  EXPECT_EQ(own[0]->resval.rpoint[0], 0.0);
  EXPECT_EQ(own[0]->resval.rpoint[1], 0.0);
  EXPECT_EQ(own[0]->resval.rpoint[2], 0.0);
  EXPECT_EQ(own[1]->resval.rreal, 1.0);
  EXPECT_EQ(CString(own[2]->resval.rstring), CString(_T("")));
  EXPECT_EQ(own[3]->resval.rreal, 0.0);
  EXPECT_EQ(own[4]->resval.rreal, 1.0);
  EXPECT_EQ(own[5]->resval.rreal, 0.0);
  EXPECT_EQ(own[6]->resval.rint, 0);
}

TEST_F(ShapeFiling, RoundTripsThroughEveryFiler) {
  QyDbShape shape;
  shape.setPosition(QyGePoint3d(4, 5, 6));
  shape.setSize(2.5);
  shape.setName(CString(_T("ARROW")));
  shape.setRotation(1.25);
  shape.setWidthFactor(0.5);
  shape.setOblique(-0.125);
  shape.setShapeNumber(-7);
  for (QyDb::FilerType type :
       {QyDb::kCopyFiler, QyDb::kUndoFiler, QyDb::kDeepCloneFiler, QyDb::kFileFiler}) {
    SCOPED_TRACE(type);
    std::unique_ptr<QyDbEntity> back = RoundTrip(shape, type);
    auto* copy = QyDbShape::cast(back.get());
    ASSERT_NE(copy, nullptr);
    ExpectPoint(copy->position(), 4, 5, 6, 0);
    EXPECT_EQ(copy->size(), 2.5);
    EXPECT_EQ(copy->name(), CString(_T("ARROW")));
    EXPECT_EQ(copy->rotation(), 1.25);
    EXPECT_EQ(copy->widthFactor(), 0.5);
    EXPECT_EQ(copy->oblique(), -0.125);
    EXPECT_EQ(copy->shapeNumber(), -7);
  }
  // A filer without a text where the name goes leaves the name alone.
  QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
  QyDbShape blank;
  ASSERT_EQ(static_cast<const QyDbEntity&>(blank).QyDbEntity::dwgOutFields(&filer), Qycore::eOk);
  filer.writePoint3d(QyGePoint3d(1, 1, 1));
  filer.writeDouble(3.0);
  filer.writeDouble(0.0);
  filer.Rewind();
  ASSERT_EQ(shape.dwgInFields(&filer), Qycore::eOk);
  EXPECT_EQ(shape.name(), CString(_T("ARROW")));
  EXPECT_EQ(shape.size(), 3.0);
}

TEST_F(ShapeFiling, RegistersAsTheShapeClass) {
  const QyRxClass* cls = QyDbShape::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(CString(cls->DXF0()), CString(_T("SHAPE")));
  EXPECT_TRUE(CString(cls->App()).IsEmpty());
  std::unique_ptr<QyRxObject> made(const_cast<QyRxClass*>(cls)->create());
  auto* shape = QyDbShape::cast(made.get());
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->size(), 1.0);
  EXPECT_EQ(shape->widthFactor(), 1.0);
}

}  // namespace
