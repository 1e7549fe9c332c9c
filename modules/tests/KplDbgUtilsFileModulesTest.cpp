// Blocks read from drawing files by the global helpers go through the file modules, which link
// the CAD API library: the cases run against that library, beside the file roads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/editor/tests/SelectionTestSupport.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

class Utils : public ActiveSelectionTest {};

TEST_F(Utils, ABlockFromAFileThatCannotBeReadIsTheNullId) {
  const int before = BlockCount();
  EXPECT_TRUE(KplDbgUtils::addBlockRecord(_T("/no/such/folder/door.dxf")).isNull());
  EXPECT_EQ(BlockCount(), before);
  EXPECT_TRUE(KplDbgUtils::addBlockRecord(_T("")).isNull());
  // A block of the name is returned without reading anything.
  const QyDbObjectId door = AddBlock(_T("door"));
  EXPECT_EQ(KplDbgUtils::addBlockRecord(_T("/no/such/folder/door.dxf")), door);
}

// A private folder of drawing files, removed with everything in it.
class DrawingFolder {
 public:
  DrawingFolder() {
    char name[] = "/tmp/kvutilsXXXXXX";
    if (mkdtemp(name) != nullptr) m_path = name;
  }
  ~DrawingFolder() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  CString Write(const std::string& name, const std::string& bytes) const {
    const std::string path = m_path + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return CString(path.c_str());
  }

 private:
  std::string m_path;
};

TEST_F(Utils, ABlockIsReadThroughTheFileModules) {
  // The drawing module of the library folder reads DXF drawings.
  DrawingFolder folder;
  const CString door =
      folder.Write("door.dxf",
                   "0\nSECTION\n2\nENTITIES\n"
                   "0\nLINE\n5\n3A\n8\nLEAF\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
                   "0\nLINE\n5\n3B\n8\nLEAF\n10\n1\n20\n0\n30\n0\n11\n1\n21\n2\n31\n0\n"
                   "0\nENDSEC\n0\nEOF\n");
  const CString broken = folder.Write("broken.dwg", "not a drawing\n");
  const int before = BlockCount();
  EXPECT_TRUE(KplDbgUtils::addBlockRecord(broken).isNull());
  EXPECT_EQ(BlockCount(), before);
  const QyDbObjectId block = KplDbgUtils::addBlockRecord(door);
  ASSERT_FALSE(block.isNull());
  // Blocks of the drawing besides its model space may come with it; each insert adds as many.
  const int added = BlockCount() - before;
  EXPECT_GE(added, 1);
  EXPECT_EQ(KplDbgUtils::getSymbolTableRecordName(block), CString(_T("door")));
  QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForRead);
  QyDbBlockTableRecordIterator* walk = nullptr;
  ASSERT_EQ(record->newIterator(walk), Qycore::eOk);
  int entities = 0;
  for (; !walk->done(); walk->step()) ++entities;
  delete walk;
  EXPECT_EQ(entities, 2);
  // Under another name the same file makes a second block.
  EXPECT_NE(KplDbgUtils::addBlockRecord(door, _T("door2")), block);
  EXPECT_EQ(BlockCount(), before + 2 * added);
}

}  // namespace
