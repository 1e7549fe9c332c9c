// External reference blocks whose drawings the DWG module reads: which file a path is read from
// and the origin taken from its base point. The drawings are DXF files that python3-ezdxf
// writes; without it the tests are skipped.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/global/KvXRefDefBlock.h"
#include "cadapi/runtime/KvServices.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/PythonCheck.h"

namespace {

const char kBaseScript[] =
    "import sys, ezdxf\n"
    "doc = ezdxf.new('R2010')\n"
    "doc.header['$INSBASE'] = (float(sys.argv[2]), float(sys.argv[3]), 0.0)\n"
    "doc.saveas(sys.argv[1])\n";

CString g_documentFile;
class DocumentFiles : public KvDocumentNameService {
 public:
  CString FileName(QyApDocument*) override { return g_documentFile; }
};
int g_documentCell = 0;

class XRefDefBlockRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
    Kv::InitArx(0, nullptr);
    ASSERT_FALSE(folder.Path().empty());
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    previousFolder = here;
    work = folder.MakeFolder("work");
    ASSERT_EQ(chdir(work.c_str()), 0);
    base = folder.MakeFolder("drawings");
    g_documentFile = CString((base + "/host.dxf").c_str());
    names.emplace(&files);
    db = std::make_unique<QyDbDatabase>();
    db->imp()->SetDocument(reinterpret_cast<QyApDocument*>(&g_documentCell));
    script = folder.Write("base.py", kBaseScript);
  }
  void TearDown() override {
    db.reset();
    if (!previousFolder.empty()) {
      EXPECT_EQ(chdir(previousFolder.c_str()), 0);
    }
    names.reset();
  }
  // A drawing at the path whose base point is (x, y).
  void Drawing(const std::string& path, double x, double y) {
    const std::string command = "/usr/bin/python3 '" + script + "' '" + path + "' " +
                                std::to_string(x) + " " + std::to_string(y);
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  QyGePoint3d OriginOf(const QyDbObjectId& id) {
    QyDbObjectPointer<QyDbBlockTableRecord> record(id, QyDb::kForRead);
    EXPECT_EQ(record.openStatus(), Qycore::eOk);
    return record.openStatus() == Qycore::eOk ? record->origin() : QyGePoint3d(-1, -1, -1);
  }

  kvtest::TempFolder folder{"kvxrefblock"};
  std::string previousFolder;
  std::string work;
  std::string base;
  std::string script;
  DocumentFiles files;
  std::optional<KvScopedService<KvDocumentNameService>> names;
  std::unique_ptr<QyDbDatabase> db;
};

TEST_F(XRefDefBlockRoad, ThePathIsReadFromWhereItResolves) {
  Drawing(base + "/part.dxf", 1, 2);
  folder.MakeFolder("work/sub");
  Drawing(work + "/sub/part.dxf", 3, 4);
  Drawing(work + "/part.dxf", 7, 8);  // never read: a bare name is the document's folder's
  const std::string absolute = base + "/part.dxf";
  struct Case {
    const char* name;
    const char* path;
    QyGePoint3d origin;
  };
  const Case cases[] = {
      {"Bare", "part.dxf", QyGePoint3d(1, 2, 0)},
      {"Found", "sub/part.dxf", QyGePoint3d(3, 4, 0)},
      {"FoundBack", "sub\\part.dxf", QyGePoint3d(3, 4, 0)},
      {"ByName", "gone/part.dxf", QyGePoint3d(1, 2, 0)},
      {"Missing", "absent.dxf", QyGePoint3d(0, 0, 0)},
      {"Absolute", absolute.c_str(), QyGePoint3d(1, 2, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QyDbObjectId id = Kv::addNewXRefDefBlock(db.get(), CString(c.path), CString(c.name));
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(OriginOf(id), c.origin);
  }
}

TEST_F(XRefDefBlockRoad, WithoutADocumentTheCurrentFolderIsTheBase) {
  db->imp()->SetDocument(nullptr);
  Drawing(base + "/part.dxf", 1, 2);
  Drawing(work + "/part.dxf", 5, 6);
  EXPECT_EQ(OriginOf(Kv::addNewXRefDefBlock(db.get(), _T("part.dxf"), _T("Here"))),
            QyGePoint3d(5, 6, 0));
}

TEST_F(XRefDefBlockRoad, ASecondCallReadsNothing) {
  Drawing(base + "/part.dxf", 1, 2);
  const QyDbObjectId id = Kv::addNewXRefDefBlock(db.get(), _T("part.dxf"), _T("Part"));
  Drawing(base + "/part.dxf", 9, 9);
  EXPECT_EQ(Kv::addNewXRefDefBlock(db.get(), _T("part.dxf"), _T("Part")), id);
  EXPECT_EQ(OriginOf(id), QyGePoint3d(1, 2, 0));
}

}  // namespace
