#pragma once
// What the bridge's tests of every folder share: the CAD API started once, a QyDb database and a
// kit database side by side, the kit's host services, drawings read from DXF text, python and
// ezdxf runs, the entities of a model space, a font manager over a font folder of the test's own
// and the box of what an entity draws into a kernel display.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "kernel/fonts/tests/ShxFontWriter.h"

class KvShxFilesManage;

namespace bridgetest {

// The kit's host services of the tests.
OdDbHostAppServices& Services();

// A kit database read from DXF text.
OdDbDatabasePtr ReadDxf(const std::string& text);

// Whether /usr/bin/python3 can import ezdxf.
bool HaveEzdxf();
// Runs a python script with /usr/bin/python3 and gives its standard output; empty on failure.
std::string RunPython(const std::string& script);
// The same for a script file with arguments (each quoted as given).
std::string RunPythonFile(const std::string& path, const std::vector<std::string>& args);

// Runs an ezdxf script's "make", which writes its drawing at the path, and gives what the
// script's "dump" finds in the drawing there.
std::string MakeAndDump(const std::string& script, const std::string& path);

// The entities of the database's model space, in its order.
std::vector<QyDbObjectId> ModelSpaceEntities(QyDbDatabase* db);

// A font manager of the kernel over a scratch font folder while the object lives. Empty, every
// font a test names is missing and substituted; given a shape file's name and shapes, the folder
// holds that file, loaded, and loaded() says whether it could be.
class FontManagerScope {
 public:
  FontManagerScope();
  FontManagerScope(const std::string& fileName, const std::vector<ShxTest::Shape>& shapes);
  ~FontManagerScope();
  FontManagerScope(const FontManagerScope&) = delete;
  FontManagerScope& operator=(const FontManagerScope&) = delete;
  bool loaded() const { return m_loaded; }

 private:
  std::string m_folder;
  std::string m_previousDir;
  std::shared_ptr<KvShxFilesManage> m_previousManager;
  bool m_loaded = false;
};

// The box, in drawing units, of the graph units an entity draws into a display whose
// document-to-logic map scales by 1024 about the centre of the logic square, and how many there
// are, and what the entity's world draw answered (some kinds answer false: the drawing loop does
// not use the answer). With entityTraits the entity's own traits (colour, layer) are set first,
// as a regeneration does.
struct DrawnBox {
  double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
  int units = 0;
  bool answered = false;
};
DrawnBox BoxDrawnBy(QyDbEntity* entity, QyDbDatabase* database, bool entityTraits = false);

class DatabasesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<QyDbDatabase> qyDb;
  OdDbDatabasePtr odDb;
};

}  // namespace bridgetest
