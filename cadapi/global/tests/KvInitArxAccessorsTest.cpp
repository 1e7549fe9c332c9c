// The start-up folder's accessors of the active document: the document as a CAD API document,
// its jig's exit status, the document manager and the view window.
#include <gtest/gtest.h>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "cadapi/global/KvInitArx.h"
#include "kernel/core/KvKernel.h"

namespace {

#ifndef KV_SERVER_FAMILY
// Makes the document's view of the given size and shows its current layout in it.
int CreateViewOfSize(KvDocArx& doc, int width, int height) {
  return doc.CreateView(RECT{0, 0, width, height}, nullptr, 1);
}
#endif

TEST(KvDocArxParts, TheGlobalAccessorsReadTheActiveDocument) {
  Kv::InitArx(0, nullptr);
  Kv::SetActiveDoc(nullptr);
  EXPECT_EQ(Kv::ActiveArxDoc(), nullptr);
  EXPECT_EQ(Kv::getQyEdJigExitStatus(), 0);
  EXPECT_EQ(Kv::qyDocManagerImp(), &QyApDocManagerImp::Get());
  KvDocArx doc;
  Kv::SetActiveDoc(&doc);
  EXPECT_EQ(Kv::ActiveArxDoc(), &doc);
#ifndef KV_SERVER_FAMILY
  // The view's window comes with CreateView.
  EXPECT_EQ(Kv::qyedGetAcadDwgView(), nullptr);
  ASSERT_EQ(CreateViewOfSize(doc, 100, 80), 1);
  ASSERT_NE(doc.GetViewWindow(), nullptr);
  EXPECT_EQ(Kv::qyedGetAcadDwgView(), doc.GetViewWindow());
  doc.setQyEdJigExitStatus(5);
  EXPECT_EQ(Kv::getQyEdJigExitStatus(), 5);
#endif
  Kv::SetActiveDoc(nullptr);
#ifndef KV_SERVER_FAMILY
  EXPECT_EQ(Kv::qyedGetAcadDwgView(), nullptr);
#endif
  EXPECT_EQ(Kv::getQyEdJigExitStatus(), 0);
}

}  // namespace
