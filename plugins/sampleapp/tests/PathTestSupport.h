// The path functions' drawings: an ezdxf drawing read into the shared fixture's control, its
// entities named by the script that made them, and scripted input.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/ui/InputInjector.h"
#include "plugins/sampleapp/tests/SampleAppDrawingTest.h"

class PathDrawingTest : public SampleAppDrawingTest {
 protected:
  void SetUp() override;
  // Runs the ezdxf body with `doc` and `msp` made, the centre line layer added and
  // `line(name, a, b, layer='中心线层')` naming the lines it adds (`names[name] = handle` for
  // any other entity), reads the drawing into the control and gives every name its id.
  void Draw(const std::string& body);
  QyDbObjectId Id(const std::string& name) const;
  // Calls the custom function; the output's object-id items as ids.
  bool Call(const wchar_t* function, KvResbuf& input, std::vector<QyDbObjectId>* ids = nullptr);
  // Scripted input for the control's view and command line, its end not an error.
  std::unique_ptr<InputInjector> Input() const;
  // Clicks at the world point.
  void Click(InputInjector& input, double x, double y) const;
  std::string HandleOf(const QyDbObjectId& id) const;
  // Everything the command line printed since the case began.
  CString Printed() const;

  std::map<std::string, std::string> handles;  // name -> handle
};
