/*
 * Turns a few lines of Python given by a test into a DXF drawing read into the control, and lets
 * the test refer to its entities by name. The body runs between a fixed head and tail; the tail
 * prints each name with its handle, and that map later turns names into object ids. A drawing must
 * therefore be made before a name is looked up, and a new one replaces the earlier names.
 */
#include "plugins/sampleapp/tests/PathTestSupport.h"

#include <sstream>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "platform/testing/PythonCheck.h"

namespace {

// Entities the body adds without line() need their own entry in names to be found later; a
// repeated name keeps the last handle.
constexpr const char* kHead = R"PY(
import sys, ezdxf
doc = ezdxf.new('R2010')
# Above the handles of the reader's default drawing, so that the entities keep theirs.
doc.entitydb.handles.reset('20000')
doc.layers.add('中心线层')
msp = doc.modelspace()
names = {}
def line(name, a, b, layer='中心线层'):
    e = msp.add_line(a, b, dxfattribs={'layer': layer})
    names[name] = e.dxf.handle
    return e
)PY";

constexpr const char* kTail = R"PY(
doc.saveas(sys.argv[1])
for k, v in names.items():
    print(k, v)
)PY";

}  // namespace

void PathDrawingTest::SetUp() {
  SampleAppDrawingTest::SetUp();
  if (IsSkipped() || HasFatalFailure()) return;
  // The drawing system's start-up may have loaded the built module, whose registrations would
  // answer in place of the objects this program links: the group is registered anew from them.
  sampleapp::UnregisterFunctions();
  sampleapp::RegisterAll();
}

void PathDrawingTest::Draw(const std::string& body) {
  // The body's lines are indented by the test's layout; Python wants them at the left.
  std::istringstream in(body);
  std::string text = kHead, row;
  size_t indent = std::string::npos;
  while (std::getline(in, row)) {
    const size_t first = row.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    if (indent == std::string::npos) indent = first;
    // After a first row indented by 6, a row at 10 keeps 4 spaces and a row at 2 loses just its 2,
    // so no text is cut.
    text += row.substr(std::min(indent, first)) + "\n";
  }
  text += kTail;
  const std::string script = folder->Write("drawing.py", text);
  const std::string path = folder->File("drawing.dxf");
  std::istringstream names(kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path));
  handles.clear();
  std::string name, handle;
  while (names >> name >> handle) handles[name] = handle;
  // Also fails for a body that names no entity. It ends only this method, before the drawing is
  // read; the calling test runs on.
  ASSERT_FALSE(handles.empty()) << text;
  ReadDrawing(path);
}

QyDbObjectId PathDrawingTest::Id(const std::string& name) const {
  QyDbObjectId id;
  const auto found = handles.find(name);
  if (found == handles.end() ||
      KplDbgUtils::handleStrToObjId(database, CString(found->second.c_str()), id, false) !=
          Qycore::eOk) {
    std::string all;
    for (const QyDbObjectId& e : ModelSpace()) all += HandleOf(e) + " ";
    ADD_FAILURE() << "no entity " << name << " " << (found == handles.end() ? "?" : found->second)
                  << " in " << all;
  }
  // After a failed lookup this is still the default id, and the failure recorded is not fatal.
  return id;
}

bool PathDrawingTest::Call(const wchar_t* function, KvResbuf& input,
                           std::vector<QyDbObjectId>* ids) {
  KvResbuf output;
  const bool done = Kv::CallCustomFunction(function, &input, &output);
  if (ids != nullptr) {
    ids->clear();
    for (int32_t i = 0; i < output.GetCount(); ++i) {
      int64_t value = 0;
      // An item that is no object id fails the test but still adds an entry, so ids keeps the
      // output's positions.
      EXPECT_TRUE(output.AtObjectId(i, value)) << i;
      QyDbObjectId id;
      id.setFromOldId(value);
      ids->push_back(id);
    }
  }
  return done;
}

std::unique_ptr<InputInjector> PathDrawingTest::Input() const {
  auto input = std::make_unique<InputInjector>(control->GetDocument()->GetViewWindow(),
                                               control->GetDocument()->GetCmdFace()->GetWindow());
  input->SetExhaustedHandler([](const char*) {});
  return input;
}

void PathDrawingTest::Click(InputInjector& input, double x, double y) const {
  // The point is mapped with the view as it is now, so a zoom has to come before this call.
  const CPoint at = KvDraw::DocToViewCoord(control, QyGePoint3d(x, y, 0));
  input.Move(at.x, at.y).LClick(at.x, at.y);
}

std::string PathDrawingTest::HandleOf(const QyDbObjectId& id) const {
  CString text;
  KplDbgUtils::objIdToHandleStr(id, text);
  return std::string(CStringA(text).GetString());
}

// The output is not cleared here, so a later call can repeat text already returned.
CString PathDrawingTest::Printed() const {
  return control->GetDocument()->GetCmdFace()->GetOutput();
}
