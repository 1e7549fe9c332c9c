// Saving part of a drawing and the custom summary information through the DWG module. The
// module cannot write DWG files here, so the part save reports failure and leaves the target.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvGlobalMisc.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "platform/testing/TempFolder.h"

namespace {

// Builds a small in-memory drawing and checks how the module's part save and custom property calls
// answer on success and failure. SetUp starts the runtime before it creates the database that
// AddLayer and AddLine fill, and the ids they return feed the part save. Files live in the
// fixture's temporary folder, and Read brings their bytes back so a test can compare content as
// well as return values. The round trip at the end uses ezdxf as an independent writer and reader.
class SavePartDwg : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    db = std::make_unique<QyDbDatabase>();
  }
  // The record is closed only after add has given it an id, and the table after that, so later
  // calls can open both again.
  QyDbObjectId AddLayer(LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(db->getLayerTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* layer = new QyDbLayerTableRecord();
    layer->setName(name);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Qycore::eOk);
    layer->close();
    table->close();
    return id;
  }
  // The line is closed by hand, while the model space record is released by its smart pointer when
  // the function returns.
  QyDbObjectId AddLine(const QyDbObjectId& layer) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0));
    line->setLayer(layer);
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, line), Qycore::eOk);
    line->close();
    return id;
  }
  // Binary mode keeps line ends as stored; a file that cannot be opened reads as an empty string.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::unique_ptr<QyDbDatabase> db;
  kvtest::TempFolder folder{"kvsavepart"};
};

TEST_F(SavePartDwg, ADwgPartThatCannotBeWrittenFailsAndLeavesTheTarget) {
  const QyDbObjectId walls = AddLayer(_T("WALLS"));
  AddLayer(_T("DOORS"));
  const QyDbObjectId wall = AddLine(walls);
  QyDbObjectIdArray ids;
  ids.append(wall);
  // The known content shows whether a failed save truncated or replaced an existing file.
  const std::string path = folder.Write("part.dwg", "before");
  EXPECT_FALSE(Kv::SavePartDwg(db.get(), ids, CString(path.c_str())));
  EXPECT_EQ(Read(path), "before");
  EXPECT_FALSE(Kv::SavePartDwg(nullptr, ids, CString(path.c_str())));
}

TEST_F(SavePartDwg, SummaryInformationFollowsTheModulesAnswer) {
  // A file the module cannot open gives false and leaves the pairs.
  std::vector<std::pair<CString, CString>> pairs{{_T("Author"), _T("unchanged")}};
  EXPECT_FALSE(Kv::oddbGetCustomSummaryInfo(_T("/nowhere.dwg"), pairs));
  EXPECT_EQ(pairs[0].second, CString(_T("unchanged")));
  EXPECT_FALSE(Kv::oddbPutCustomSummaryInfo(_T("/nowhere.dwg"), pairs));
}

TEST_F(SavePartDwg, CustomPropertiesAreReadAndWrittenKeepingTheFilesTypeAndVersion) {
  if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "ezdxf is not installed";
  const std::string script = folder.Write("custom.py",
                                          "import sys, ezdxf\n"
                                          "if sys.argv[1] == 'make':\n"
                                          "    doc = ezdxf.new('R2013')\n"
                                          "    doc.header.custom_vars.append('Author', 'Ann')\n"
                                          "    doc.saveas(sys.argv[2])\n"
                                          "else:\n"
                                          "    doc = ezdxf.readfile(sys.argv[2])\n"
                                          "    print(doc.dxfversion, len(doc.audit().errors),\n"
                                          "          list(doc.header.custom_vars))\n");
  const std::string path = folder / "custom.dxf";
  ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "' make '" + path + "'").c_str()), 0);
  // A preview block goes in before the end mark; the rewrite keeps it.
  std::string text = Read(path);
  const size_t end = text.rfind("EOF");
  ASSERT_NE(end, std::string::npos);
  // In "  0\nEOF", end - 1 is the line break and end - 2 the zero, so the search finds the break
  // before the "  0" line. The block thus goes in ahead of the whole end pair, not between its
  // code and value.
  const size_t endLine = text.rfind('\n', end - 2) + 1;
  text.insert(endLine, "  0\nSECTION\n  2\nTHUMBNAILIMAGE\n 90\n3\n310\nA1B2C3\n  0\nENDSEC\n");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the module opens it.
  std::ofstream(path, std::ios::binary) << text;
  // "Author" must be filled from the file, while "Missing" has no entry there and must keep its
  // value.
  std::vector<std::pair<CString, CString>> pairs{{_T("Author"), _T("")},
                                                 {_T("Missing"), _T("kept")}};
  ASSERT_TRUE(Kv::oddbGetCustomSummaryInfo(CString(path.c_str()), pairs));
  EXPECT_EQ(pairs[0].second, CString(_T("Ann")));
  EXPECT_EQ(pairs[1].second, CString(_T("kept")));
  const std::vector<std::pair<CString, CString>> put{{_T("Author"), _T("Bob")},
                                                     {_T("Project"), _T("P1")}};
  ASSERT_TRUE(Kv::oddbPutCustomSummaryInfo(CString(path.c_str()), put));
  FILE* pipe = popen(("/usr/bin/python3 '" + script + "' dump '" + path + "'").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[512] = {};
  const bool got = fgets(line, sizeof line, pipe) != nullptr;
  // Closed before the assertion, which would leave the test early and the pipe open.
  pclose(pipe);
  ASSERT_TRUE(got);
  // R2013 reads back as AC1027 and 0 is the audit's error count; Ann has been replaced rather than
  // joined by a second Author.
  EXPECT_EQ(std::string(line), "AC1027 0 [('Author', 'Bob'), ('Project', 'P1')]\n");
  // The block went in with padded codes such as " 90", but is expected back as "90": the content
  // survives, not the padding.
  EXPECT_NE(Read(path).find("THUMBNAILIMAGE\n90\n3\n310\nA1B2C3\n"), std::string::npos);
}

}  // namespace
