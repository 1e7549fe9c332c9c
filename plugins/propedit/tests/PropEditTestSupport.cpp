/*
 * Supplies the document, the entities and the ezdxf round trip that the property editor's tests
 * build on. SetUp first makes the commands' document and then registers the property providers
 * under a window that is enabled only for that moment. Entities go into model space through Add,
 * or arrive from a DXF file that MakeDrawing writes and ReadDrawing loads into the same database.
 * In the other direction RunOnDrawing lets Python inspect a file and returns what it prints. The
 * Python helpers need ezdxf and the DWG module, so a test asks WhyNoDrawings first.
 */
#include "plugins/propedit/tests/PropEditTestSupport.h"

#include <cstdlib>
#include <filesystem>

#include "base/core/KvBaseDll.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/CPropManagerReactorControl.h"
#include "drawcore/core/IKvObjectProperty.h"
#include "drawcore/core/KvDrawData.h"
#include "platform/testing/PythonCheck.h"
#include "plugins/propedit/RegisterPropertyProviders.h"

namespace {
// A palette that takes nothing: it only makes the property window available.
class NoPalette : public IKvObjectProperty {
 public:
  int CreatePropertyEditWindow(CWnd*, COcxDlg*) override { return 0; }
  int MovePropertyEditWindow(const RECT&, COcxDlg*) override { return 0; }
  int UpdatePropertyEditWindow(COcxDlg*) override { return 0; }
};
}  // namespace

void PropEditTest::RegisterWithPropertyWindow() {
  // Static, so the registered address stays valid however often this runs.
  static NoPalette palette;
  KvDrawData& data = KvDrawData::Get();
  // The switch is global to the drawing system, so its value is kept and put back at the end,
  // whether it was on or off.
  const bool was = data.propertyEditWindow;
  KvDraw::EnablePropertyEditWindow(true);
  KvDraw::RegistPropertyEditReactor(&palette);
  // Has to stand between the enabling above and the removal below, the only stretch in which the
  // window is sure to be both enabled and supplied with a palette.
  KvPropEdit::RegisterPropertyProviders();
  if (data.propertyEditReactors != nullptr) data.propertyEditReactors->RemoveReactor(&palette);
  KvDraw::EnablePropertyEditWindow(was);
}

void PropEditTest::SetUp() {
  CommandsTest::SetUp();
  RegisterWithPropertyWindow();
}

QyDbDatabase* PropEditTest::Database() const { return doc->DataBase(); }

// The entity must be newly allocated and not yet in a database: model space takes it over, and the
// caller goes on with the id, not the pointer.
QyDbObjectId PropEditTest::Add(QyDbEntity* entity) {
  QyDbObjectPointer<QyDbBlockTableRecord> space(Database()->modelSpace(), QyDb::kForWrite);
  QyDbObjectId id;
  EXPECT_EQ(space->appendAcDbEntity(id, entity), Qycore::eOk);
  entity->close();
  return id;
}

QyDbObjectId PropEditTest::AddLine(double x1, double y1, double x2, double y2) {
  return Add(new QyDbLine(QyGePoint3d(x1, y1, 0), QyGePoint3d(x2, y2, 0)));
}

QyArray<QyDbObjectId> PropEditTest::Ids(const std::vector<QyDbObjectId>& ids) {
  QyArray<QyDbObjectId> out;
  for (const QyDbObjectId& id : ids) out.append(id);
  return out;
}

std::string PropEditTest::WhyNoDrawings() {
  if (!kvtest::HaveEzdxf()) return "python3-ezdxf is missing";
  const std::string module =
      std::string(CStringA(Kv::GetDllPath()).GetString()) + "/dwgbridge52(202105)(2017)x64.so";
  if (!std::filesystem::exists(module)) return "the DWG module is not built";
  return std::string();
}

// The body is pasted directly before the saving line, so it has to end with a newline. A failing
// script is reported as a test failure together with its body, but the path is returned all the
// same.
std::string PropEditTest::MakeDrawing(const std::string& name, const std::string& body) {
  const std::string path = folder->File(name);
  const std::string script = folder->Write(name + ".py",
                                           "import ezdxf\n"
                                           "doc = ezdxf.new()\n"
                                           "msp = doc.modelspace()\n" +
                                               body + "doc.saveas(r'" + path + "')\n");
  EXPECT_EQ(std::system(("/usr/bin/python3 '" + script + "'").c_str()), 0) << body;
  return path;
}

bool PropEditTest::ReadDrawing(const std::string& path) {
  return Database()->readDwgFile(CString(CStringA(path.c_str())).GetString()) == Qycore::eOk;
}

std::vector<QyDbObjectId> PropEditTest::ModelSpaceIds() const {
  std::vector<QyDbObjectId> ids;
  QyDbObjectPointer<QyDbBlockTableRecord> space(Database()->modelSpace(), QyDb::kForRead);
  QyDbBlockTableRecordIterator* walk = nullptr;
  // If model space can't be opened or walked, the result is an empty list, which looks the same as
  // an empty drawing.
  if (space.openStatus() != Qycore::eOk || space->newIterator(walk) != Qycore::eOk) return ids;
  for (walk->start(false); !walk->done(); walk->step(false)) {
    QyDbObjectId id;
    if (walk->getEntityId(id) == Qycore::eOk) ids.push_back(id);
  }
  // The iterator was allocated for this caller, so it is deleted here.
  delete walk;
  return ids;
}

// Every call uses the script name check.py, and the body follows the line that reads the drawing.
std::string PropEditTest::RunOnDrawing(const std::string& path, const std::string& body) {
  const std::string script = folder->Write("check.py",
                                           "import ezdxf\n"
                                           "doc = ezdxf.readfile(r'" +
                                               path + "')\n" + body);
  return kvtest::CommandOutput("/usr/bin/python3 '" + script + "'");
}
