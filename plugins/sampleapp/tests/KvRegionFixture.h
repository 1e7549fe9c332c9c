#pragma once
// A control holding a small ezdxf drawing, with the sample plug-in's functions registered, for
// the region functions: lightweight polylines on "Rooms" and "Other", a line on "Rooms" and a
// block "Tag" (a short line through its base point). Helpers place marks, call functions with their
// one text argument and read back what a mark carries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/testing/PythonCheck.h"
#include "plugins/sampleapp/KvRegionMarks.h"
#include "plugins/sampleapp/SampleAppRegistration.h"
#include "plugins/sampleapp/tests/SampleAppDrawingTest.h"

namespace regiontest {

constexpr const char* kDrawingScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
d.layers.add('Rooms')
d.layers.add('Other')
m.add_lwpolyline([(100, 0), (110, 0), (110, 5), (100, 5)], close=True, dxfattribs={'layer': 'Rooms'})
m.add_lwpolyline([(120, 0), (130, 0), (130, 5)], dxfattribs={'layer': 'Rooms'})
m.add_lwpolyline([(140, 0), (150, 0), (150, 5)], dxfattribs={'layer': 'Other'})
m.add_line((100, 20), (130, 20), dxfattribs={'layer': 'Rooms'})
b = d.blocks.new('Tag')
b.add_line((-0.5, 0), (0.5, 0))
d.saveas(sys.argv[1])
)PY";

class RegionTest : public SampleAppDrawingTest {
 protected:
  void SetUp() override {
    SampleAppDrawingTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    OpenDrawing("drawing", kDrawingScript);
  }

  // Calls the function with the one text argument; the output is kept in `output`.
  bool Call(const wchar_t* name, const wchar_t* argument) {
    KvResbuf input;
    input.AddString(argument);
    output.Clear();
    return Kv::CallCustomFunction(name, &input, &output);
  }
  static QyDbObjectId Mark(const std::vector<QyGePoint3d>& corners, int32_t number) {
    QyArray<QyGePoint3d> points;
    for (const QyGePoint3d& p : corners) points.append(p);
    return sampleapp::CreateRegionMark(points, number);
  }
  // A mark for the rectangle of the corner and size.
  static QyDbObjectId Square(double x, double y, double side, int32_t number) {
    return Mark({{x, y, 0}, {x + side, y, 0}, {x + side, y + side, 0}, {x, y + side, 0}}, number);
  }
  // The live model-space entities of the class.
  template <typename T>
  std::vector<QyDbObjectId> Of() const {
    std::vector<QyDbObjectId> found;
    for (const QyDbObjectId& id : ModelSpace()) {
      QyDbObjectPointer<T> entity(id, QyDb::kForRead);
      if (entity.openStatus() == Qycore::eOk) found.push_back(id);
    }
    return found;
  }
  bool HasLayer(const wchar_t* name) const {
    QyDbSymbolTableRecordPointer<QyDbLayerTableRecord> layer(name, database, QyDb::kForRead);
    return layer.openStatus() == Qycore::eOk;
  }
  QyDbObjectId LayerId(const wchar_t* name) const {
    QyDbSymbolTableRecordPointer<QyDbLayerTableRecord> layer(name, database, QyDb::kForRead);
    return layer.openStatus() == Qycore::eOk ? layer->objectId() : QyDbObjectId();
  }
  // The extended data of the application as (code, text of the value) pairs, the name left out.
  static std::vector<std::pair<int, std::wstring>> XData(const QyDbObjectId& id,
                                                         const wchar_t* application) {
    std::vector<std::pair<int, std::wstring>> items;
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) return items;
    resbuf* data = entity->xData(application);
    for (const resbuf* r = data != nullptr ? data->rbnext : nullptr; r != nullptr; r = r->rbnext) {
      std::wstring value;
      if (r->restype == 1071) value = std::to_wstring(r->resval.rlong);
      if (r->restype == 1000 || r->restype == 1001) value = r->resval.rstring;
      if (r->restype == 1010)
        value = std::to_wstring(r->resval.rpoint[0]) + L"," + std::to_wstring(r->resval.rpoint[1]) +
                L"," + std::to_wstring(r->resval.rpoint[2]);
      items.emplace_back(r->restype, value);
    }
    Kv::qyutRelRb(data);
    return items;
  }
  static std::wstring Point(double x, double y, double z) {
    return std::to_wstring(x) + L"," + std::to_wstring(y) + L"," + std::to_wstring(z);
  }
  // Moves the entity to the layer (made when missing, as a user's layer would be).
  void MoveToLayer(const QyDbObjectId& id, const wchar_t* layer) {
    const QyDbObjectId layerId = sampleapp::GetOrCreateLayer(layer);
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    ASSERT_EQ(entity.openStatus(), Qycore::eOk);
    entity->setLayer(layerId, true);
  }
  // The middle of the entity's extents.
  static QyGePoint3d Middle(const QyDbObjectId& id) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    QyDbExtents box;
    if (entity.openStatus() != Qycore::eOk || entity->getGeomExtents(box) != Qycore::eOk)
      return QyGePoint3d();
    const QyGePoint3d low = box.minPoint(), high = box.maxPoint();
    return QyGePoint3d((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
  }

  KvResbuf output;
};

}  // namespace regiontest
