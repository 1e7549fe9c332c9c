#pragma once
// A started drawing system with one control and the mark classes registered, and what the
// mark tests read off exploded pieces.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "plugins/cadtools/review/KvReviewMarkClasses.h"

class ReviewMarks : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    CKvReviewcomments::RegisterReviewMarkClasses();
    control = Make();
    ASSERT_NE(control, nullptr);
    database = KvDraw::GetDatabase(control);
    ASSERT_NE(database, nullptr);
  }

  // The pieces of an explode, owned.
  static std::vector<std::unique_ptr<QyDbEntity>> Pieces(const QyDbEntity& mark) {
    QyArray<void*> raw;
    EXPECT_EQ(mark.explode(raw), Qycore::eOk);
    std::vector<std::unique_ptr<QyDbEntity>> pieces;
    for (int i = 0; i < raw.length(); ++i) pieces.emplace_back(static_cast<QyDbEntity*>(raw[i]));
    return pieces;
  }

  // A polyline's vertices in the plane.
  static std::vector<QyGePoint2d> Vertices(const QyDbPolyline& polyline) {
    std::vector<QyGePoint2d> points;
    for (unsigned i = 0; i < polyline.numVerts(); ++i) {
      QyGePoint2d at;
      polyline.getPointAt(i, at);
      points.push_back(at);
    }
    return points;
  }

  COcxDlg* control = nullptr;
  QyDbDatabase* database = nullptr;
};
