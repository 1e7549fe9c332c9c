#pragma once
// What the bridge's tests of every folder share: the CAD API started once, a QyDb database and a
// kit database side by side, the kit's host services, drawings read from DXF text, python and
// ezdxf runs, the entities of a model space and a font manager over an empty font folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"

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

// A font manager of the kernel over an empty font folder while the object lives: every font
// a test names is missing and substituted.
class FontManagerScope {
 public:
  FontManagerScope();
  ~FontManagerScope();
  FontManagerScope(const FontManagerScope&) = delete;
  FontManagerScope& operator=(const FontManagerScope&) = delete;

 private:
  std::string m_folder;
  std::string m_previousDir;
  std::shared_ptr<KvShxFilesManage> m_previousManager;
};

class DatabasesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<QyDbDatabase> qyDb;
  OdDbDatabasePtr odDb;
};

}  // namespace bridgetest
