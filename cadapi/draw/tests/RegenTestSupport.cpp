/*
 * Gives each test its own database, kernel document and display, plus entities that draw a single
 * primitive each. A test adds layers, blocks and entities, calls RegenModelSpace to turn model
 * space into graph units, and then reads those units back from the display by entity id. Code that
 * looks up the document of a database reaches the fixture through one global pointer, which SetUp
 * fills and TearDown clears.
 */
#include "cadapi/draw/tests/RegenTestSupport.h"

#include <set>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/draw/tests/DrawTestStart.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/KvDatabaseDocument.h"
#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/draw/KvLineGraphProperty.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/display/KvViewBase.h"
#include "kernel/view/KvViewData.h"

QYRX_DEFINE_MEMBERS(RegenLine, QyDbEntity, nullptr)
QYRX_DEFINE_MEMBERS(RegenArc, QyDbEntity, nullptr)
QYRX_DEFINE_MEMBERS(RegenText, QyDbEntity, nullptr)

bool RegenLine::worldDraw(QyGiWorldDraw* draw) {
  assertReadEnabled();
  draw->geometry().line(start, end);
  return true;
}

bool RegenArc::worldDraw(QyGiWorldDraw* draw) {
  assertReadEnabled();
  draw->geometry().Arc(centre, radius, startAngle, endAngle);
  return true;
}

bool RegenText::worldDraw(QyGiWorldDraw* draw) {
  assertReadEnabled();
  // The 2D position is lifted to z 0 and is the left end of the baseline; position and height are
  // all that a test can vary.
  draw->geometry().text(QyGePoint3d(position.x, position.y, 0.0), QyGeVector3d::kZAxis, 0.0, height,
                        1.0, 0.0, _T("AB"), QyDb::kTextLeft, QyDb::kTextBase);
  return true;
}

// The first byte lands in the highest of the three places: bytes 255, 128, 0 give 0xFF8000. The
// first two are widened to unsigned 32 bits before the shift.
uint32_t UnitRgb(const SpaceData::stuGraphUnit* unit) {
  return (uint32_t{unit->color.bytes[0]} << 16) | (uint32_t{unit->color.bytes[1]} << 8) |
         unit->color.bytes[2];
}

namespace {
// FindDocument is static and has no fixture of its own, so it finds the running one here.
RegenTest* g_current = nullptr;
}  // namespace

// Writes currentSpace only on a match; for another database, or outside a running test, it returns
// null and leaves currentSpace as it was.
KvDocBase* RegenTest::FindDocument(QyDbDatabase* database, QyDbObjectId& currentSpace) {
  if (g_current == nullptr || database != g_current->db.get()) return nullptr;
  currentSpace = database->modelSpace();
  return g_current->doc;
}

void RegenTest::SetUp() {
  KvTestStart::Program();
  RegenLine::rxInit(_T("REGENLINE"), -2, nullptr);
  RegenArc::rxInit(_T("REGENARC"), -2, nullptr);
  RegenText::rxInit(_T("REGENTEXT"), -2, nullptr);
  db = std::make_unique<QyDbDatabase>();
  auto* view = new KvViewBase();
  view->setFramePostion(KvRect{0, 0, kWidth, kHeight});
  doc = new KvDocBase(view);
  display = doc->DispalyTable()->CreateRecord(view);
  doc->DispalyTable()->SetCurDisplayData(display);
  KvViewData* viewData = KvDisplay::ViewData(display);
  // A failure returns from SetUp at once. GoogleTest then skips the test body but still runs
  // TearDown, where resetting the empty optional does nothing.
  ASSERT_TRUE(viewData->setViewSize(kWidth, kHeight));
  bool recomputed = false;
  viewData->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(kWidth, kHeight, 0), recomputed);
  g_current = this;
  m_documentsInstalled.emplace(&m_documents);
}

void RegenTest::TearDown() {
  // The lookup is taken down first, so that FindDocument cannot hand out the document while it is
  // being deleted.
  m_documentsInstalled.reset();
  g_current = nullptr;
  delete doc;
  GraphUnitPropertyManage::ReleaseDisplay(display);
  db.reset();
}

QyDbObjectId RegenTest::AddLayer(LPCTSTR name, uint16_t colorIndex, bool frozen) {
  QyDbSymbolTable* base = nullptr;
  // EXPECT rather than ASSERT, because a fatal assertion returns void and this function returns an
  // id.
  EXPECT_EQ(db->getLayerTable(base, QyDb::kForWrite), Qycore::eOk);
  auto* table = QyDbLayerTable::cast(base);
  auto* layer = new QyDbLayerTableRecord();
  layer->setName(name);
  QyCmColor color;
  color.setColorIndex(colorIndex);
  layer->setColor(color);
  if (frozen) layer->setIsFrozen(true);
  QyDbObjectId id;
  EXPECT_EQ(table->add(id, layer), Qycore::eOk);
  layer->close();
  base->close();
  return id;
}

QyDbObjectId RegenTest::AddBlock(LPCTSTR name) {
  QyDbSymbolTable* base = nullptr;
  EXPECT_EQ(db->getBlockTable(base, QyDb::kForWrite), Qycore::eOk);
  auto* record = new QyDbBlockTableRecord();
  record->setName(name);
  QyDbObjectId id;
  EXPECT_EQ(base->add(id, record), Qycore::eOk);
  record->close();
  base->close();
  return id;
}

QyDbObjectId RegenTest::Add(QyDbEntity* entity, const QyDbObjectId& layer, uint16_t colorIndex,
                            QyDbObjectId block) {
  // Resolved here because a default argument cannot use the fixture's db member.
  if (block.isNull()) block = db->modelSpace();
  if (!layer.isNull()) entity->setLayer(layer);
  entity->setColorIndex(colorIndex);
  QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForWrite);
  EXPECT_EQ(record.openStatus(), Qycore::eOk);
  QyDbObjectId id;
  EXPECT_EQ(record->appendAcDbEntity(id, entity), Qycore::eOk);
  entity->close();
  return id;
}

bool RegenTest::RegenModelSpace() {
  QyDbObjectId space = db->modelSpace();
  return KvBulidSpaceDataOpt::Do(display, space, nullptr, false, false, 0.0);
}

// Two links are followed: resultNext runs through the units the search returned, next through the
// units of one entity. If the search meets the second of three units first, getStart goes back to
// the first and all three are returned in order. An entity without units gives an empty vector.
std::vector<SpaceData::stuGraphUnit*> RegenTest::UnitsOf(const QyDbObjectId& id) const {
  std::vector<SpaceData::stuGraphUnit*> chains;
  KvDisplay::TraitsSearchSpace(display)->GetAll(chains);
  const int64_t unitId = KvEntityDisplayDataControl::UnitId(id);
  SpaceData::stuGraphUnit* first = nullptr;
  for (SpaceData::stuGraphUnit* chain : chains)
    for (SpaceData::stuGraphUnit* u = chain; u != nullptr && first == nullptr; u = u->resultNext)
      if (u->id == unitId) first = SpaceData::getStart(u);
  std::vector<SpaceData::stuGraphUnit*> units;
  for (SpaceData::stuGraphUnit* u = first; u != nullptr; u = u->next) units.push_back(u);
  return units;
}

size_t RegenTest::EntitiesShown() const {
  std::vector<SpaceData::stuGraphUnit*> chains;
  KvDisplay::TraitsSearchSpace(display)->GetAll(chains);
  // A set, because an entity can have several units: ids 7, 7 and 9 count as two entities.
  std::set<int64_t> ids;
  for (SpaceData::stuGraphUnit* chain : chains)
    for (SpaceData::stuGraphUnit* u = chain; u != nullptr; u = u->resultNext) ids.insert(u->id);
  return ids.size();
}
