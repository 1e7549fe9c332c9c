#include "cadapi/global/KvCoordinateSystem.h"
#include "cadapi/runtime/KplDbgUtils.h"

#include <gtest/gtest.h>

#include <numbers>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/tests/ActiveDrawing.h"

namespace {

// A user system turned 90 degrees about Z with its origin at (10, 20, 0).
QyGeMatrix3d TurnedUcs() {
  return QyGeMatrix3d::translation(QyGeVector3d(10, 20, 0)) *
         QyGeMatrix3d::rotation(std::numbers::pi / 2, QyGeVector3d::kZAxis, QyGePoint3d(0, 0, 0));
}

class CoordinateSystem : public ::testing::Test {
 protected:
  void SetUp() override { Kv::InitArx(0, nullptr); }
  static void ExpectNear(const QyGePoint3d& a, const QyGePoint3d& b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.z, b.z, 1e-9);
  }
  static void ExpectNear(const QyGeVector3d& a, const QyGeVector3d& b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.z, b.z, 1e-9);
  }
};

TEST_F(CoordinateSystem, WithoutAnyDatabaseTheInputComesBackUnchanged) {
  const QyGePoint3d p(1, 2, 3);
  const QyGeVector3d v(4, 5, 6);
  EXPECT_EQ(Kv::ucsToWcs(p, nullptr), p);
  EXPECT_EQ(Kv::wcsToUcs(p, nullptr), p);
  EXPECT_EQ(Kv::ucsToWcs(v, nullptr), v);
  EXPECT_EQ(Kv::wcsToUcs(v, nullptr), v);
  QyGeMatrix3d m = QyGeMatrix3d::translation(QyGeVector3d(1, 1, 1));
  Kv::getWcsToUcsMatrix(m, nullptr);
  EXPECT_TRUE(m.isEqualTo(QyGeMatrix3d()));
}

TEST_F(CoordinateSystem, ADatabaseWithTheWorldSystemConvertsByTheIdentity) {
  QyDbDatabase database;
  const QyGePoint3d p(1, 2, 3);
  ExpectNear(Kv::ucsToWcs(p, &database), p);
  ExpectNear(Kv::wcsToUcs(p, &database), p);
  QyGeMatrix3d m;
  Kv::getWcsToUcsMatrix(m, &database);
  EXPECT_TRUE(m.isEqualTo(QyGeMatrix3d()));
}

TEST_F(CoordinateSystem, PointsMoveWithTheOriginAndVectorsOnlyTurn) {
  QyDbDatabase database;
  database.imp()->setUcsMatrix(TurnedUcs());
  // User (1, 0) is world (10, 21); the user X axis is the world Y axis.
  ExpectNear(Kv::ucsToWcs(QyGePoint3d(1, 0, 0), &database), QyGePoint3d(10, 21, 0));
  ExpectNear(Kv::wcsToUcs(QyGePoint3d(10, 21, 0), &database), QyGePoint3d(1, 0, 0));
  ExpectNear(Kv::ucsToWcs(QyGeVector3d(1, 0, 0), &database), QyGeVector3d(0, 1, 0));
  ExpectNear(Kv::wcsToUcs(QyGeVector3d(0, 1, 0), &database), QyGeVector3d(1, 0, 0));
  QyGeMatrix3d toWorld, toUser;
  Kv::getUcsToWcsMatrix(toWorld, &database);
  Kv::getWcsToUcsMatrix(toUser, &database);
  EXPECT_TRUE((toWorld * toUser).isEqualTo(QyGeMatrix3d()));
  // The utility class answers the same.
  ExpectNear(KplDbgUtils::ucsToWcs(QyGePoint3d(1, 0, 0), &database), QyGePoint3d(10, 21, 0));
}

TEST_F(CoordinateSystem, ANullDatabaseMeansTheActiveDocumentsOne) {
  QyDbDatabase database;
  database.imp()->setUcsMatrix(TurnedUcs());
  ActiveDrawing active(&database);
  ExpectNear(Kv::ucsToWcs(QyGePoint3d(1, 0, 0), nullptr), QyGePoint3d(10, 21, 0));
  ExpectNear(Kv::wcsToUcs(QyGeVector3d(0, 1, 0), nullptr), QyGeVector3d(1, 0, 0));
  QyGeMatrix3d m;
  Kv::getUcsToWcsMatrix(m, nullptr);
  EXPECT_TRUE(m.isEqualTo(TurnedUcs()));
}

TEST_F(CoordinateSystem, AMultiLineTextWithoutARecordBelongsToNoDatabase) {
  QyDbMText* text =
      Kv::AddMText(nullptr, _T("abc"), QyGePoint3d(1, 2, 0), 50, 2.5, 0.5, QyGeVector3d(1, 0, 0),
                   QyDbMText::kTopLeft, QyDbMText::kLtoR, 1.5, QyDb::kExactly);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->database(), nullptr);
  EXPECT_TRUE(text->objectId().isNull());
  EXPECT_EQ(text->location(), QyGePoint3d(1, 2, 0));
  EXPECT_DOUBLE_EQ(text->width(), 50);
  EXPECT_DOUBLE_EQ(text->textHeight(), 2.5);
  EXPECT_DOUBLE_EQ(text->lineSpacingFactor(), 1.5);
  EXPECT_EQ(text->lineSpacingStyle(), QyDb::kExactly);
  delete text;
}

TEST_F(CoordinateSystem, AMultiLineTextGivenARecordJoinsIt) {
  QyDbDatabase database;
  QyDbMText* text = nullptr;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> record(database.modelSpace(), QyDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    text = Kv::AddMText(record.object(), _T("abc"), QyGePoint3d(1, 2, 0), 50, 2.5, 0,
                        QyGeVector3d(1, 0, 0), QyDbMText::kTopLeft, QyDbMText::kLtoR, 1,
                        QyDb::kAtLeast);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->database(), &database);
    EXPECT_FALSE(text->objectId().isNull());
    text->close();
  }
}

}  // namespace
