// The application object of the program, driven headless.
#include <gtest/gtest.h>

#include "cadshell/CKvCADApp.h"

TEST(CKvCADApp, IsTheProcessApplicationWhileItLives) {
  EXPECT_EQ(KvCADGetApp(), nullptr);
  {
    CKvCADApp app;
    EXPECT_EQ(KvCADGetApp(), &app);
    EXPECT_TRUE(app.startCommand.IsEmpty());
    EXPECT_FALSE(app.desktopStarted);
  }
  EXPECT_EQ(KvCADGetApp(), nullptr);
}
