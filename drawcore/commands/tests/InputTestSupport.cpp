#include "drawcore/commands/tests/InputTestSupport.h"

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/global/KvInitArx.h"
#include "kernel/core/KvKernel.h"
#include "kernel/view/KvViewData.h"

void InputTest::SetUp() {
  Kv::InitArx(0, nullptr);
  MakeDocument();
}

void InputTest::MakeDocument() {
  Kv::SetActiveDoc(nullptr);
  doc.reset();
  doc = std::make_unique<KvDocArx>();
  ASSERT_EQ(doc->CreateView(RECT{0, 0, kWidth, kHeight}, nullptr, 1), 1);
  Kv::SetActiveDoc(doc.get());
  KvViewData* view = doc->ViewData();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->setViewSize(kWidth, kHeight));
  bool recomputed = false;
  ASSERT_TRUE(view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(kWidth, kHeight, 0), recomputed));
}

void InputTest::TearDown() {
  Kv::SetActiveDoc(nullptr);
  doc.reset();
  MSG msg{};
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

void InputTest::Pump(InputInjector& input) { input.RunToEnd(); }

QyGePoint3d InputTest::Drawing(int x, int y) const {
  return KvTempObjects::ClientToDrawing(*doc->ViewData(), QyGePoint3d(x, y, 0));
}

HWND InputTest::View() const { return doc->GetViewWindow(); }
HWND InputTest::CommandLine() const { return doc->GetCmdFace()->GetWindow(); }
