#pragma once
// A drawing document with its view window of 400 by 300 pixels showing the drawing window
// (0, 0)-(400, 300), active, after the CAD API has started; and the program's own message loop
// for scripted input.
#include <gtest/gtest.h>

#include <memory>

#include "geometry/api/QyGePoint3d.h"
#include "platform/ui/InputInjector.h"

class KvDocArx;

class InputTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 300;
  void SetUp() override;
  void TearDown() override;
  // Takes and dispatches messages until the script is done and the queue is empty.
  static void Pump(InputInjector& input);
  // The drawing point under a client pixel of the view.
  QyGePoint3d Drawing(int x, int y) const;
  HWND View() const;
  HWND CommandLine() const;

  std::unique_ptr<KvDocArx> doc;
};
