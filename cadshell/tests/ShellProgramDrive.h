#pragma once
// Driving the desktop program as a person does, on a private X display with a fresh home folder:
// the drawing made with ezdxf, the program started on it, its frame found, keys typed and clicks
// made with xdotool, and its window read back over the test's own connection. The tests that use
// it link no part of the program; they need it and the modules the whole build makes beside the
// libraries.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/XWindowPixels.h"
#include "platform/testing/XvfbDisplay.h"

namespace shelldrive {

bool IsRed(uint32_t p);
bool IsBlue(uint32_t p);
bool IsDark(uint32_t p);
bool IsLight(uint32_t p);

class ShownProgram : public ::testing::Test {
 protected:
  // `scratch` names the scratch folder, `keepPrefix` the pictures kept for a person to open.
  ShownProgram(const std::string& scratch, std::string keepPrefix);

  // Skips without ezdxf or without the named plug-in module beside the libraries; otherwise runs
  // the ezdxf script with the drawing's path (`name` in the scratch folder) and checks the
  // display. The caller returns when the test is skipped or failed.
  void MakeDrawing(const std::string& module, const std::string& script, const std::string& name);
  // The program started with the arguments and its frame, "CAD...", found once shown.
  void StartProgram(const std::vector<std::string>& args);

  int Xdotool(const std::vector<std::string>& args, std::string* output = nullptr);
  // Moves there, lets the view follow the cursor, then clicks.
  int Click(int x, int y);
  // The command typed on the command line and taken with Return.
  int TypeCommand(const std::string& command);
  // The drawing saved as DXF through the typed save-as command: the plain path box (zenity being
  // no part of the machine) takes the file's name; fails the test unless the file gets whole.
  void SaveAsDxf(const std::string& path);
  // What the ezdxf script prints about the file; fails the test when the script fails.
  void ReadWithPython(const std::string& script, const std::string& path, std::string* said);
  // The frame's close request, and the program's exit code.
  void CloseAndExpectExit();

  kvtest::XWindowPixels Pixels();
  void Keep(const kvtest::XWindowPixels& pixels, const std::string& name);
  // The dark view's right edge along the row (one the drawing does not cross).
  static int ViewRight(const kvtest::XWindowPixels& pixels, int row);

  std::string keepPrefix_;
  kvtest::TempFolder folder;
  std::string home = folder.MakeFolder("home");
  kvtest::EnvironmentScope homeScope{"HOME", home};
  kvtest::EnvironmentScope configScope{"XDG_CONFIG_HOME", nullptr};
  kvtest::EnvironmentScope profileScope{"KVCAD_PROFILE", nullptr};
  kvtest::EnvironmentScope dataScope{"XDG_DATA_HOME", nullptr};
  std::string drawing;
  kvtest::XvfbDisplay xvfb;
  std::unique_ptr<kvtest::DisplayClient> program;
  uint32_t window = 0;
};

}  // namespace shelldrive
