#pragma once
// A drawing the prompt classes are asked in: the active document shows drawing (x, y) at view
// pixel (x, 300 - y) of a 400 x 300 view over a database of its own, with a line from (20, 40)
// to (60, 40) and a circle of radius 10 round (200, 150), and an input script for its view and
// command line. Clicks are given in drawing coordinates.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/KvLineGraphProperty.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/tests/ActiveDrawing.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/InputInjector.h"

class PromptDrawing : public ::testing::Test {
 public:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 300;

  void SetUp() override {
    Kv::InitArx(0, nullptr);
    database = std::make_unique<QyDbDatabase>();
    active = std::make_unique<ActiveDrawing>(database.get());
    doc = std::make_unique<KvDocArx>();
    doc->SetDatabase(database.get());
    Kv::SetActiveDoc(doc.get());
    ASSERT_EQ(doc->CreateView(RECT{0, 0, kWidth, kHeight}, nullptr, 1), 1);
    display = doc->DispalyTable()->CreateRecord(nullptr);
    doc->DispalyTable()->SetCurDisplayData(display);
    KvViewData* view = KvDisplay::ViewData(display);
    ASSERT_TRUE(view->setViewSize(kWidth, kHeight));
    bool recomputed = false;
    view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(kWidth, kHeight, 0), recomputed);
    database->imp()->SysVar().SetOSmode(0);
    line = Add(new QyDbLine(QyGePoint3d(20, 40, 0), QyGePoint3d(60, 40, 0)));
    circle = Add(new QyDbCircle(QyGePoint3d(200, 150, 0), QyGeVector3d(0, 0, 1), 10));
    QyDbObjectId space = database->modelSpace();
    ASSERT_TRUE(KvBulidSpaceDataOpt::Do(display, space, nullptr, false, false, 0.0));
    input = std::make_unique<InputInjector>(doc->GetViewWindow(), doc->GetCmdFace()->GetWindow());
    input->SetExhaustedHandler([](const char*) {});
  }
  void TearDown() override {
    input.reset();
    Kv::SetActiveDoc(nullptr);
    doc.reset();
    GraphUnitPropertyManage::ReleaseDisplay(display);
    active.reset();
    database.reset();
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }

  QyDbObjectId Add(QyDbEntity* entity) {
    QyDbObjectPointer<QyDbBlockTableRecord> record(database->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    EXPECT_EQ(record->appendAcDbEntity(id, entity), Qycore::eOk);
    entity->close();
    return id;
  }
  // One answer: "<esc>" is Esc, "<click x y>" a click at that drawing point, any other text is
  // typed and ended with Enter.
  void Answer(const std::wstring& step) {
    double x = 0, y = 0;
    if (step == L"<esc>")
      input->Esc();
    else if (swscanf(step.c_str(), L"<click %lf %lf>", &x, &y) == 2)
      input->LClick(Px(x), Py(y));
    else
      input->Text(step).Enter();
  }
  static int Px(double x) { return static_cast<int>(x); }
  static int Py(double y) { return kHeight - static_cast<int>(y); }

  std::unique_ptr<QyDbDatabase> database;
  std::unique_ptr<ActiveDrawing> active;
  std::unique_ptr<KvDocArx> doc;
  void* display = nullptr;
  std::unique_ptr<InputInjector> input;
  QyDbObjectId line, circle;
};
