#pragma once
// A drawing for the curve graph's tests: the commands' document, whose model space takes the
// curves and ezdxf drawings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/commands/tests/CommandsTestSupport.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CWnd.h"

class KvDocArx;
class QyDbDatabase;
class QyDbEntity;
struct resbuf;

class GraphDrawingTest : public CommandsTest {
 protected:
  QyDbDatabase* Database() const;
  // Appends the entity to model space and closes it.
  QyDbObjectId Add(QyDbEntity* entity);
  QyDbObjectId AddLine(double x1, double y1, double x2, double y2);
  // Why no ezdxf drawing can be read here (ezdxf or the DWG module missing); empty when one can.
  static std::string WhyNoDrawings();
  // Writes a DXF through ezdxf: the body is Python run with `doc` and `msp` made.
  std::string MakeDrawing(const std::string& name, const std::string& body);
  // A selection filter of one entity type (group 0), freed with Kv::qyutRelRb.
  static resbuf* TypeFilter(const TCHAR* type);
  // The entities of model space in their drawing order.
  std::vector<QyDbObjectId> ModelSpaceIds() const;
  // Reads the DXF file into the document's database.
  bool ReadDrawing(const std::string& path);
};
