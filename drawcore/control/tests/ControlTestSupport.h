#pragma once
// Control windows made in a host window after the drawing system has started, with the host's
// profile in a private folder. Every control still live at the end is released.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/testing/TempFolder.h"
#include "platform/ui/CWnd.h"

class COcxDlg;

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A live control at the rectangle of the host window.
  COcxDlg* Make(const RECT& rect = RECT{0, 0, 600, 400});
  // Whether the DWG module, which reads DXF by its content, lies beside the libraries: the whole
  // build makes it there, a build of one test program alone may not.
  static bool HaveDwgModule();
  // Whether the module of the name (without ".so") lies beside the libraries.
  static bool HaveModule(const char* name);
  // Why no ezdxf drawing can be read through a control here (ezdxf missing, or the DWG module
  // not built); empty when one can.
  static std::string MissingForDrawings();

  std::unique_ptr<kvtest::TempFolder> folder;
  CWnd host;
};
