// The user coordinate system made the world system by moving the model space with it: each
// entity lands where the user system saw it, the system is the world's afterwards, and in the
// world system nothing moves.
#include <gtest/gtest.h>

#include <numbers>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "plugins/sampleapp/tests/SampleAppDrawingTest.h"
#include "plugins/sampleapp/SampleAppRegistration.h"

namespace {

class RotatePaper : public SampleAppDrawingTest {
 protected:
  RotatePaper() : SampleAppDrawingTest(false) {}
  void SetUp() override {
    SampleAppDrawingTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    auto* line = new QyDbLine(QyGePoint3d(10, 0, 0), QyGePoint3d(20, 0, 0));
    ASSERT_EQ(KplDbgUtils::addToCurrentSpace(line, database), Qycore::eOk);
    id = line->objectId();
    line->close();
  }
  QyGePoint3d Start() const {
    QyDbObjectPointer<QyDbLine> line(id, QyDb::kForRead);
    return line.openStatus() == Qycore::eOk ? line->startPoint() : QyGePoint3d(-1, -1, -1);
  }
  QyGeMatrix3d ToUser() const {
    QyGeMatrix3d matrix;
    KplDbgUtils::getWcsToUcsMatrix(matrix, database);
    return matrix;
  }

  QyDbObjectId id;
};

TEST_F(RotatePaper, TheModelMovesWithTheUserSystemWhichBecomesTheWorlds) {
  QyGeMatrix3d user =
      QyGeMatrix3d::rotation(std::numbers::pi / 2, QyGeVector3d::kZAxis, QyGePoint3d(5, 5, 0));
  KvDraw::SetUcsMatrix(control, user);
  const QyGeMatrix3d toUser = ToUser();
  ASSERT_FALSE(toUser.isEqualTo(QyGeMatrix3d::kIdentity)) << "the user system is set";
  QyGePoint3d expected = QyGePoint3d(10, 0, 0);
  expected.transformBy(toUser);
  ASSERT_TRUE(Kv::CallCustomFunction(_T("sampleapp_RotatePaper"), nullptr, nullptr));
  EXPECT_TRUE(Start().isEqualTo(expected, QyGeTol(1e-9))) << Start().x << " " << Start().y;
  EXPECT_TRUE(ToUser().isEqualTo(QyGeMatrix3d::kIdentity));
}

TEST_F(RotatePaper, InTheWorldSystemNothingMoves) {
  ASSERT_TRUE(Kv::CallCustomFunction(_T("sampleapp_RotatePaper"), nullptr, nullptr));
  EXPECT_TRUE(Start().isEqualTo(QyGePoint3d(10, 0, 0)));
}

}  // namespace
