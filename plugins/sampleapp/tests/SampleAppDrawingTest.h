#pragma once
// A current control with the sample plug-in's functions registered, for the tests that read an
// ezdxf drawing into it: the drawing is made by the test's own script in the private folder and
// read through the DWG module. Such a case is skipped where no drawing can be read here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/testing/PythonCheck.h"
#include "plugins/sampleapp/SampleAppRegistration.h"

class SampleAppDrawingTest : public ControlTest {
 protected:
  // Without `readsDrawings` the cases only add entities themselves and run wherever a control
  // starts.
  explicit SampleAppDrawingTest(bool readsDrawings = true) : m_readsDrawings(readsDrawings) {}

  // A fixture's own set-up calls this first and returns when the case is skipped or failed.
  void SetUp() override {
    ControlTest::SetUp();
    sampleapp::RegisterAll();
    if (m_readsDrawings)
      if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    control = Make();
    ASSERT_NE(control, nullptr);
    KvDraw::SetCurOcxHandle(control);
    database = KvDraw::GetDatabase(control);
    ASSERT_NE(database, nullptr);
  }
  void TearDown() override {
    sampleapp::UnregisterFunctions();
    if (m_showingWhole) KvDraw::SetIsAutoZoomAll(m_zoomAll);
    ControlTest::TearDown();
  }

  // Writes the script as `name`.py and runs it with the path of `name`.dxf, then the
  // arguments; the path of the drawing.
  std::string MakeDrawing(const std::string& name, const char* script,
                          const std::string& arguments = "") {
    const std::string file = folder->Write(name + ".py", script);
    const std::string path = folder->File(name + ".dxf");
    kvtest::CommandOutput("/usr/bin/python3 " + file + " " + path +
                          (arguments.empty() ? "" : " " + arguments));
    return path;
  }
  // Reads the drawing into the control, whose database is then `database`.
  void ReadDrawing(const std::string& path) {
    ASSERT_EQ(KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr,
                              nullptr, 0, nullptr, false, 0),
              1);
    database = KvDraw::GetDatabase(control);
    ASSERT_NE(database, nullptr);
  }
  void OpenDrawing(const std::string& name, const char* script, const std::string& arguments = "") {
    ReadDrawing(MakeDrawing(name, script, arguments));
  }
  // The selections work on what the view shows: the drawings read from now on are shown whole,
  // until the case ends.
  void ShowWhole() {
    if (!m_showingWhole) m_zoomAll = KvDraw::IsAutoZoomAll();
    m_showingWhole = true;
    KvDraw::SetIsAutoZoomAll(true);
  }

  // The live model-space entities, in the order the model-space walk meets them (the last
  // appended first).
  std::vector<QyDbObjectId> ModelSpace() const {
    std::vector<QyDbObjectId> ids;
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForRead);
    QyDbBlockTableRecordIterator* iterator = nullptr;
    if (space->newIterator(iterator, true, true) != Qycore::eOk) return ids;
    for (; !iterator->done(); iterator->step(true, true)) {
      QyDbObjectId id;
      if (iterator->getEntityId(id) == Qycore::eOk) ids.push_back(id);
    }
    delete iterator;
    return ids;
  }

  COcxDlg* control = nullptr;
  QyDbDatabase* database = nullptr;

 private:
  bool m_readsDrawings;
  bool m_showingWhole = false;
  bool m_zoomAll = false;
};
