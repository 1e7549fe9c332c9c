// The QR-code entity: its class, encoding once per text, drawing and exploding into solids,
// placement, grips, extents and filing, with sides from a file checked.
#include "cadapi/picture/QyDbKvQrCode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/entities/QyDbSolid.h"
#include "cadapi/entities/tests/CurveTestSupport.h"
#include "cadapi/qrencoder/KvQrEncoder.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"

namespace {

using QrCode = CurveTest;

// Draws through a world draw with traits of its own; the traits' colour after drawing.
std::vector<DrawnPrimitive> DrawWithTraits(QyDbEntity* entity, QyCmColor* colorAfter = nullptr) {
  RecordingGeometry geometry;
  QyGiSubEntityTraitsImp traits(nullptr, nullptr, 1.0);
  QyGiWorldDrawImp draw(&geometry, &traits, false, kQyGiStandardDisplay);
  entity->worldDraw(&draw);
  if (colorAfter != nullptr) *colorAfter = traits.trueColor();
  return geometry.drawn;
}

int DarkModules(const QyDbKvQrCode& qr) {
  int dark = 0;
  for (int x = 0; x < qr.side(); ++x)
    for (int y = 0; y < qr.side(); ++y) dark += qr.module(x, y) ? 1 : 0;
  return dark;
}

TEST_F(QrCode, RegistersAsACustomClassWithItsOwnNames) {
  QyRxClass* cls = QyDbKvQrCode::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(CString(cls->name()), CString(_T("QyDbKvQrCode")));
  ASSERT_NE(cls->GetParent(), nullptr);
  EXPECT_EQ(CString(cls->GetParent()->name()), CString(_T("QyDbEntity")));
  EXPECT_EQ(cls->ProxyFlags(), 3071);
  std::unique_ptr<QyRxObject> made(cls->create());
  ASSERT_NE(QyDbKvQrCode::cast(made.get()), nullptr);
  EXPECT_EQ(CString(made->appName()), CString(_T("Kv KvQrCode Entity")));
}

TEST_F(QrCode, ATextIsEncodedOnceAndKeepsTheEncodersSymbol) {
  QyDbKvQrCode qr;
  const int before = QyDbKvQrCode::EncodeCount();
  ASSERT_TRUE(qr.setText(_T("HELLO WORLD")));
  EXPECT_TRUE(qr.setText(_T("HELLO WORLD")));
  EXPECT_EQ(QyDbKvQrCode::EncodeCount(), before + 1);
  EXPECT_EQ(qr.side(), 21);
  auto encoder = std::make_unique<KvQrEncoder>();
  ASSERT_EQ(encoder->EncodeText("HELLO WORLD", 0), 1);
  for (int x = 0; x < 21; ++x)
    for (int y = 0; y < 21; ++y) ASSERT_EQ(qr.module(x, y), encoder->Module(x, y));
  // Chinese text goes as UTF-8 bytes.
  ASSERT_TRUE(qr.setText(_T("二维码")));
  ASSERT_EQ(encoder->EncodeText("\xE4\xBA\x8C\xE7\xBB\xB4\xE7\xA0\x81", 9), 1);
  ASSERT_EQ(qr.side(), encoder->Side());
  for (int x = 0; x < qr.side(); ++x)
    for (int y = 0; y < qr.side(); ++y) ASSERT_EQ(qr.module(x, y), encoder->Module(x, y));
  EXPECT_EQ(qr.text(), CString(_T("二维码")));
}

TEST_F(QrCode, EmptyOrOverlongTextLeavesAPointAtTheCentre) {
  QyDbKvQrCode qr;
  qr.setCenter(QyGePoint3d(3, 4, 0));
  ASSERT_TRUE(qr.setText(_T("x")));
  EXPECT_FALSE(qr.setText(_T("")));
  EXPECT_EQ(qr.side(), 0);
  OwnedCurves parts;
  ASSERT_EQ(qr.explode(parts.items), Qycore::eOk);
  ASSERT_EQ(parts.items.length(), 1);
  auto* point = QyDbPoint::cast(parts.at<QyDbEntity>(0));
  ASSERT_NE(point, nullptr);
  ExpectPoint(point->position(), 3, 4, 0);
  for (const auto& p : DrawWithTraits(&qr)) EXPECT_NE(p.kind, "solid");
  QyDbExtents extents;
  ASSERT_EQ(qr.getGeomExtents(extents), Qycore::eOk);
  ExpectPoint(extents.minPoint(), 3, 4, 0);

  EXPECT_FALSE(qr.setText(CString(_T('x'), 3000)));
  EXPECT_EQ(qr.side(), 0);
  EXPECT_TRUE(qr.text().IsEmpty());
}

TEST_F(QrCode, DrawsAndExplodesIntoABackgroundAndOneSolidPerDarkModule) {
  QyDbKvQrCode qr;
  ASSERT_TRUE(qr.setText(_T("HELLO WORLD")));
  qr.setCenter(QyGePoint3d(100, 50, 0));
  qr.setScale(2);
  const int dark = DarkModules(qr);
  QyCmColor after;
  const auto drawn = DrawWithTraits(&qr, &after);
  ASSERT_EQ(static_cast<int>(drawn.size()), 1 + dark);
  // The modules' colour stays set.
  EXPECT_EQ(after.red(), 1);
  EXPECT_EQ(after.blue(), 1);
  // The background: half side 10, margin 2 and the odd module: x from -12 to 13 and y from
  // -13 to 12 modules, scaled by 2 about the centre.
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (int i = 0; i < 8; i += 2) {
    minX = std::min(minX, drawn[0].values[i]);
    maxX = std::max(maxX, drawn[0].values[i]);
    minY = std::min(minY, drawn[0].values[i + 1]);
    maxY = std::max(maxY, drawn[0].values[i + 1]);
  }
  EXPECT_NEAR(minX, 100 - 24, 1e-9);
  EXPECT_NEAR(maxX, 100 + 26, 1e-9);
  EXPECT_NEAR(minY, 50 - 26, 1e-9);
  EXPECT_NEAR(maxY, 50 + 24, 1e-9);

  OwnedCurves parts;
  ASSERT_EQ(qr.explode(parts.items), Qycore::eOk);
  ASSERT_EQ(parts.items.length(), 1 + dark);
  EXPECT_EQ(parts.at<QyDbEntity>(0)->colorIndex(), 7);
  EXPECT_EQ(Kv::GetEnityDrawOrder(parts.at<QyDbEntity>(0)), 1);
  EXPECT_EQ(Kv::GetEnityDrawOrder(parts.at<QyDbEntity>(1)), 2);
  // The top-left module (a finder corner, always dark) spans x -10..-9, y 10..11 in modules.
  auto* corner = QyDbSolid::cast(parts.at<QyDbEntity>(1));
  ASSERT_NE(corner, nullptr);
  QyGePoint3d p;
  ASSERT_EQ(corner->getPointAt(0, p), Qycore::eOk);
  ExpectPoint(p, 100 - 20, 50 + 18, 0);
}

TEST_F(QrCode, AMirrorTurnsTheSymbolWithoutMirroringIt) {
  QyDbKvQrCode qr;
  ASSERT_TRUE(qr.setText(_T("HELLO WORLD")));
  qr.setCenter(QyGePoint3d(5, 1, 0));
  qr.setRotation(0.25);
  // Mirror in the Y axis: x becomes -x.
  QyGeMatrix3d mirror;
  mirror(0, 0) = -1;
  ASSERT_EQ(qr.transformBy(mirror), Qycore::eOk);
  ExpectPoint(qr.center(), -5, 1, 0);
  EXPECT_NEAR(qr.rotation(), 0.25 + std::numbers::pi, 1e-12);
  EXPECT_NEAR(qr.scale(), 10, 1e-12);
  auto encoder = std::make_unique<KvQrEncoder>();
  ASSERT_EQ(encoder->EncodeText("HELLO WORLD", 0), 1);
  for (int x = 0; x < 21; ++x)
    for (int y = 0; y < 21; ++y) ASSERT_EQ(qr.module(x, y), encoder->Module(x, y));
  // Scaling by 3 about the origin triples the scale and moves the centre.
  ASSERT_EQ(qr.transformBy(QyGeMatrix3d::scaling(3)), Qycore::eOk);
  EXPECT_NEAR(qr.scale(), 30, 1e-12);
  ExpectPoint(qr.center(), -15, 3, 0);

  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, ids;
  ASSERT_EQ(qr.getGripPoints(grips, modes, ids), Qycore::eOk);
  ASSERT_EQ(grips.length(), 1);
  QyArray<int> which;
  which.append(0);
  qr.moveGripPointsAt(which, QyGeVector3d(1, 1, 0));
  ExpectPoint(qr.center(), -14, 4, 0);
  QyDbExtents extents;
  ASSERT_EQ(qr.getGeomExtents(extents), Qycore::eOk);
  ExpectPoint(extents.minPoint(), -14 - 315, 4 - 315, 0);
}

TEST_F(QrCode, FilingKeepsTheSymbolWithoutEncodingAgain) {
  QyDbKvQrCode qr;
  ASSERT_TRUE(qr.setText(_T("filed")));
  qr.setCenter(QyGePoint3d(1, 2, 3));
  qr.setScale(4);
  qr.setRotation(0.5);
  for (QyDb::FilerType type : {QyDb::kFileFiler, QyDb::kCopyFiler, QyDb::kCustomEntityFiler}) {
    SCOPED_TRACE(type);
    QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
    ASSERT_EQ(qr.dwgOutFields(&filer), Qycore::eOk);
    filer.Rewind();
    QyDbKvQrCode back;
    const int before = QyDbKvQrCode::EncodeCount();
    ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
    EXPECT_EQ(QyDbKvQrCode::EncodeCount(), before);
    EXPECT_EQ(back.text(), CString(_T("filed")));
    ExpectPoint(back.center(), 1, 2, 3);
    EXPECT_EQ(back.scale(), 4);
    EXPECT_EQ(back.rotation(), 0.5);
    ASSERT_EQ(back.side(), qr.side());
    for (int x = 0; x < qr.side(); ++x)
      for (int y = 0; y < qr.side(); ++y) ASSERT_EQ(back.module(x, y), qr.module(x, y));
  }
}

// Sides a file states: 0 reads as no symbol; beyond 177, below 0 or more modules than the
// data holds read as no symbol and fail.
TEST_F(QrCode, FiledSidesAreChecked) {
  const struct {
    int side;
    int modules;
    Qycore::ErrorStatus status;
  } rows[] = {{0, 0, Qycore::eOk},
              {3, 9, Qycore::eOk},
              {178, 4, Qycore::eInvalidInput},
              {-1, 0, Qycore::eInvalidInput},
              {177, 10, Qycore::eInvalidInput},
              {1000, 0, Qycore::eInvalidInput}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.side);
    QyDbDwgFiler filer(QyDb::kCustomEntityFiler, QyDb::kCurrentEntityVersion);
    filer.writeInt(1);
    filer.writeString(_T("t"));
    filer.writePoint3d(QyGePoint3d(0, 0, 0));
    filer.writeDouble(1);
    filer.writeDouble(0);
    filer.writeInt(row.side);
    for (int i = 0; i < row.modules; ++i) filer.writeInt(1);
    filer.Rewind();
    QyDbKvQrCode qr;
    ASSERT_TRUE(qr.setText(_T("before")));
    EXPECT_EQ(qr.dwgInFields(&filer), row.status);
    EXPECT_EQ(qr.side(), row.status == Qycore::eOk ? row.side : 0);
  }
}

}  // namespace
