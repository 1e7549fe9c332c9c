#pragma once
// A drawing for the property editor's tests: the commands' document, whose model space takes
// the entities and ezdxf drawings, with the providers registered.
#include <string>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/commands/tests/CommandsTestSupport.h"
#include "geometry/api/QyArray.h"

class QyDbDatabase;
class QyDbEntity;

class PropEditTest : public CommandsTest {
 protected:
  void SetUp() override;
  // Registers the providers while the property window is available, and leaves the window's
  // switch and editors as they were.
  static void RegisterWithPropertyWindow();
  QyDbDatabase* Database() const;
  // Appends the entity to model space and closes it.
  QyDbObjectId Add(QyDbEntity* entity);
  QyDbObjectId AddLine(double x1, double y1, double x2, double y2);
  static QyArray<QyDbObjectId> Ids(const std::vector<QyDbObjectId>& ids);
  // Why no ezdxf drawing can be read here; empty when one can.
  static std::string WhyNoDrawings();
  // Writes a DXF through ezdxf: the body is Python run with `doc` and `msp` made.
  std::string MakeDrawing(const std::string& name, const std::string& body);
  bool ReadDrawing(const std::string& path);
  // The entities of model space in their drawing order.
  std::vector<QyDbObjectId> ModelSpaceIds() const;
  // Runs the Python with `doc` read from the file; its printed output.
  std::string RunOnDrawing(const std::string& path, const std::string& body);
};
