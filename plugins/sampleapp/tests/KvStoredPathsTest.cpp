// Paths stored under "PigDict": written, saved to DXF (where ezdxf reads the handles), read back
// after reopening without the curves erased meanwhile, older plain-text records, and the
// colouring of a path's curves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/database/QyDbXrecord.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "platform/testing/PythonCheck.h"
#include "plugins/sampleapp/KvStoredPaths.h"
#include "plugins/sampleapp/tests/PathTestSupport.h"

namespace {

const std::string kPython = "/usr/bin/python3 " KV_PATH_CHECK_SCRIPT;

class StoredPaths : public PathDrawingTest {
 protected:
  void SetUp() override {
    PathDrawingTest::SetUp();
    if (IsSkipped()) return;
    Draw(R"PY(
      line('p1', (0, 0), (10, 0))
      line('p2', (10, 0), (10, 10))
      line('p3', (10, 10), (20, 10))
    )PY");
  }
  bool Write(const wchar_t* name, const std::vector<QyDbObjectId>& ids) {
    KvResbuf input;
    input.AddString(name);
    for (const QyDbObjectId& id : ids) input.AddObjectId(id.asOldId());
    return Call(L"PigWritePath", input);
  }
  bool Read(const wchar_t* name, std::vector<QyDbObjectId>& ids) {
    KvResbuf input;
    input.AddString(name);
    return Call(L"PigReadPath", input, &ids);
  }
  void Erase(const QyDbObjectId& id) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    ASSERT_EQ(entity.openStatus(), Qycore::eOk);
    entity->erase();
  }
  std::vector<QyDbObjectId> Ids(const std::vector<const char*>& names) const {
    std::vector<QyDbObjectId> ids;
    for (const char* name : names) ids.push_back(Id(name));
    return ids;
  }
};

TEST_F(StoredPaths, AWrittenPathSurvivesASaveAndReopenWithoutItsErasedCurves) {
  ASSERT_TRUE(Write(L"lane1", Ids({"p3", "p2", "p1"})));
  std::vector<QyDbObjectId> ids;
  ASSERT_TRUE(Read(L"lane1", ids));
  EXPECT_EQ(ids, Ids({"p3", "p2", "p1"}));
  // Erased in the open drawing: read no more, and not saved.
  Erase(Id("p2"));
  ASSERT_TRUE(Read(L"lane1", ids));
  EXPECT_EQ(ids, Ids({"p3", "p1"}));

  const std::string path = folder->File("paths.dxf");
  ASSERT_EQ(KvDraw::SaveDwg(control, CString(path.c_str()), nullptr, 409, nullptr, nullptr), 1);
  // Other readers find the handles as texts of group 1, in stored order; the record keeps the
  // erased curve's handle, which names nothing in the saved drawing.
  EXPECT_EQ(kvtest::CommandOutput(kPython + " stored " + path),
            "LANE1 1:" + handles["p3"] + " 1:" + handles["p2"] + " 1:" + handles["p1"] + "\n");

  ReadDrawing(path);
  ASSERT_TRUE(Read(L"lane1", ids));
  EXPECT_EQ(ids, Ids({"p3", "p1"}));
  Erase(Id("p3"));
  ASSERT_TRUE(Read(L"LANE1", ids));  // names are matched without regard to case
  EXPECT_EQ(ids, Ids({"p1"}));
}

TEST_F(StoredPaths, AWriteWithoutLiveIdsKeepsTheRecordAndANewNameReadsNothing) {
  ASSERT_TRUE(Write(L"lane", Ids({"p1", "p2"})));
  std::vector<QyDbObjectId> ids;
  // No ids, or only numbers that name no object of the drawing: the record stays.
  EXPECT_TRUE(Write(L"lane", {}));
  QyDbObjectId stray;
  stray.setFromOldId(Id("p1").asOldId() + 8);
  EXPECT_TRUE(Write(L"lane", {stray}));
  ASSERT_TRUE(Read(L"lane", ids));
  EXPECT_EQ(ids, Ids({"p1", "p2"}));
  // A second write replaces the whole record.
  ASSERT_TRUE(Write(L"lane", Ids({"p3"})));
  ASSERT_TRUE(Read(L"lane", ids));
  EXPECT_EQ(ids, Ids({"p3"}));
  // A name never written reads as empty; no name at all is refused.
  EXPECT_FALSE(Read(L"fresh", ids));
  EXPECT_TRUE(ids.empty());
  EXPECT_FALSE(Write(L"", Ids({"p1"})));
  EXPECT_FALSE(Read(L"", ids));
  KvResbuf noName;
  noName.AddObjectId(Id("p1").asOldId());
  EXPECT_FALSE(Call(L"PigWritePath", noName));
}

// Records written before the handles went into group 1 hold them as plain text items; they are
// read as they are. Items that are no handle text, or name nothing, are passed over.
TEST_F(StoredPaths, OlderRecordsOfPlainTextItemsAreRead) {
  const QyDbObjectId record = sampleapp::PathRecordId(L"old");
  ASSERT_FALSE(record.isNull());
  resbuf* chain =
      Kv::qyutBuildList(KvRb::kString, CString(handles["p2"].c_str()).GetString(), KvRb::kShort, 7,
                        KvRb::kString, _T("FFFFFF"), KvRb::kString, _T("not a handle"),
                        KvRb::kString, CString(handles["p1"].c_str()).GetString(), 0);
  ASSERT_NE(chain, nullptr);
  {
    QyDbObjectPointer<QyDbXrecord> xrecord(record, QyDb::kForWrite);
    ASSERT_EQ(xrecord.openStatus(), Qycore::eOk);
    ASSERT_EQ(xrecord->setFromRbChain(chain), Qycore::eOk);
  }
  Kv::qyutRelRb(chain);
  std::vector<QyDbObjectId> ids;
  ASSERT_TRUE(Read(L"old", ids));
  EXPECT_EQ(ids, Ids({"p2", "p1"}));
}

TEST_F(StoredPaths, ColouringGivesTheCurvesTheTrueColour) {
  {
    KvResbuf input;
    input.AddLong(255);
    input.AddLong(0);
    input.AddLong(0);
    input.AddObjectId(Id("p1").asOldId());
    input.AddObjectId(Id("p3").asOldId());
    ASSERT_TRUE(Call(L"PigModiyfPathColor", input));
  }
  for (const char* name : {"p1", "p3"}) {
    QyDbObjectPointer<QyDbEntity> entity(Id(name), QyDb::kForRead);
    const QyCmColor colour = entity->color();
    EXPECT_TRUE(colour.isByColor()) << name;  // by colour, not the red of index 1
    EXPECT_EQ(colour.red(), 255);
    EXPECT_EQ(colour.green(), 0);
    EXPECT_EQ(colour.blue(), 0);
  }
  QyDbObjectPointer<QyDbEntity> untouched(Id("p2"), QyDb::kForRead);
  EXPECT_FALSE(untouched->color().isByColor());
  untouched.close();
  // An item that is no integer counts as 0; fewer than four items do nothing.
  KvResbuf text;
  text.AddString(L"red");
  text.AddLong(0);
  text.AddLong(200);
  text.AddObjectId(Id("p2").asOldId());
  ASSERT_TRUE(Call(L"PigModiyfPathColor", text));
  {
    QyDbObjectPointer<QyDbEntity> blue(Id("p2"), QyDb::kForRead);
    EXPECT_EQ(blue->color().red(), 0);
    EXPECT_EQ(blue->color().blue(), 200);
  }
  KvResbuf three;
  three.AddLong(1);
  three.AddLong(2);
  three.AddObjectId(Id("p1").asOldId());
  EXPECT_FALSE(Call(L"PigModiyfPathColor", three));
}

}  // namespace
