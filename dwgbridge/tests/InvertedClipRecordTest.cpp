// Clipped references whose inverted clip lives only in the filter's extension record, as
// drawings keep it, read through the whole conversion and saved again: the clip is inverted with
// the boundary the record carries while the filter still has the boundary the record was made
// for; a record that no longer fits is left aside; and the saved drawing holds each filter and
// its record as they were read (ezdxf dumps both drawings alike).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "platform/testing/TempFolder.h"

namespace {

class InvertedClipRecord : public bridgetest::BridgeTest {};

// The entry under the key of the dictionary with that id; null when there is none.
QyDbObjectId Entry(const QyDbObjectId& dictionary, const TCHAR* key) {
  QyDbObjectId id;
  QyDbObjectPointer<QyDbDictionary> open(dictionary, QyDb::kForRead);
  if (open.openStatus() == Qycore::eOk) open->getAt(key, id);
  return id;
}

// By the reference's x (see the script): inverted by its record, with the record's two corners;
// a record made for another boundary; a record without the boundary it was made for; no record.
void ExpectClips(QyDbDatabase* db) {
  const std::vector<QyGePoint2d> hole = {{-5, -5}, {5, 5}};
  const std::vector<QyGePoint2d> moved = {{-10, -3}, {10, 3}};
  const struct {
    double x;
    bool inverted;
    std::vector<QyGePoint2d> boundary;
  } rows[] = {{0, true, hole}, {100, false, moved}, {200, true, hole}, {300, false, moved}};
  const std::vector<QyDbObjectId> ids = bridgetest::ModelSpaceEntities(db);
  ASSERT_EQ(ids.size(), std::size(rows));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.x);
    QyDbObjectId filterId;
    for (const QyDbObjectId& id : ids) {
      QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
      ASSERT_EQ(reference.openStatus(), Qycore::eOk);
      if (reference->position().x != row.x) continue;
      filterId = Entry(Entry(reference->extensionDictionary(), _T("ACAD_FILTER")), _T("SPATIAL"));
    }
    QyDbObjectPointer<QyDbSpatialFilter> filter(filterId, QyDb::kForRead);
    ASSERT_EQ(filter.openStatus(), Qycore::eOk);
    EXPECT_EQ(filter->isFilterInverted(), row.inverted);
    QyArray<QyGePoint2d> points;
    filter->boundary(points);
    ASSERT_EQ(static_cast<size_t>(points.length()), row.boundary.size());
    for (int i = 0; i < points.length(); ++i)
      EXPECT_TRUE(points[i].isEqualTo(row.boundary[static_cast<size_t>(i)])) << i;
  }
}

TEST_F(InvertedClipRecord, IsReadFromTheFiltersRecordAndWrittenBackWithIt) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const char* dir = std::getenv("KV_TEST_SOURCE_DIR");
  if (dir == nullptr) GTEST_SKIP() << "run through ctest (KV_TEST_SOURCE_DIR names the sources)";
  const std::string script = std::string(dir) + "/dwgbridge/tests/inverted_clip.py";
  kvtest::TempFolder folder("inverted-clip");
  const std::string original = folder / "clips.dxf";
  const std::string before = bridgetest::MakeAndDump(script, original);
  ASSERT_EQ(before.rfind("0 errors", 0), 0u) << before;
  ASSERT_TRUE(ReadFileIntoQyDb(original));
  {
    SCOPED_TRACE("read");
    ExpectClips(qyDb.get());
  }

  // Saved, every filter has its boundary, record and no flag of its own as read; only the
  // record without the boundary it was made for leaves the filter with the boundary it hides,
  // which it reads back as.
  const std::string written = folder / "back.dxf";
  ASSERT_TRUE(SaveQyDbAsDxf(written));
  std::string expected = before;
  const std::string frame = "-20,-8 20,-8 20,8 -20,8 -20,-8 -5,-5 -5,5 5,5 5,-5 -5,-5 -20,-8";
  const std::string unframed = "200: boundary " + frame;
  ASSERT_NE(expected.find(unframed), std::string::npos) << before;
  expected.replace(expected.find(unframed), unframed.size(), "200: boundary -5,-5 5,5");
  EXPECT_EQ(bridgetest::RunPythonFile(script, {"dump", written}), expected);
  qyDb = std::make_unique<QyDbDatabase>();
  ASSERT_TRUE(ReadFileIntoQyDb(written));
  SCOPED_TRACE("read again");
  ExpectClips(qyDb.get());
}

}  // namespace
