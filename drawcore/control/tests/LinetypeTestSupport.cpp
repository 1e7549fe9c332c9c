/*
 * Prepares a control with its drawing for each linetype test and gives access to the drawing's
 * linetype records. Reference data comes from a Python script that writes a linetype file and
 * prints the same dashes, so the loader can be compared with values it did not compute. The lookup
 * helpers open records for reading and close them again before returning, which leaves the records
 * free for the code under test.
 */
#include "drawcore/control/tests/LinetypeTestSupport.h"

#include <sstream>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/ui/KvLinetypeDialogTemplates.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace {

// Writes the file and prints, per linetype, its name, its dash count and its dashes.
constexpr const char* kStandardScript = R"PY(
import sys
from ezdxf.tools import standards
with open(sys.argv[1], 'w') as f:
    for name, description, pattern in standards.linetypes():
        dashes = pattern[1:]
        if not dashes:
            continue
        f.write('*%s,%s\n' % (name, description))
        f.write('A,%s\n' % ','.join(repr(float(d)) for d in dashes))
        print(name, len(dashes), ' '.join(repr(float(d)) for d in dashes))
)PY";

}  // namespace

void LinetypeTest::SetUp() {
  ControlTest::SetUp();
  // The dialogs are created from these templates, so they are registered before a test can open
  // one.
  KvLinetypeDialogTemplates::Register();
  control = Make();
  ASSERT_NE(control, nullptr);
  database = KvDraw::GetDatabase(control);
  ASSERT_NE(database, nullptr);
}

void LinetypeTest::WriteStandardFile() {
  // The skip returns from this function alone; a caller has to check for it before using the file
  // or the map.
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is missing";
  const std::string path = folder->File("standard.lin");
  const std::string script = folder->Write("standard.py", kStandardScript);
  std::istringstream lines(kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path));
  std::string name;
  size_t count = 0;
  // A line such as "NAME 2 1.0 -1.0" gives the name, then the count, which says how many numbers
  // belong to it before the next name.
  while (lines >> name >> count) {
    std::vector<double> dashes(count);
    for (double& d : dashes) lines >> d;
    standard[name] = dashes;
  }
  // A script that failed prints little or nothing, which is caught here.
  ASSERT_GE(standard.size(), 10u);
  standardFile = CString(path.c_str());
}

CString LinetypeTest::WriteLin(const std::string& name, const std::string& text) {
  return CString(folder->Write(name, text).c_str());
}

std::vector<double> LinetypeTest::Dashes(const QyDbObjectId& id) {
  std::vector<double> dashes;
  QyDbObjectPointer<QyDbLinetypeTableRecord> record(id, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return dashes;
  for (int i = 0; i < record->numDashes(); ++i) dashes.push_back(record->dashLengthAt(i));
  return dashes;
}

QyDbObjectId LinetypeTest::Find(QyDbDatabase* database, const CString& name) {
  QyDbObjectId id;
  QyDbSymbolTable* table = nullptr;
  if (database == nullptr || database->getLinetypeTable(table, QyDb::kForRead) != Qycore::eOk)
    return id;
  // Whatever a failed lookup left in the id is replaced by null.
  if (table->getAt(name, id) != Qycore::eOk) id = QyDbObjectId();
  table->close();
  return id;
}

void LinetypeTest::KeepOnlyBasicLinetypes() {
  QyDbSymbolTable* symbols = nullptr;
  ASSERT_EQ(database->getLinetypeTable(symbols, QyDb::kForRead), Qycore::eOk);
  // Ids are collected first and erased after the walk, when the iterator and table are closed.
  std::vector<QyDbObjectId> patterned;
  QyDbLinetypeTableIterator* it = nullptr;
  ASSERT_EQ(QyDbLinetypeTable::cast(symbols)->newIterator(it), Qycore::eOk);
  for (; !it->done(); it->step()) {
    QyDbLinetypeTableRecord* record = nullptr;
    if (it->getRecord(record) != Qycore::eOk) continue;
    CString name;
    record->getNameEx(name);
    if (name.CompareNoCase(_T("ByLayer")) != 0 && name.CompareNoCase(_T("ByBlock")) != 0 &&
        name.CompareNoCase(_T("Continuous")) != 0)
      patterned.push_back(record->objectId());
    // A record still open for reading could not be opened for writing below.
    record->close();
  }
  delete it;
  symbols->close();
  for (const QyDbObjectId& id : patterned) {
    QyDbObjectPointer<QyDbLinetypeTableRecord> record(id, QyDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    ASSERT_EQ(record->erase(), Qycore::eOk);
  }
}
