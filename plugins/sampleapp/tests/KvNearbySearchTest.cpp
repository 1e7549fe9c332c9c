// The entities near a point, nearest first: texts by the middle of their extents and block
// references by their insertion point, each within the radius, other entities as if on the
// point; equal distances in selection order; the point in world coordinates whatever the user
// coordinate system.
#include <string>
#include <vector>

#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "plugins/sampleapp/KvNearbySearch.h"
#include "plugins/sampleapp/tests/KvRegionFixture.h"

namespace {

using regiontest::RegionTest;

// The point lies off the origin, where the probe texts are placed and where a mistaken coordinate
// system could go unnoticed.
const QyGePoint3d kAt(100, 100, 0);

// The helpers add an entity to the current space, close it and hand back its id, so the tests
// never hold one open while Near searches.
class NearbySearch : public RegionTest {
 protected:
  // A text whose extents' middle lies on the point: a first one shows where the middle lies
  // from the insertion point, the second is placed by it.
  QyDbObjectId TextCentredOn(const QyGePoint3d& middle, const wchar_t* string = L"WWWW") {
    // The probe must have the same string as the final text, because the extents depend on it. If
    // its middle lay at (2,0.5), a text wanted round (100,100) would be placed at (98,99.5).
    const QyDbObjectId probe = AddText(QyGePoint3d(0, 0, 0), string);
    const QyGePoint3d offset = Middle(probe);
    // The probe goes at once, or it would stay in the drawing as a second text. The temporary
    // pointer closes it at the end of the statement.
    QyDbObjectPointer<QyDbEntity>(probe, QyDb::kForWrite)->erase(true);
    return AddText(QyGePoint3d(middle.x - offset.x, middle.y - offset.y, 0), string);
  }
  QyDbObjectId AddText(const QyGePoint3d& at, const wchar_t* string) {
    auto* text = new QyDbText();
    text->setTextString(string);
    text->setHeight(1.0);
    text->setPosition(at);
    text->setAlignmentPoint(at);
    EXPECT_EQ(KplDbgUtils::addToCurrentSpace(text, database), Qycore::eOk);
    const QyDbObjectId id = text->objectId();
    text->close();
    return id;
  }
  QyDbObjectId Reference(const QyGePoint3d& at) {
    // The drawing must already hold a block named Tag; it is looked up here, not created.
    QyDbSymbolTableRecordPointer<QyDbBlockTableRecord> block(L"Tag", database, QyDb::kForRead);
    EXPECT_EQ(block.openStatus(), Qycore::eOk);
    auto* reference = new QyDbBlockReference();
    reference->setBlockTableRecord(block->objectId());
    reference->setPosition(at);
    EXPECT_EQ(KplDbgUtils::addToCurrentSpace(reference, database), Qycore::eOk);
    const QyDbObjectId id = reference->objectId();
    reference->close();
    return id;
  }
  QyDbObjectId Line(const QyGePoint3d& from, const QyGePoint3d& to) {
    auto* line = new QyDbLine(from, to);
    EXPECT_EQ(KplDbgUtils::addToCurrentSpace(line, database), Qycore::eOk);
    const QyDbObjectId id = line->objectId();
    line->close();
    return id;
  }
  // Every call also checks that the returned flag agrees with the list, so tests that look only at
  // the ids still cover the flag.
  static std::vector<QyDbObjectId> Near(const QyGePoint3d& point, const resbuf* filter,
                                        double radius, bool* found = nullptr) {
    QyArray<QyDbObjectId> ids;
    ids.append(QyDbObjectId());  // emptied first
    const bool any = sampleapp::FindEntitiesNearPoint(point, filter, radius, ids);
    if (found != nullptr) *found = any;
    EXPECT_EQ(any, !ids.isEmpty());
    return std::vector<QyDbObjectId>(ids.begin(), ids.end());
  }
  // The caller owns the list and releases it with qyutRelRb; the final 0 ends the arguments.
  static resbuf* Only(const wchar_t* type) { return Kv::qyutBuildList(KvRb::kString2, type, 0); }
};

TEST_F(NearbySearch, ATextCountsByTheMiddleOfItsExtentsWithinTheRadius) {
  // The radius is 4, and the limit itself counts: 4.0 is found and 4.1 is not.
  const struct {
    double distance;
    bool found;
  } cases[] = {{0.0, true}, {3.9, true}, {4.0, true}, {4.1, false}};
  resbuf* filter = Only(L"TEXT");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    const QyDbObjectId text = TextCentredOn(kAt + QyGeVector3d(c.distance, 0, 0));
    // The 4.1 text's box reaches into the square: the window selects it, the distance drops it.
    QyDbObjectPointer<QyDbEntity> entity(text, QyDb::kForRead);
    QyDbExtents box;
    ASSERT_EQ(entity->getGeomExtents(box), Qycore::eOk);
    EXPECT_LT(box.minPoint().x, kAt.x + 4.0);
    // Closed before the erase below opens the same text for writing.
    entity->close();
    bool found = false;
    const std::vector<QyDbObjectId> ids = Near(kAt, filter, 4.0, &found);
    EXPECT_EQ(found, c.found);
    if (c.found) {
      EXPECT_EQ(ids, std::vector<QyDbObjectId>{text});
    }
    // Without this the text of one case would still be found in the next, and the comparison with
    // a single id would fail.
    QyDbObjectPointer<QyDbEntity>(text, QyDb::kForWrite)->erase(true);
  }
  Kv::qyutRelRb(filter);
}

TEST_F(NearbySearch, NearestComesFirstAndEqualDistancesKeepSelectionOrder) {
  // The farthest is made first and the nearest last, so the order of creation cannot pass for the
  // order by distance.
  const QyDbObjectId far = Reference(kAt + QyGeVector3d(3, 0, 0));
  const QyDbObjectId left = Reference(kAt + QyGeVector3d(-2, 0, 0));
  const QyDbObjectId up = Reference(kAt + QyGeVector3d(0, 2, 0));
  const QyDbObjectId nearest = Reference(kAt + QyGeVector3d(0.5, 0, 0));
  resbuf* filter = Only(L"INSERT");
  // The order the crossing selection gives the two at distance 2.
  KplDbgSelSet selection;
  // The square reaches 4 each way, from (96,96) to (104,104), to match the radius searched below.
  // The order of the two equal ones is read from the selection, not assumed.
  selection.crossingSelect(kAt - QyGeVector3d(4, 4, 0), kAt + QyGeVector3d(4, 4, 0), filter);
  QyArray<QyDbObjectId> selected;
  selection.asArray(selected);
  std::vector<QyDbObjectId> equal;
  for (const QyDbObjectId& id : selected)
    if (id == left || id == up) equal.push_back(id);
  // Both must be there, since equal[0] and equal[1] are used next.
  ASSERT_EQ(equal.size(), 2u);
  EXPECT_EQ(Near(kAt, filter, 4.0), (std::vector<QyDbObjectId>{nearest, equal[0], equal[1], far}));
  Kv::qyutRelRb(filter);
}

TEST_F(NearbySearch, OtherEntitiesCountAsLyingOnThePointAheadOfTextsAndReferences) {
  const QyDbObjectId text = TextCentredOn(kAt + QyGeVector3d(1, 0, 0));
  const QyDbObjectId reference = Reference(kAt + QyGeVector3d(0, 2, 0));
  // The line passes 3 to the right of the point, farther than the text at 1 and the reference at
  // 2, yet it comes first because it counts as distance 0.
  const QyDbObjectId line = Line(kAt + QyGeVector3d(3, -10, 0), kAt + QyGeVector3d(3, 10, 0));
  EXPECT_EQ(Near(kAt, nullptr, 4.0), (std::vector<QyDbObjectId>{line, text, reference}));
  // Starts as true, so the false checked below must come from the search.
  bool found = true;
  EXPECT_TRUE(Near(kAt + QyGeVector3d(1000, 0, 0), nullptr, 4.0, &found).empty());
  EXPECT_FALSE(found);
}

TEST_F(NearbySearch, ThePointIsInWorldCoordinatesWhateverTheUserCoordinateSystem) {
  const QyDbObjectId reference = Reference(kAt);
  // If the point were read in this system, (100,100) would mean (150,70) in the world and miss the
  // reference, while (50,130) would mean (100,100) and hit it. The two searches below expect the
  // opposite.
  KvDraw::SetUcsMatrix(control, QyGeMatrix3d::translation(QyGeVector3d(50, -30, 0)));
  resbuf* filter = Only(L"INSERT");
  EXPECT_EQ(Near(kAt, filter, 1.0), std::vector<QyDbObjectId>{reference});
  EXPECT_TRUE(Near(kAt - QyGeVector3d(50, -30, 0), filter, 1.0).empty());
  Kv::qyutRelRb(filter);
  // Puts the default matrix back on the control once the searches are done.
  KvDraw::SetUcsMatrix(control, QyGeMatrix3d());
}

}  // namespace
