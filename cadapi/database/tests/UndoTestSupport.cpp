/*
 * Supports the undo tests with a database object whose state is easy to change and compare, plus
 * helpers that act on it through open and close. SetUp starts the program, registers the test
 * class and only then builds a recording database, whose undo controller the fixture borrows. The
 * command helpers forward to that controller, while the temporary folder variable and the echo
 * lines are process-wide state that their scopes set and clean up.
 */
#include "cadapi/database/tests/UndoTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvUndoData.h"
#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {
QyRxObject* MakeThing() { return new UndoTestThing(); }
}  // namespace

QYRX_DEFINE_MEMBERS(UndoTestThing, QyDbObject, &MakeThing)

Qycore::ErrorStatus UndoTestThing::dwgOutFields(QyDbDwgFiler* filer) const {
  // The order of these writes is the stored layout: dwgInFields reads point, count, scale and
  // label back in the same order, base class part first.
  QyDbObject::dwgOutFields(filer);
  filer->writePoint3d(m_point);
  filer->writeLong(m_count);
  filer->writeDouble(m_scale);
  filer->writeString(m_label.GetString());
  return Qycore::eOk;
}

Qycore::ErrorStatus UndoTestThing::dwgInFields(QyDbDwgFiler* filer) {
  QyDbObject::dwgInFields(filer);
  filer->readPoint3d(&m_point);
  filer->readLong(&m_count);
  filer->readDouble(&m_scale);
  const TCHAR* label = nullptr;
  filer->readString(label);
  if (label != nullptr) m_label = label;
  return Qycore::eOk;
}

std::string UndoReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool UndoWriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

UndoTempFolderScope::UndoTempFolderScope() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kvundotest-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  const char* old = std::getenv("TMPDIR");
  // Kept apart from the value so that the destructor can tell an unset TMPDIR from an empty one.
  m_hadOld = old != nullptr;
  if (old != nullptr) m_old = old;
  setenv("TMPDIR", m_path.c_str(), 1);
}

UndoTempFolderScope::~UndoTempFolderScope() {
  if (m_hadOld)
    setenv("TMPDIR", m_old.c_str(), 1);
  else
    unsetenv("TMPDIR");
  std::error_code ignored;
  if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}

UndoEchoLog::UndoEchoLog() { lines().clear(); }
UndoEchoLog::~UndoEchoLog() { lines().clear(); }
void UndoEchoLog::Echo(const TCHAR* text) { lines().push_back(CString(text)); }
std::vector<CString>& UndoEchoLog::lines() {
  static std::vector<CString> s_lines;
  return s_lines;
}

void UndoDatabaseTest::SetUp() {
  KvTestStart::Program();
  UndoTestThing::rxInit(_T("UNDOTESTTHING"), -2, nullptr);
  db = MakeDatabase(true);
  undo = db->imp()->UndoController();
  ASSERT_NE(undo, nullptr);
  ASSERT_TRUE(undo->IsRecordUndo());
}

void UndoDatabaseTest::TearDown() {
  // The undo pointer was obtained from this database's implementation object, so it must not be
  // used after the reset.
  db.reset();
  Kv::SetLimitedUndo(false);
}

std::unique_ptr<QyDbDatabase> UndoDatabaseTest::MakeDatabase(bool recording) {
  // The switch is global: it is changed for the construction alone and then put back, so a second
  // database can be made with another setting.
  const bool saved = Kv::IsEnableUndo();
  Kv::SetIsEnableUndo(recording);
  std::unique_ptr<QyDbDatabase> made;
  {
    CSetEnableRecordUndo scope;
    made = std::make_unique<QyDbDatabase>();
  }
  Kv::SetIsEnableUndo(saved);
  return made;
}

QyDbObjectId UndoDatabaseTest::AddThing(QyDbDatabase* database, double x) {
  auto* thing = new UndoTestThing();
  thing->setPoint(QyGePoint3d(x, 0, 0));
  QyDbObjectId id;
  EXPECT_EQ(database->addQyDbObject(id, thing, true), Qycore::eOk);
  thing->close();
  return id;
}

void UndoDatabaseTest::Move(const QyDbObjectId& id, double x) {
  QyDbObjectPointer<UndoTestThing> thing(id, QyDb::kForWrite);
  // On failure ASSERT_EQ returns from this helper alone; the calling test goes on with the thing
  // unmoved.
  ASSERT_EQ(thing.openStatus(), Qycore::eOk);
  thing->setPoint(QyGePoint3d(x, 0, 0));
}

double UndoDatabaseTest::XOf(const QyDbObjectId& id) {
  QyDbObjectPointer<UndoTestThing> thing(id, QyDb::kForRead, true);
  // NaN equals nothing, itself included, so a comparison with an expected x fails when the thing
  // cannot be opened.
  if (thing.openStatus() != Qycore::eOk) return std::numeric_limits<double>::quiet_NaN();
  return thing->point().x;
}

bool UndoDatabaseTest::IsErased(const QyDbObjectId& id) { return id.isErased(); }

size_t UndoDatabaseTest::UnitCount() const { return undo->UndoData()->units().size(); }

void UndoDatabaseTest::Command(LPCTSTR name, uint32_t flags) {
#ifdef KV_SERVER_FAMILY
  undo->InCmdFlag(KvStringA(name), flags);
#else
  undo->InCmdFlag(name, flags);
#endif
}

void UndoDatabaseTest::Undo() {
#ifdef KV_SERVER_FAMILY
  undo->UndoCmd();
#else
  undo->UndoCmd(false);
#endif
}
