// The symbol table members only the desktop family declares: lookups and names in 16-bit
// characters, and removal of a name from the index.
#include <string>

#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/database/tests/DatabaseTestSupport.h"

namespace {

using SymbolTable = DatabaseTest;

TEST_F(SymbolTable, SixteenBitNamesFindTheSameKeys) {
  const QyDbObjectId id = AddBlock(_T("Bl\u00f6ck\U0001F600"));
  const unsigned short lower[] = {'b', 'l', 0xF6, 'c', 'k', 0xD83D, 0xDE00, 0};
  EXPECT_TRUE(table->_has(lower));
  QyDbObjectId found;
  ASSERT_EQ(table->_getAt(lower, found), Qycore::eOk);
  EXPECT_EQ(found, id);
  QyDbObjectPointer<QyDbBlockTableRecord> record(id, QyDb::kForWrite);
  const unsigned short* name = nullptr;
  record->_getName(name);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(name)),
            std::u16string(u"Bl\u00f6ck\U0001F600"));
  const unsigned short renamed[] = {'N', 'e', 'w', 0};
  EXPECT_EQ(record->_setName(renamed), Qycore::eOk);
  EXPECT_TRUE(table->has(_T("NEW")));
}

TEST_F(SymbolTable, RemovingDropsOnlyTheName) {
  const QyDbObjectId a = AddBlock(_T("A"));
  AddBlock(_T("B"));
  EXPECT_TRUE(table->remove(a));
  EXPECT_TRUE(table->remove(_T("b")));
  EXPECT_TRUE(table->remove(_T("never there")));
  EXPECT_EQ(table->getSize(), 0);
  EXPECT_FALSE(a.isErased());
  EXPECT_EQ(NameOf(a), CString(_T("A")));
}

}  // namespace
