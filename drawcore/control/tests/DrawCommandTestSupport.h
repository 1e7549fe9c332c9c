#pragma once
// A control with injected input whose drawing commands are run from a script of clicks, keys
// and typed points; the drawing is then saved as DXF and read back with ezdxf, one line per
// entity: its type, then its numbers.
#include <memory>
#include <string>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/ui/InputInjector.h"

class COcxDoc;

// One entity as the reader printed it.
struct Entity {
  std::string type;
  std::vector<double> numbers;
};

class DrawCommandTest : public ControlTest {
 protected:
  // The body of the reader: it finds the saved drawing read into `d` (with math, sys and ezdxf
  // imported) and prints one line per entity.
  explicit DrawCommandTest(const char* readerBody) : readerBody_(readerBody) {}
  void SetUp() override;
  void TearDown() override;
  // Whether the set-up stopped (skipped or failed): a fixture's own set-up then does nothing.
  static bool SetUpStopped();

  COcxDoc* Doc();
  POINT Pixel(double x, double y);
  QyGePoint3d Drawing(POINT pixel);
  // Moves to the drawing point and clicks there; the drawing point the pixel stands for.
  QyGePoint3d Click(double x, double y);
  // Runs the command with the scripted input already queued, then the rest of the script.
  void Run(const wchar_t* command);
  // Types a point (or any text) and confirms it.
  InputInjector& Type(const wchar_t* text) { return input->Text(text).Enter(); }
  // The drawing saved as DXF and read back, every line the reader printed.
  std::vector<Entity> Saved();
  // Runs the ezdxf script (it gets the path to write as its argument) for a drawing of the name
  // in the scratch folder and opens that in the control; false when either failed.
  bool OpenMade(const std::string& script, const std::string& name);
  // The ids of the model space's entities of the control's drawing, in order.
  QyArray<QyDbObjectId> ModelSpaceEntities();
  static void ExpectNumbers(const Entity& e, const std::vector<double>& expected,
                            double tolerance = 1e-9);

  std::string reader;
  COcxDlg* control = nullptr;
  std::unique_ptr<InputInjector> input;

 private:
  const char* readerBody_;
};
