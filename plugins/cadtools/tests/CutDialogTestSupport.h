#pragma once
// A started control with the test drawing read as "plan.dxf", the sample plug-in (whose cut the
// conversions use) loaded, the host application's profile, and helpers to run the plug-in's
// commands, pick points and read the colours of written pictures.
#include <memory>
#include <string>

#include "cadapi/editor/QyEdCommandStack.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/InputInjector.h"

struct KvColours {
  int red = -1, blue = -1, grey = -1, width = 0, height = 0, ink = -1;
};

class CutDialogTest : public ControlTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Reads an ezdxf drawing made by the script into the control as the file of the name.
  void ReadDrawing(const std::string& name, const std::string& script);
  // The plug-in's command of the name.
  static QyRxFunctionPtr Command(const TCHAR* name);
  // Picks of two corners typed on the command line, queued for the next prompts.
  void QueuePicks(double x1, double y1, double x2, double y2);
  void QueueCancel();
  // Clicks the list item of the index as the list notifies it.
  static void ClickItem(CDialog& dialog, int index);
  static void Click(CDialog& dialog, UINT id);
  static void SetText(CDialog& dialog, UINT id, const CString& text);
  static CString Text(CDialog& dialog, UINT id);
  // Counts by the colour script; -1 each when it cannot run.
  static KvColours Colours(const std::string& path, int x = -1, int y = -1, int radius = 0);
  static bool HavePictureTools();
  static std::string Narrow(const CString& text);

  COcxDlg* control = nullptr;
  std::unique_ptr<CWinApp> app;
  std::unique_ptr<InputInjector> input;
  std::string drawingPath;
};

// A red circle (50, 50) r 20, a blue line (80, 50)-(150, 50) and a text at (200, 200).
extern const char kPlanDrawing[];
