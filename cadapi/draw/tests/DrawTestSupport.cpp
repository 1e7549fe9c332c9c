/*
 * Builds and takes down the surroundings of the world-draw tests: scratch folders, stroke fonts, a
 * database and a display with its drawing objects. The scope classes change kernel-wide state, the
 * font folder and the font manager, and put it back when destroyed, so nested ones have to end in
 * reverse order. In the fixture the sink, traits and world draw are handed raw pointers to objects
 * made before them. Regen leaves units tagged with an owner id in the display's space data, and
 * Units and UnitsOf read them back from there.
 */
#include "cadapi/draw/tests/DrawTestSupport.h"

#include <stdlib.h>

#include <filesystem>
#include <vector>

#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/draw/tests/DrawTestStart.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "kernel/core/KernelData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/fonts/tests/ShxFontWriter.h"
#include "platform/server/KvPlatform.h"
#include "kernel/view/KvViewData.h"

QYRX_DEFINE_MEMBERS(DrawTestEntity, QyDbEntity, nullptr)

// The font writer's folder scope reads and sets the kernel's own font folder.
namespace ShxTest {
void SetFontFolder(const std::string& folder) { Kv::SetShxDir(folder); }
std::string FontFolder() { return Kv::GetShxFileDir(); }
}  // namespace ShxTest

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kvdrawtest-XXXXXX").string();
  // mkdtemp overwrites the XXXXXX in place, so the pattern is copied into a writable buffer that
  // ends in a zero. If it fails, the path stays empty.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) != nullptr) m_path = buffer.data();
}

ScratchFolder::~ScratchFolder() {
  // With an error_code, remove_all does not throw on a file system error; an exception leaving a
  // destructor would end the program.
  std::error_code ignored;
  if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}

TestFontsScope::TestFontsScope() : m_previousFolder(Kv::GetShxFileDir()) {
  ShxTest::Shape h;
  h.code = 'H';
  // The high digit of a stroke byte is its length, the low one its direction in sixteenths of a
  // turn: 0x40 is 4 units to the right.
  h.commands = {0x40};
  ShxTest::Shape square;
  square.code = 1;
  square.name = "SQUARE";
  // Length 2 in directions 0, 4, 8 and 12: right, up, left and down, ending where it began.
  square.commands = {0x20, 0x24, 0x28, 0x2C};
  // On failure both font ids stay 0 and the kernel keeps its own manager and folder.
  if (m_dir.Path().empty() ||
      !ShxTest::WriteFile(m_dir.Path() + "/dtext.shx",
                          ShxTest::ShapeFile(ShxTest::Description(), {h})) ||
      !ShxTest::WriteFile(m_dir.Path() + "/dshape.shx",
                          ShxTest::ShapeFile(ShxTest::Description(), {square}, '0', 0)))
    return;
  // The font folder is named below the library folder.
  const std::filesystem::path relative = std::filesystem::relative(
      std::filesystem::path(m_dir.Path()), std::filesystem::path(Kv::GetKvDrawPath()));
  // The folder changes before the new manager starts, so the two loads below look in the scratch
  // folder.
  Kv::SetShxDir(relative.string());
  m_fonts = std::make_unique<FontManagerScope>();
  KvShxFilesManage* manager = KernelData::Instance().m_shxFilesManager.get();
  text = manager->LoadShxFile("dtext.shx", false, false, nullptr);
  shapes = manager->LoadShxFile("dshape.shx", false, false, nullptr);
}

TestFontsScope::~TestFontsScope() {
  // The kernel's manager returns before its folder name does; the scratch folder, a member, is
  // deleted after this body.
  m_fonts.reset();
  Kv::SetShxDir(m_previousFolder);
}

// The saved pointer shares ownership, which keeps the replaced manager alive until the scope ends.
FontManagerScope::FontManagerScope() : m_saved(KernelData::Instance().m_shxFilesManager) {
  auto manager = std::make_shared<KvShxFilesManage>();
  manager->Init();
  KernelData::Instance().m_shxFilesManager = manager;
}

FontManagerScope::~FontManagerScope() { KernelData::Instance().m_shxFilesManager = m_saved; }

// Bytes 0, 1 and 2 are red, green and blue: 0x12, 0x34, 0x56 give 0x123456.
uint32_t RgbOfUnit(const SpaceData::stuGraphUnit* unit) {
  return (uint32_t{unit->color.bytes[0]} << 16) | (uint32_t{unit->color.bytes[1]} << 8) |
         unit->color.bytes[2];
}

void DrawTest::SetUp() {
  KvTestStart::Program();
  DrawTestEntity::rxInit(_T("DRAWTESTENTITY"), -2, nullptr);
  db = std::make_unique<QyDbDatabase>();
  handle = KvDisplay::InitDisplay(nullptr, nullptr);
  QyGeMatrix3d m = QyGeMatrix3d::scaling(1024.0);
  // The document's origin lands on 536870912 on both axes, so x = 10 becomes 10 * 1024 + 536870912
  // = 536881152.
  m(0, 3) = 536870912.0;
  m(1, 3) = 536870912.0;
  KvDisplay::ViewData(handle)->SetDToL(m);
  writer = std::make_unique<GraphUnitOptForSearchSpace>(handle);
  sink = std::make_unique<QyGiWorldGeometryImp>(writer.get());
  traits = std::make_unique<QyGiSubEntityTraitsImp>(db.get(), handle, 1.0);
  draw = std::make_unique<QyGiWorldDrawImp>(sink.get(), traits.get(), false, kQyGiStandardDisplay);
}

// Users go before what they point to: the world draw first, the writer before its display, the
// database last.
void DrawTest::TearDown() {
  draw.reset();
  traits.reset();
  sink.reset();
  writer.reset();
  KvDisplay::Release(handle);
  GraphUnitPropertyManage::ReleaseDisplay(handle);
  db.reset();
}

// The checks are EXPECT because ASSERT needs a function that returns void. With a null linetype id
// the record's linetype is left as constructed.
QyDbObjectId DrawTest::AddLayer(LPCTSTR name, uint16_t colorIndex, const QyDbObjectId& linetype) {
  QyDbSymbolTable* base = nullptr;
  EXPECT_EQ(db->getLayerTable(base, QyDb::kForWrite), Qycore::eOk);
  auto* table = QyDbLayerTable::cast(base);
  auto* layer = new QyDbLayerTableRecord();
  layer->setName(name);
  QyCmColor color;
  color.setColorIndex(colorIndex);
  layer->setColor(color);
  if (!linetype.isNull()) layer->setLinetypeObjectId(linetype);
  QyDbObjectId id;
  EXPECT_EQ(table->add(id, layer), Qycore::eOk);
  layer->close();
  base->close();
  return id;
}

QyDbObjectId DrawTest::AddLinetype(LPCTSTR name, const std::vector<double>& dashes) {
  QyDbSymbolTable* table = nullptr;
  EXPECT_EQ(db->getLinetypeTable(table, QyDb::kForWrite), Qycore::eOk);
  auto* record = new QyDbLinetypeTableRecord();
  record->setName(name);
  // The count comes first, so that each index set below lies within the record's dashes.
  record->setNumDashes(static_cast<int>(dashes.size()));
  for (size_t i = 0; i < dashes.size(); ++i)
    record->setDashLengthAt(static_cast<int>(i), dashes[i]);
  QyDbObjectId id;
  EXPECT_EQ(table->add(id, record), Qycore::eOk);
  record->close();
  table->close();
  return id;
}

QyDbObjectId DrawTest::LinetypeId(LPCTSTR name) {
  QyDbSymbolTable* table = nullptr;
  EXPECT_EQ(db->getLinetypeTable(table, QyDb::kForRead), Qycore::eOk);
  QyDbObjectId id;
  EXPECT_EQ(table->getAt(name, id), Qycore::eOk);
  table->close();
  return id;
}

QyDbObjectId DrawTest::LayerId(LPCTSTR name) {
  QyDbSymbolTable* table = nullptr;
  EXPECT_EQ(db->getLayerTable(table, QyDb::kForRead), Qycore::eOk);
  QyDbObjectId id;
  EXPECT_EQ(table->getAt(name, id), Qycore::eOk);
  table->close();
  return id;
}

// If the layer cannot be opened, the ASSERT leaves this function before the callback runs, but the
// calling test goes on.
void DrawTest::ChangeLayer(const QyDbObjectId& layer,
                           const std::function<void(QyDbLayerTableRecord*)>& f) {
  QyDbObjectPointer<QyDbLayerTableRecord> record(layer, QyDb::kForWrite);
  ASSERT_EQ(record.openStatus(), Qycore::eOk);
  f(record.object());
}

void DrawTest::Regen(QyDbEntity* entity, int64_t owner) {
  writer->ReInitOpt(owner);
  traits->setEntityTraits(entity, true);
  entity->worldDraw(draw.get());
}

std::vector<SpaceData::stuGraphUnit*> DrawTest::Units() const {
  std::vector<SpaceData::stuGraphUnit*> chains;
  KvDisplay::TraitsSearchSpace(handle)->GetAll(chains);
  std::vector<SpaceData::stuGraphUnit*> units;
  if (chains.empty()) return units;
  // The walk starts at the last entry GetAll gave and follows resultNext, the link between search
  // results, not the entity's own next.
  for (SpaceData::stuGraphUnit* u = chains.back(); u != nullptr; u = u->resultNext)
    units.push_back(u);
  return units;
}

// The search results serve only to find one unit of the owner; an owner that drew nothing gives an
// empty list.
std::vector<SpaceData::stuGraphUnit*> DrawTest::UnitsOf(int64_t owner) const {
  std::vector<SpaceData::stuGraphUnit*> mine;
  for (SpaceData::stuGraphUnit* u : Units())
    if (u->id == owner) mine.push_back(u);
  // Follow the entity chain from its first unit, so the order is the creation order.
  if (mine.empty()) return mine;
  SpaceData::stuGraphUnit* first = mine[0];
  while (first->prev != nullptr) first = first->prev;
  std::vector<SpaceData::stuGraphUnit*> ordered;
  for (SpaceData::stuGraphUnit* u = first; u != nullptr; u = u->next) ordered.push_back(u);
  return ordered;
}
