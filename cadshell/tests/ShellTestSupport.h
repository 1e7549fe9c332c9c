#pragma once
// The program's drawing windows driven headless: an application object, the drawing system, a
// main frame with the drawing template and the system-event reactor, the profile in a private
// folder and the clock frozen, so that the views' one-shot timers fire only as a case moves it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cadshell/CKvCADApp.h"
#include "cadshell/CSystemEventReactor.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CXTPMDIFrameWnd.h"

class CKvCADDoc;
class CKvCADView;
class COcxDlg;

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Moves the clock on in steps of 50 ms up to `ms`, dispatching what is due after each step.
  static void Pump(int ms);
  // Opens the file (empty: a new drawing) through the template and lets the control finish its
  // creation; the document, or null.
  CKvCADDoc* Open(const std::string& path);
  // The drawing view of the document, and its control.
  static CKvCADView* ViewOf(CKvCADDoc* document);
  static COcxDlg* ControlOf(CKvCADDoc* document);
  // The number of drawing documents open.
  size_t Documents() const;

  // Makes a DXF with ezdxf: `lines` lines side by side. Empty when ezdxf or a drawing-file
  // module is missing (the reason is in Missing()).
  std::string MakeDxf(const std::string& name, int lines = 2) const;
  static std::string Missing();
  // Entities in the model space of the control's drawing.
  static int ModelSpaceEntities(COcxDlg* control);

  std::unique_ptr<kvtest::TempFolder> folder;
  std::unique_ptr<CSystemEventReactor> reactor;
  std::unique_ptr<CKvCADApp> app;
  std::unique_ptr<CXTPMDIFrameWnd> frame;
};

std::string Utf8(const CString& text);
CString Wide(const std::string& utf8);
