// Single services of the global API: deleting objects outside a database, an entity's display
// data, pending mouse input.
#include "cadapi/global/KvGlobalMisc.h"

#include <gtest/gtest.h>

#include "cadapi/entities/QyDbLine.h"
#ifndef KV_SERVER_FAMILY
#include "platform/ui/WinMessage.h"
#endif

namespace {

TEST(GlobalMisc, DeleteObejctDeletesALooseObjectAndNullsThePointer) {
  QyDbObject* none = nullptr;
  Kv::DeleteObejct(none);
  EXPECT_EQ(none, nullptr);
  // The leak check of the test build fails when the line is not deleted.
  QyDbObject* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
  Kv::DeleteObejct(line);
  EXPECT_EQ(line, nullptr);
}

TEST(GlobalMisc, ALooseEntityHasNoDisplayData) {
  QyDbLine line(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
  EXPECT_EQ(Kv::IsHaveDisplayData(&line), 0);
  EXPECT_EQ(Kv::GetEntityDisplayData(&line), nullptr);
}

#ifndef KV_SERVER_FAMILY
TEST(GlobalMisc, IsMouseMessageLooksWithoutTaking) {
  UiResetThreadQueue();
  HWND window = CreateWindowRecord(nullptr);
  EXPECT_FALSE(Kv::IsMouseMessage());
  PostMessage(window, WM_KEYDOWN, 0, 0);
  EXPECT_FALSE(Kv::IsMouseMessage());
  PostMessage(window, WM_MOUSEHWHEEL, 0, 0);
  EXPECT_TRUE(Kv::IsMouseMessage());
  EXPECT_TRUE(Kv::IsMouseMessage());
  EXPECT_EQ(UiQueuedMessageCount(), 2u);
  DestroyWindow(window);
  UiResetThreadQueue();
}
#endif

}  // namespace
