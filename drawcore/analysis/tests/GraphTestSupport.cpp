/*
 * Fills the test document's model space, either entity by entity or from a DXF file that a
 * generated Python script writes with ezdxf, and reads it back as ids. A test that needs a file
 * first asks WhyNoDrawings and skips on a non-empty answer, then passes the path from MakeDrawing
 * to ReadDrawing. Reading also rebuilds the display data, without which selections would have
 * nothing to search. All the methods work on the one database of the fixture's document.
 */
#include "drawcore/analysis/tests/GraphTestSupport.h"

#include <cstdlib>
#include <filesystem>

#include "base/core/KvBaseDll.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/core/KvSystemEventManager.h"
#include "platform/testing/PythonCheck.h"
#include "platform/win/Profile.h"

QyDbDatabase* GraphDrawingTest::Database() const { return doc->DataBase(); }

QyDbObjectId GraphDrawingTest::Add(QyDbEntity* entity) {
  QyDbObjectPointer<QyDbBlockTableRecord> space(Database()->modelSpace(), QyDb::kForWrite);
  QyDbObjectId id;
  EXPECT_EQ(space->appendAcDbEntity(id, entity), Qycore::eOk);
  // The entity belongs to the database once appended, so it is closed rather than deleted; the
  // tests go on with the id, not the pointer.
  entity->close();
  return id;
}

QyDbObjectId GraphDrawingTest::AddLine(double x1, double y1, double x2, double y2) {
  return Add(new QyDbLine(QyGePoint3d(x1, y1, 0), QyGePoint3d(x2, y2, 0)));
}

bool GraphDrawingTest::ReadDrawing(const std::string& path) {
  if (Database()->readDwgFile(CString(CStringA(path.c_str())).GetString()) != Qycore::eOk)
    return false;
  // A read replaces the layouts and their displays: the current layout's display is shown, and
  // its display data built, which the selection searches, as the control does after a read.
  if (KvLayoutViewportComponent* set = doc->GetViewprotComponent()) {
    set->CreateDisplayHandle();
    if (set->DisplayHandle() != nullptr && doc->DispalyTable() != nullptr)
      doc->DispalyTable()->SetCurDisplayData(set->DisplayHandle());
  }
  // The regeneration comes last because it has to work on the display that was just made current.
  Kv::Regen(doc->QyApDoc(), QyDbObjectId());
  return true;
}

std::string GraphDrawingTest::WhyNoDrawings() {
  if (!kvtest::HaveEzdxf()) return "python3-ezdxf is missing";
  const std::string module =
      std::string(CStringA(Kv::GetDllPath()).GetString()) + "/dwgbridge52(202105)(2017)x64.so";
  if (!std::filesystem::exists(module)) return "the DWG module is not built";
  return std::string();
}

std::string GraphDrawingTest::MakeDrawing(const std::string& name, const std::string& body) {
  const std::string path = folder->File(name);
  // The body is pasted directly before the saveas line, so each of its statements, the last
  // included, must end with a newline.
  const std::string script = folder->Write(name + ".py",
                                           "import ezdxf\n"
                                           "doc = ezdxf.new()\n"
                                           "msp = doc.modelspace()\n" +
                                               body + "doc.saveas(r'" + path + "')\n");
  // A script that fails marks the test as failed, but the path is still returned; the file may
  // then not exist.
  EXPECT_EQ(std::system(("/usr/bin/python3 '" + script + "'").c_str()), 0) << body;
  return path;
}

std::vector<QyDbObjectId> GraphDrawingTest::ModelSpaceIds() const {
  std::vector<QyDbObjectId> ids;
  QyDbObjectPointer<QyDbBlockTableRecord> space(Database()->modelSpace(), QyDb::kForRead);
  QyDbBlockTableRecordIterator* walk = nullptr;
  // An empty list can therefore mean a failure to open or walk model space as well as an empty
  // drawing.
  if (space.openStatus() != Qycore::eOk || space->newIterator(walk) != Qycore::eOk) return ids;
  for (walk->start(false); !walk->done(); walk->step(false)) {
    QyDbObjectId id;
    if (walk->getEntityId(id) == Qycore::eOk) ids.push_back(id);
  }
  // The iterator that newIterator hands out belongs to the caller.
  delete walk;
  return ids;
}

resbuf* GraphDrawingTest::TypeFilter(const TCHAR* type) {
  resbuf* filter = Kv::qyutNewRb(0);
  filter->resval.rstring = Kv::NewString(type);
  return filter;
}
