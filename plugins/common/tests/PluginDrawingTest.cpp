/*
 * Makes a drawing on the fly for plugin tests: a Python script writes a DXF, which is read into a
 * database that the cases query by colour. SetUp skips the case when ezdxf or the DWG module is
 * absent, so Read runs only where both exist. Read must succeed before All or OfColor is called,
 * since both go through db, which is null until then.
 */
#include "plugins/common/tests/PluginDrawingTest.h"

#include <cstdlib>
#include <filesystem>

#include "base/core/KvBaseDll.h"
#include "cadapi/database/KvBlockRecordIds.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "platform/testing/PythonCheck.h"

void PluginDrawingTest::SetUp() {
  Kv::InitArx(0, nullptr);
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  const std::string module =
      std::string(CStringA(Kv::GetDllPath()).GetString()) + "/dwgbridge52(202105)(2017)x64.so";
  if (!std::filesystem::exists(module)) GTEST_SKIP() << "the DWG module is not built";
}

// Members are destroyed in reverse order of declaration, so without this the scratch folder object
// would go before the database read from it.
void PluginDrawingTest::TearDown() { db.reset(); }

bool PluginDrawingTest::Read(const std::string& body) {
  const std::string script = folder.Write(
      "drawing.py", "import sys, ezdxf\ndoc = ezdxf.new('R2010')\nmsp = doc.modelspace()\n" + body +
                        "\ndoc.saveas(sys.argv[1])\n");
  const std::string path = folder / "drawing.dxf";
  if (std::system(("/usr/bin/python3 '" + script + "' '" + path + "'").c_str()) != 0) {
    ADD_FAILURE() << "the drawing script failed";
    return false;
  }
  db = std::make_unique<QyDbDatabase>();
  const std::wstring wide(path.begin(), path.end());
  if (db->readDwgFile(wide.c_str()) != Qycore::eOk) {
    ADD_FAILURE() << "the drawing was not read";
    return false;
  }
  return true;
}

std::vector<QyDbObjectId> PluginDrawingTest::All() {
  return Kv::EntityIdsOf(db->imp()->modelSpace());
}

std::vector<QyDbObjectId> PluginDrawingTest::OfColor(uint16_t color) {
  std::vector<QyDbObjectId> found;
  for (const QyDbObjectId& id : All()) {
    QyDbEntity* entity = nullptr;
    // An entity that cannot be opened is left out of the result; an opened one is closed again
    // whether or not its colour matches.
    if (Kv::qydbOpenAcDbEntity(entity, id, QyDb::kForRead) != Qycore::eOk) continue;
    if (entity->colorIndex() == color) found.push_back(id);
    entity->close();
  }
  return found;
}
