/*
 * Runs drawing commands in a control from scripted input and checks the outcome through a saved
 * DXF file. A case queues clicks and text on the injector, then Run sends the command and plays
 * the queue to its end. Saved writes the drawing, has the Python reader print it and parses the
 * lines into entities, which ExpectNumbers compares with the expected values.
 */
#include "drawcore/control/tests/DrawCommandTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/KvReadDrawFile.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/PythonCheck.h"

namespace {

constexpr const char* kReaderHead = R"PY(
import math, sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
)PY";

}  // namespace

void DrawCommandTest::SetUp() {
  ControlTest::SetUp();
  if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  reader = folder->Write("read.py", std::string(kReaderHead) + readerBody_);
  control = Make();
  ASSERT_NE(control, nullptr);
  // The injector is given the handles of the view and command windows, so the control has to exist
  // first.
  input = std::make_unique<InputInjector>(control->GetViewWnd()->GetSafeHwnd(),
                                          Doc()->GetCmdFace()->GetWindow());
  // Running out of input is passed over here; Run checks afterwards whether a command still waits.
  input->SetExhaustedHandler([](const char*) {});
}

void DrawCommandTest::TearDown() {
  // Released before the base tear-down frees the control whose windows it was given.
  input.reset();
  ControlTest::TearDown();
}

// A skip or fatal failure returns only from the set-up function it happens in, so a derived set-up
// has to ask before it touches control or input.
bool DrawCommandTest::SetUpStopped() { return IsSkipped() || HasFatalFailure(); }

COcxDoc* DrawCommandTest::Doc() { return control->GetDocument(); }

// Rounds to the nearest whole pixel, halves away from zero: 10.5 becomes 11. The pixel may thus
// stand for a slightly different drawing point, which is why Click returns the point converted
// back.
POINT DrawCommandTest::Pixel(double x, double y) {
  const QyGePoint3d v = KvTempObjects::DrawingToClient(*Doc()->ViewData(), QyGePoint3d(x, y, 0));
  return POINT{static_cast<LONG>(std::lround(v.x)), static_cast<LONG>(std::lround(v.y))};
}

QyGePoint3d DrawCommandTest::Drawing(POINT pixel) {
  return KvTempObjects::ClientToDrawing(*Doc()->ViewData(), QyGePoint3d(pixel.x, pixel.y, 0));
}

QyGePoint3d DrawCommandTest::Click(double x, double y) {
  const POINT p = Pixel(x, y);
  input->Move(p.x, p.y).LClick(p.x, p.y);
  return Drawing(p);
}

void DrawCommandTest::Run(const wchar_t* command) {
  ASSERT_TRUE(
      KvDraw::SendStringToExecute(control, command, true, false, true, nullptr, false, false));
  input->RunToEnd();
  EXPECT_EQ(KvDraw::IsRuningCommand(nullptr), 0) << "the command still waits for input";
}

bool DrawCommandTest::OpenMade(const std::string& script, const std::string& name) {
  const std::string path = folder->File(name);
  if (std::system(("/usr/bin/python3 " + script + " " + path).c_str()) != 0) return false;
  return KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr, nullptr,
                         0, nullptr, false, 0) == Kv::kReadDrawOk;
}

QyArray<QyDbObjectId> DrawCommandTest::ModelSpaceEntities() {
  QyArray<QyDbObjectId> ids;
  QyDbObjectPointer<QyDbBlockTableRecord> space(Doc()->GetDatabase()->modelSpace(), QyDb::kForRead);
  QyDbBlockTableRecordIterator* walk = nullptr;
  if (space.openStatus() != Qycore::eOk || space->newIterator(walk) != Qycore::eOk) return ids;
  for (walk->start(); !walk->done(); walk->step()) {
    QyDbObjectId id;
    if (walk->getEntityId(id) == Qycore::eOk) ids.append(id);
  }
  // newIterator hands the iterator over to the caller, so it is deleted here.
  delete walk;
  return ids;
}

std::vector<Entity> DrawCommandTest::Saved() {
  const std::string out = folder->File("saved.dxf");
  EXPECT_NE(KvDraw::SaveDwg(control, CString(out.c_str()), nullptr, 409, nullptr, nullptr), 0);
  std::istringstream text(kvtest::CommandOutput("/usr/bin/python3 " + reader + " " + out));
  std::vector<Entity> result;
  std::string line;
  while (std::getline(text, line)) {
    std::istringstream words(line);
    Entity e;
    words >> e.type;
    double number = 0;
    while (words >> number) e.numbers.push_back(number);
    if (!e.type.empty()) result.push_back(e);
  }
  return result;
}

void DrawCommandTest::ExpectNumbers(const Entity& e, const std::vector<double>& expected,
                                    double tolerance) {
  // A different count ends the check here, which keeps the loop below within both lists.
  ASSERT_EQ(e.numbers.size(), expected.size()) << e.type;
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(e.numbers[i], expected[i], tolerance) << e.type << " number " << i;
}
