#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kernel/core/CInformationFace.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/display/KvViewBase.h"
#include "kernel/view/KvViewCamera2d.h"
#include "kernel/view/KvViewCamera3d.h"
#include "kernel/view/KvViewData.h"

namespace {

// A document in the manner of the drawing server's: it keeps one view data made with its
// view's cameras and resizes it when the window changes.
class SizingDoc : public KvDocBase {
 public:
  explicit SizingDoc(KvViewBase* view)
      : KvDocBase(view),
        viewData(nullptr, false, 500.0, 500.0, view->get2dCamera(), view->get3dCamera()) {}
  void onWindowSize(double width, double height) override {
    sizes.push_back({width, height});
    viewData.setViewSize(width, height);
  }

  KvViewData viewData;
  std::vector<std::pair<double, double>> sizes;
};

}  // namespace

TEST(ViewBase, WindowSizeReachesTheDocumentOnly) {
  KvViewBase lonely;
  EXPECT_EQ(lonely.GetDoc(), nullptr);
  lonely.onWindowSize(640.0, 480.0);
  KvRect frame(0, 0, 300, 200);
  EXPECT_TRUE(lonely.create(nullptr, nullptr, false, &frame));
  EXPECT_EQ(lonely.getFramePostion().Width(), 300);

  auto* view = new KvViewBase();
  SizingDoc doc(view);
  EXPECT_EQ(view->GetDoc(), &doc);
  KvRect window(10, 20, 810, 620);
  EXPECT_TRUE(view->create(nullptr, nullptr, false, &window));
  ASSERT_EQ(doc.sizes.size(), 1u);
  EXPECT_EQ(doc.sizes[0], std::make_pair(800.0, 600.0));
  // The chain ends in the view data: the camera takes the new size, the scale stays.
  EXPECT_EQ(doc.viewData.GetVxlong(), 800.0);
  EXPECT_EQ(view->get2dCamera()->GetViewSY(), 600.0);
  EXPECT_NEAR(doc.viewData.getPointSize(), 20.0, 1e-9);
}

TEST(ViewBase, CamerasAreMadeOnceOnFirstUse) {
  KvViewBase view;
  KvViewCamera2d* camera2d = view.get2dCamera();
  KvViewCamera3d* camera3d = view.get3dCamera();
  ASSERT_NE(camera2d, nullptr);
  ASSERT_NE(camera3d, nullptr);
  EXPECT_EQ(view.get2dCamera(), camera2d);
  EXPECT_EQ(view.get3dCamera(), camera3d);
  EXPECT_EQ(camera2d->GetViewSX(), 100.0);
  EXPECT_EQ(camera3d->GetViewSY(), 100.0);
  EXPECT_FALSE(view.Is3dMode());
  tagKVMSG message{};
  EXPECT_EQ(view.handleWndMsg(&message), 0);
  EXPECT_EQ(view.handleWndMsg(nullptr), 0);
  int id = 1;
  float x = 0, y = 0;
  view.handleTouchesBegin(1, &id, &x, &y);
  view.handleTouchesCancel(1, &id, &x, &y);
}

TEST(DocBase, OwnsItsViewAndInformation) {
  auto* view = new KvViewBase();
  auto doc = std::make_unique<KvDocBase>(view);
  EXPECT_EQ(doc->GetView(), view);
  EXPECT_EQ(view->GetDoc(), doc.get());
  EXPECT_EQ(doc->CursorRectWidth(), 2.0f);
  EXPECT_EQ(doc->IsBrowner(), 0);
  ASSERT_NE(doc->GetInformationFace(), nullptr);
  EXPECT_EQ(doc->GetInformationFace()->GetProgressBarRange(), 10u);
  doc->SetBrowner(1);
  EXPECT_EQ(doc->IsBrowner(), 1);
  doc->SetCursorRectWidth(5.0f);
  EXPECT_EQ(doc->CursorRectWidth(), 5.0f);
  doc->UpKvDrawViewMatrix();
  doc->UpKvDrawLogicMatrix();
  doc->FirstRelease();

  KvDocBase withoutView(nullptr);
  EXPECT_EQ(withoutView.GetView(), nullptr);
}

TEST(DocBase, DestroyingTheActiveDocumentClearsIt) {
  auto* first = new KvDocBase(new KvViewBase());
  auto* second = new KvDocBase(new KvViewBase());
  Kv::SetActiveDoc(first);
  delete second;
  EXPECT_EQ(Kv::ActiveDoc(), first);
  delete first;
  EXPECT_EQ(Kv::ActiveDoc(), nullptr);
}

namespace {

// An observer of a document's information that asks, as it is destroyed with the document,
// whether the document is going.
class GoingAsker : public CInformationFaceObserver {
 public:
  GoingAsker(const KvDocBase* doc, int* answer) : m_doc(doc), m_answer(answer) {}
  ~GoingAsker() override { *m_answer = m_doc->IsFastExit() ? 1 : 0; }
  void OnNotify(const stuInformationFaceInfo&) override {}

 private:
  const KvDocBase* m_doc;
  int* m_answer;
};

}  // namespace

TEST(DocBase, IsInItsFastExitWhileItIsTornDown) {
  int answer = -1;
  auto* doc = new KvDocBase(new KvViewBase());
  EXPECT_FALSE(doc->IsFastExit());
  doc->GetInformationFace()->SetObserver(new GoingAsker(doc, &answer));
  delete doc;
  EXPECT_EQ(answer, 1);

  // A document asked to go is in its fast exit until it is told otherwise.
  KvDocBase asked(nullptr);
  asked.SetFastExit(true);
  EXPECT_TRUE(asked.IsFastExit());
  asked.SetFastExit(false);
  EXPECT_FALSE(asked.IsFastExit());
}
