#pragma once
// A document for the prompt tests: its current display shows drawing (x, y) at view pixel
// (x, 80 - y) of a 100 x 80 view, over an active database, with an input script. Clicks and
// moves are given in drawing coordinates. Also a geometry sink that records lines and a
// caller's drawing object that records what the prompts hand it. Desktop family only.
#ifndef KV_SERVER_FAMILY
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyEdGetPointWorldDraw.h"
#include "cadapi/editor/tests/ActiveDatabase.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/draw/KvLineGraphProperty.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/InputInjector.h"
#include "cadapi/editor/tests/ShowDrawingWindow.h"

class PromptTest : public ::testing::Test {
 public:
  static constexpr int kWidth = 100;
  static constexpr int kHeight = 80;

  void SetUp() override {
    KvTestStart::Program();
    active = std::make_unique<ActiveDatabase>();
    doc = new KvDocArx();
    // The document works on the drawing the prompts see.
    doc->SetDatabase(&active->database);
    Kv::SetActiveDoc(doc);
    ASSERT_TRUE(ShowDrawingWindow(*doc, display, kWidth, kHeight));
    input = new InputInjector(doc->GetViewWindow(), doc->GetCmdFace()->GetWindow());
  }
  void TearDown() override {
    delete input;
    Kv::SetActiveDoc(nullptr);
    delete doc;
    GraphUnitPropertyManage::ReleaseDisplay(display);
    active.reset();
  }

  QyDbDatabase& Database() { return active->database; }
  // The user system: origin (10, 20), x along the world's y.
  void TurnUcs() {
    QyGeMatrix3d ucs;
    ucs.setCoordSystem(QyGePoint3d(10, 20, 0), QyGeVector3d(0, 1, 0), QyGeVector3d(-1, 0, 0),
                       QyGeVector3d(0, 0, 1));
    Database().imp()->setUcsMatrix(ucs);
  }
  // Drawing coordinates to the script.
  void Click(double x, double y) { input->LClick(Px(x), Py(y)); }
  void Move(double x, double y) { input->Move(Px(x), Py(y)); }
  void Type(const wchar_t* text) { input->Text(text).Enter(); }
  CString Output() { return doc->GetCmdFace()->GetOutput(); }
  static int Px(double x) { return static_cast<int>(x); }
  static int Py(double y) { return kHeight - static_cast<int>(y); }
  // The pending input options are back to their defaults.
  void ExpectOptionsReset() {
    EXPECT_EQ(doc->PendingInputOptions().flags, 512);
    EXPECT_TRUE(doc->PendingInputOptions().keywords.IsEmpty());
    EXPECT_EQ(doc->PendingInputOptions().touchType, 0);
  }

  std::unique_ptr<ActiveDatabase> active;
  KvDocArx* doc = nullptr;
  void* display = nullptr;
  InputInjector* input = nullptr;
};

// Lines as a drawing hands them on; other primitives are not recorded.
class LineRecorder : public QyGiWorldGeometryImp {
 public:
  LineRecorder() : QyGiWorldGeometryImp(nullptr) {}
  bool line(const QyGePoint3d& p1, const QyGePoint3d& p2) override {
    lines.push_back({p1, p2});
    return true;
  }
  struct Line {
    QyGePoint3d from, to;
  };
  std::vector<Line> lines;
};

// What an entity draws: its lines, and the points it handed a caller's drawing object.
struct Drawn {
  std::vector<LineRecorder::Line> lines;
  std::vector<QyGePoint3d> callbackPoints;
};

// A caller's drawing object: notes the points it draws at (drawing one short line there) and
// the points it is told.
class RecordingPointDraw : public QyEdGetPointWorldDraw {
 public:
  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override {
    drawn.push_back(point);
    draw->geometry().line(point, QyGePoint3d(point.x + 1, point.y, point.z));
    return true;
  }
  void setCurrentPoint(const QyGePoint3d& point) override { told.push_back(point); }
  std::vector<QyGePoint3d> drawn;
  std::vector<QyGePoint3d> told;
};

// Draws the entity over a line recorder; with a drawing object, its lines are left out and
// the points it drew at noted instead.
inline Drawn DrawEntity(QyDbEntity* entity, RecordingPointDraw* draw = nullptr) {
  LineRecorder geometry;
  QyGiWorldDrawImp world(&geometry, nullptr, true, kQyGiDragDisplay);
  const size_t before = draw != nullptr ? draw->drawn.size() : 0;
  entity->worldDraw(&world);
  Drawn result;
  if (draw != nullptr)
    result.callbackPoints.assign(draw->drawn.begin() + static_cast<long>(before),
                                 draw->drawn.end());
  const size_t callbackLines = result.callbackPoints.size();
  result.lines.assign(geometry.lines.begin(),
                      geometry.lines.end() - static_cast<long>(callbackLines));
  return result;
}

inline void ExpectXY(const QyGePoint3d& p, double x, double y, double tol = 1e-9) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}
#endif
