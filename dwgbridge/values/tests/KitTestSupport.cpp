/*
 * Supplies the fixtures and helpers that the bridge's tests run on. The python helpers all go
 * through one pipe runner that turns a failed run into empty text. FontManagerScope swaps the
 * kernel's global font folder and manager for its own and puts the former ones back when it ends.
 * BoxDrawnBy sets up a display, lets an entity draw into it and measures the graph units found
 * there. DatabasesTest starts the CAD API before it creates the two databases.
 */
#include "dwgbridge/values/tests/KitTestSupport.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "dwgbridge/sdk/OdStreamBuf.h"
#include "kernel/core/KernelData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/space/SpaceData.h"
#include "kernel/view/KvViewData.h"
#include "platform/server/KvPlatform.h"

namespace bridgetest {

OdDbHostAppServices& Services() {
  // Built at the first call and shared by all later callers for the rest of the run.
  static ExHostAppServices services;
  return services;
}

OdDbDatabasePtr ReadDxf(const std::string& text) {
  OdDbDatabasePtr db = Services().createDatabase(false);
  db->readDxf(text.data(), text.size());
  return db;
}

namespace {
std::string Run(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string out;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  // A non-zero exit status discards whatever was printed, so a script that dies halfway gives
  // empty text and not half a result.
  return pclose(pipe) == 0 ? out : std::string();
}
}  // namespace

std::string RunPython(const std::string& script) {
  // The shell takes the script between single quotes, so the script must contain none itself;
  // python strings in it use double quotes.
  return Run("/usr/bin/python3 -c '" + script + "' 2>/dev/null");
}

std::string RunPythonFile(const std::string& path, const std::vector<std::string>& args) {
  std::string command = "/usr/bin/python3 '" + path + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  return Run(command + " 2>/dev/null");
}

bool HaveEzdxf() {
  // Python is started once and the answer kept. A failed import exits with an error, which gives
  // empty text and so no '1'.
  static const bool have = RunPython("import ezdxf; print(1)").find('1') != std::string::npos;
  return have;
}

std::string MakeAndDump(const std::string& script, const std::string& path) {
  RunPythonFile(script, {"make", path});
  return RunPythonFile(script, {"dump", path});
}

std::vector<QyDbObjectId> ModelSpaceEntities(QyDbDatabase* db) {
  std::vector<QyDbObjectId> ids;
  QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForRead);
  // A model space that cannot be opened gives the same empty list as one without entities.
  if (space.openStatus() != Qycore::eOk) return ids;
  QyDbBlockTableRecordIterator* walker = nullptr;
  space->newIterator(walker);
  // The iterator comes back through a raw pointer that the caller has to delete; the unique_ptr
  // does that and also covers a null one in the loop test.
  std::unique_ptr<QyDbBlockTableRecordIterator> it(walker);
  for (; it != nullptr && !it->done(); it->step()) {
    QyDbObjectId id;
    it->getEntityId(id);
    ids.push_back(id);
  }
  return ids;
}

FontManagerScope::FontManagerScope() {
  KernelData& kernel = KernelData::Instance();
  // The former folder and manager are kept before either is replaced, since the destructor
  // restores both from these members.
  m_previousDir = kernel.m_shxDir;
  m_previousManager = kernel.m_shxFilesManager;
  std::string pattern = (std::filesystem::temp_directory_path() / "kvbridgefont-XXXXXX").string();
  // mkdtemp writes the folder's final name over the X characters, so it needs a writable buffer
  // that ends in a null character.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) != nullptr) m_folder = buffer.data();
  const std::filesystem::path relative = std::filesystem::relative(
      std::filesystem::path(m_folder), std::filesystem::path(Kv::GetKvDrawPath()));
  // The folder is handed over relative to the kernel's draw path. It is set before the new manager
  // is initialised.
  Kv::SetShxDir(relative.string());
  kernel.m_shxFilesManager = std::make_shared<KvShxFilesManage>();
  kernel.m_shxFilesManager->Init();
}

FontManagerScope::FontManagerScope(const std::string& fileName,
                                   const std::vector<ShxTest::Shape>& shapes)
    : FontManagerScope() {
  // The delegated constructor has already swapped the manager here, so an early return leaves a
  // working empty scope with m_loaded still false, and the destructor restores the kernel as
  // usual.
  if (m_folder.empty()) return;
  const std::string path = (std::filesystem::path(m_folder) / fileName).string();
  if (!ShxTest::WriteFile(path, ShxTest::ShapeFile(ShxTest::Description(), shapes))) return;
  m_loaded = KernelData::Instance().m_shxFilesManager->LoadShxFile(fileName.c_str(), false, false,
                                                                   nullptr) != 0;
}

FontManagerScope::~FontManagerScope() {
  KernelData& kernel = KernelData::Instance();
  kernel.m_shxFilesManager = m_previousManager;
  Kv::SetShxDir(m_previousDir);
  // With an error_code, remove_all reports a failed deletion there and does not throw it out of
  // the destructor.
  std::error_code ignored;
  if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
}

DrawnBox BoxDrawnBy(QyDbEntity* entity, QyDbDatabase* database, bool entityTraits) {
  constexpr double kCentre = 536870912.0;  // 2^29
  void* handle = KvDisplay::InitDisplay(nullptr, nullptr);
  QyGeMatrix3d toLogic = QyGeMatrix3d::scaling(1024.0);
  // Logic = drawing * 1024 + 2^29 in x and y: a drawing x of 2.5 becomes 536873472, and (536873472
  // - 536870912) / 1024 gives 2.5 again below.
  toLogic(0, 3) = toLogic(1, 3) = kCentre;
  KvDisplay::ViewData(handle)->SetDToL(toLogic);
  DrawnBox box;
  {
    // This inner block ends the writer, sink, traits and draw objects before the display they work
    // on is released.
    GraphUnitOptForSearchSpace writer(handle);
    QyGiWorldGeometryImp sink(&writer);
    QyGiSubEntityTraitsImp traits(database, handle, 1.0);
    QyGiWorldDrawImp draw(&sink, &traits, false, kQyGiStandardDisplay);
    writer.ReInitOpt(1);
    if (entityTraits) traits.setEntityTraits(entity, false);
    box.answered = entity->worldDraw(&draw);
    std::vector<SpaceData::stuGraphUnit*> chains;
    KvDisplay::TraitsSearchSpace(handle)->GetAll(chains);
    // Follows the last chain returned, through resultNext. If nothing was drawn the loop does not
    // run, units stays 0 and the box stays inverted, with left at 1e300 and right at -1e300.
    for (SpaceData::stuGraphUnit* u = chains.empty() ? nullptr : chains.back(); u != nullptr;
         u = u->resultNext) {
      ++box.units;
      box.left = std::min(box.left, (u->x1 - kCentre) / 1024.0);
      box.right = std::max(box.right, (u->x2 - kCentre) / 1024.0);
      box.bottom = std::min(box.bottom, (u->y1 - kCentre) / 1024.0);
      box.top = std::max(box.top, (u->y2 - kCentre) / 1024.0);
    }
  }
  KvDisplay::Release(handle);
  GraphUnitPropertyManage::ReleaseDisplay(handle);
  return box;
}

void DatabasesTest::SetUp() {
  // Runs before every test, ahead of the first QyDb database, which needs the CAD API started.
  Kv::InitArx(0, nullptr);
  qyDb = std::make_unique<QyDbDatabase>();
  odDb = Services().createDatabase(true);
}

void DatabasesTest::TearDown() {
  odDb.reset();
  qyDb.reset();
}

}  // namespace bridgetest
