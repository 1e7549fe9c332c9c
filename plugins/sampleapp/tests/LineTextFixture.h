#pragma once
// A started drawing system with one current control and the sample plug-in registered from its
// objects, for the line-text, double-line and same-type tests: entities added to the model
// space, custom functions called by name, pieces of an explode, what a drawing pass hands the
// geometry, and drawings made with ezdxf read in.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/control/tests/ModelSpaceIds.h"
#include "kernel/desktop/CCmdFace.h"
#include "platform/testing/PythonCheck.h"
#include "plugins/sampleapp/SampleAppRegistration.h"
#include "plugins/sampleapp/tests/SampleAppDrawingTest.h"

// What a drawing pass hands the geometry: the polylines with their vertices and constant
// width, and the texts with the colour in force.
class LineTextRecorder : public QyGiWorldGeometryImp {
 public:
  struct Pline {
    std::vector<QyGePoint2d> vertices;
    double width = 0.0;
  };
  struct Text {
    CString string;
    QyGePoint3d position;
    double rotation = 0.0;
    unsigned short colour = 0;
  };
  explicit LineTextRecorder(QyGiSubEntityTraits* traits)
      : QyGiWorldGeometryImp(nullptr), m_traits(traits) {}
  bool pline(const QyDbPolyline& polyline, uint32_t, uint32_t, bool) override {
    Pline drawn;
    for (unsigned i = 0; i < polyline.numVerts(); ++i) {
      QyGePoint2d at;
      polyline.getPointAt(i, at);
      drawn.vertices.push_back(at);
    }
    polyline.getConstantWidth(drawn.width);
    plines.push_back(drawn);
    return true;
  }
  bool text(const QyGePoint3d& position, const QyGeVector3d&, double rotation, LPCTSTR string,
            int32_t, bool, const QyGiTextStyle&, QyDb::TextHorzMode, QyDb::TextVertMode,
            double) override {
    texts.push_back(Text{CString(string), position, rotation, m_traits->color()});
    return true;
  }
  std::vector<Pline> plines;
  std::vector<Text> texts;

 private:
  QyGiSubEntityTraits* m_traits;
};

class LineTextDrawing : public SampleAppDrawingTest {
 protected:
  using Pieces = std::vector<std::unique_ptr<QyDbEntity>>;

  // The cases that read a drawing skip themselves where none can be read.
  LineTextDrawing() : SampleAppDrawingTest(false) {}
  void TearDown() override {
    KvDraw::StopAllTwinkeEnt(control);
    SampleAppDrawingTest::TearDown();
  }

  // Reads the drawing an ezdxf script makes (its arguments: the path, then the argument) into
  // the control, which stays current.
  bool ReadDrawing(const char* script, const std::string& argument = "") {
    const std::string path = MakeDrawing("drawing", script, argument);
    const bool read = KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll,
                                      nullptr, nullptr, 0, nullptr, false, 0) == 1;
    database = KvDraw::GetDatabase(control);
    return read;
  }

  QyDbObjectId Add(QyDbEntity* entity) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Qycore::eOk);
    entity->close();
    return id;
  }

  static bool Call(const TCHAR* name, const KvResbuf& input, KvResbuf& output) {
    return Kv::CallCustomFunction(name, &input, &output);
  }
  static bool Call(const TCHAR* name, const KvResbuf& input) {
    KvResbuf output;
    return Kv::CallCustomFunction(name, &input, &output);
  }

  static Pieces Explode(const QyDbEntity& entity) {
    QyArray<void*> raw;
    EXPECT_EQ(entity.explode(raw), Qycore::eOk);
    Pieces pieces;
    for (void* item : raw) pieces.emplace_back(static_cast<QyDbEntity*>(item));
    return pieces;
  }

  // What the entity's drawing pass hands the geometry.
  LineTextRecorder Draw(QyDbEntity& entity) {
    QyGiSubEntityTraitsImp traits(database, nullptr, 1.0);
    LineTextRecorder recorder(&traits);
    QyGiWorldDrawImp draw(&recorder, &traits, false, kQyGiStandardDisplay);
    entity.worldDraw(&draw);
    return recorder;
  }

  // The command line's output since the last call.
  std::wstring Printed() {
    CCmdFace* face = control->GetDocument()->GetCmdFace();
    const std::wstring output(face->GetOutput().GetString());
    face->ClearOutput();
    return output;
  }

  // The model space's entities of the class in the order they were appended (the space's
  // walk runs from the last to the first).
  template <class T>
  static std::vector<QyDbObjectId> Appended(QyDbDatabase* db) {
    std::vector<QyDbObjectId> ids = kvtest::ModelSpaceIdsOf<T>(db);
    std::reverse(ids.begin(), ids.end());
    return ids;
  }
  template <class T>
  std::vector<QyDbObjectId> Of() const {
    return Appended<T>(database);
  }
};
