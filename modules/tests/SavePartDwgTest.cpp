// Saving part of a drawing and the custom summary information through the DWG module. The
// module cannot write DWG files here, so the part save reports failure and leaves the target.
#include <gtest/gtest.h>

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

class SavePartDwg : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    db = std::make_unique<QyDbDatabase>();
  }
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
  QyDbObjectId AddLine(const QyDbObjectId& layer) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0));
    line->setLayer(layer);
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, line), Qycore::eOk);
    line->close();
    return id;
  }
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
  const std::string path = folder.Write("part.dwg", "before");
  EXPECT_FALSE(Kv::SavePartDwg(db.get(), ids, CString(path.c_str())));
  EXPECT_EQ(Read(path), "before");
  EXPECT_FALSE(Kv::SavePartDwg(nullptr, ids, CString(path.c_str())));
}

TEST_F(SavePartDwg, SummaryInformationFollowsTheModulesAnswer) {
  // The module keeps no summary information in this build and says so.
  std::vector<std::pair<CString, CString>> pairs{{_T("Author"), _T("unchanged")}};
  EXPECT_FALSE(Kv::oddbGetCustomSummaryInfo(_T("/nowhere.dwg"), pairs));
  EXPECT_EQ(pairs[0].second, CString(_T("unchanged")));
  EXPECT_FALSE(Kv::oddbPutCustomSummaryInfo(_T("/nowhere.dwg"), pairs));
}

}  // namespace
