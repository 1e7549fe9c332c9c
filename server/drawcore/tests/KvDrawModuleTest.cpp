// The drawing library over the real DWG module beside the platform library: what it writes
// under ".dxf" is a DXF drawing that ezdxf reads. Every case ends with UnInitKvDraw.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cadapi/database/ITeigha.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "platform/testing/TempFolder.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawServer.h"
#include "platform/testing/PythonCheck.h"

namespace {

// The entity types of the model space and the audit's error count, as ezdxf sees the file.
const char kDumpScript[] = R"(
import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
print("audit", len(doc.audit().errors))
for e in doc.modelspace():
    print(e.dxftype(), e.dxf.layer)
)";

TEST(KvDrawModule, DxfIsWrittenByTheModuleAsADrawingEzdxfReads) {
  if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "ezdxf is not installed";
  KvDraw::InitKvDraw();
  ASSERT_NE(ITeigha::Get(), nullptr) << "dwgbridge6.so beside the platform library";
  KvDraw::createServer();
  QyDbDatabase* main = KvDraw::getServer()->getDatabase();
  ASSERT_EQ(KplDbgUtils::addToCurrentSpaceAndClose(
                new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0)), main),
            Qycore::eOk);
  ASSERT_EQ(KplDbgUtils::addToCurrentSpaceAndClose(
                new QyDbCircle(QyGePoint3d(3, 3, 0), QyGeVector3d(0, 0, 1), 1.5), main),
            Qycore::eOk);

  kvtest::TempFolder folder("drawcore-dxf");
  ASSERT_FALSE(folder.Path().empty());
  const std::string script = folder.Write("dump.py", kDumpScript);
  for (const char* name : {"plan.dxf", "PLAN2.DXF"}) {
    SCOPED_TRACE(name);
    const std::string path = folder.File(name);
    ASSERT_TRUE(KvDraw::WriteFile(path.c_str(), nullptr));
    EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 '" + script + "' '" + path + "'"),
              "audit 0\nLINE 0\nCIRCLE 0\n");
  }
  KvDraw::UnInitKvDraw();
}

}  // namespace
