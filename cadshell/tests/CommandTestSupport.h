#pragma once
// The program's commands in a test: the drawing system started with its profile in a private
// folder, the program's application object with a main frame and a template of drawing views,
// and the command table added.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cadshell/CKvCADApp.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CMDIFrameWnd.h"
#include "platform/win/CString.h"

class CKvCADView;
class COcxDlg;
struct resbuf;

// A main frame that keeps the commands posted to it instead of routing them.
class PostedCommandsFrame : public CMDIFrameWnd {
 public:
  std::vector<UINT> commands;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class ShellCommandTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new drawing document's view; the view makes its control.
  CKvCADView* NewView();
  static COcxDlg* ControlOf(const CKvCADView* view);
  // Runs the command in the control's document with the argument list (handed over).
  static bool Run(COcxDlg* control, const wchar_t* command, resbuf* arguments = nullptr);
  // The argument list a drawing view sends with its read: the file and the view's address.
  static resbuf* ReadArguments(const CString& file, const void* view);
  // Dispatches every posted message.
  static void Pump();
  // A DXF that ezdxf writes into the folder with the script's lines (given `doc` and `msp`);
  // empty when ezdxf or the DWG module is missing.
  CString Drawing(const std::string& name, const std::string& lines);
  static std::string MissingForDrawings();
  CString Path(const std::string& name) const;

  std::unique_ptr<kvtest::TempFolder> folder;
  std::unique_ptr<CKvCADApp> app;
  PostedCommandsFrame frame;
};
