// The text styles of the working database by name, through a started control.
#include <gtest/gtest.h>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "plugins/cadtools/CadToolsConvert.h"

namespace {

class CadToolsTextStyles : public ControlTest {
 protected:
  // Adds a text style and returns its id, which stays null when the table can't be opened. An
  // erased style is first added and then erased, so it has been a real record of the table and not
  // merely a name never used.
  QyDbObjectId AddStyle(QyDbDatabase* database, const TCHAR* name, bool erase) {
    QyDbSymbolTable* table = nullptr;
    QyDbObjectId id;
    EXPECT_EQ(database->getTextStyleTable(table, QyDb::kForWrite), Qycore::eOk);
    if (table == nullptr) return id;
    auto* record = new QyDbTextStyleTableRecord();
    record->setName(name);
    EXPECT_EQ(table->add(id, record), Qycore::eOk);
    if (erase) record->erase(true);
    record->close();
    table->close();
    return id;
  }
};

TEST_F(CadToolsTextStyles, NamesEveryLiveStyleOfTheWorkingDatabaseOnce) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  // GetTextStyleMap takes no argument, so the control has to be made current before the call.
  KvDraw::SetCurOcxHandle(control);
  QyDbDatabase* database = KvDraw::GetDatabase(control);
  ASSERT_NE(database, nullptr);
  const QyDbObjectId alpha = AddStyle(database, _T("Alpha"), false);
  (void)AddStyle(database, _T("Gone"), true);
  const QyDbObjectId chinese = AddStyle(database, _T("仿宋"), false);
  const std::map<CString, QyDbObjectId> styles = cadtools::GetTextStyleMap();
  // Asserted first because std::map::at throws on a missing key.
  ASSERT_EQ(styles.count(_T("Alpha")), 1u);
  EXPECT_EQ(styles.at(_T("Alpha")), alpha);
  EXPECT_EQ(styles.at(_T("仿宋")), chinese);
  EXPECT_EQ(styles.count(_T("Gone")), 0u);
  // The test never adds this style; it comes with the control's own database.
  EXPECT_EQ(styles.count(_T("Standard")), 1u);
}

}  // namespace
