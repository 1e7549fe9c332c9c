// The current paper layout written to a drawing of its own (the paper entities at their paper
// places, none of the model's) and a frame drawing inserted as a block above the middle of the
// space, its definition read once per name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/global/KvCurrentSpace.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "plugins/sampleapp/tests/SampleAppDrawingTest.h"
#include "plugins/sampleapp/SampleAppRegistration.h"
#include "platform/testing/PythonCheck.h"

namespace {

// argv: the drawing, then two frame drawings (a square, a circle).
constexpr const char* kDrawingScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
d.modelspace().add_line((1000, 1000), (2000, 1000))
paper = d.layouts.get('Layout1')
paper.add_circle((50, 60), 5)
paper.add_line((10, 10), (20, 10))
d.saveas(sys.argv[1])
f = ezdxf.new('R2010')
f.modelspace().add_lwpolyline([(0, 0), (100, 0), (100, 50), (0, 50)], close=True)
f.saveas(sys.argv[2])
g = ezdxf.new('R2010')
g.modelspace().add_circle((0, 0), 3)
g.saveas(sys.argv[3])
)PY";

// Prints a line for each model space entity: its type and, for a circle or a line, the centre or
// start point. %g drops trailing zeros and the point has three coordinates, so a circle at (50,
// 60) reads "CIRCLE 50 60 0".
constexpr const char* kListScript = R"PY(
import sys, ezdxf
for e in ezdxf.readfile(sys.argv[1]).modelspace():
    t = e.dxftype()
    p = e.dxf.center if t == 'CIRCLE' else e.dxf.start if t == 'LINE' else None
    print(t, ' '.join('%g' % v for v in p) if p is not None else '')
)PY";

// Holds a drawing with one line in the model and a circle and a line on Layout1, beside two frame
// drawings whose single entities differ in type, so that a block's contents tell which file it was
// read from.
class LayoutExport : public SampleAppDrawingTest {
 protected:
  void SetUp() override {
    SampleAppDrawingTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    square = folder->File("square.dxf");
    circle = folder->File("circle.dxf");
    // The two paths become argv[2] and argv[3] of the script, so their order here must match the
    // order in which it saves the square and the circle.
    OpenDrawing("drawing", kDrawingScript, square + " " + circle);
  }
  // Passes no output buffer: the returned bool is the whole answer, and the tests look at the file
  // for the rest.
  bool Export(const std::string& path) {
    KvResbuf input;
    input.AddString(CString(path.c_str()));
    return Kv::CallCustomFunction(_T("sampleapp_ExportLayoutToDWG"), &input, nullptr);
  }
  // The block name goes in first, then the path of the frame drawing.
  bool Insert(const TCHAR* name, const std::string& path) {
    KvResbuf input;
    input.AddString(name);
    input.AddString(CString(path.c_str()));
    return Kv::CallCustomFunction(_T("sampleapp_InsertTk"), &input, nullptr);
  }
  std::string square, circle;
};

TEST_F(LayoutExport, ThePaperLayoutsEntitiesGoToTheirOwnDrawing) {
  const std::string model = folder->File("model.dxf");
  // Tried before any layout is chosen, while the model is still current; the refusal must leave no
  // file behind.
  EXPECT_FALSE(Export(model)) << "the model layout is no paper layout";
  EXPECT_FALSE(std::filesystem::exists(model));

  QyDbLayoutManager* layouts = Kv::qydbHostApplicationServices()->layoutManager();
  // The function is given a path and no layout name, so the layout to export is chosen by making
  // it current.
  ASSERT_EQ(layouts->setCurrentLayout(_T("Layout1")), Qycore::eOk);
  const std::string target = folder->File("paper.dxf");
  ASSERT_TRUE(Export(target));
  const std::string script = folder->Write("list.py", kListScript);
  // The file is read back by ezdxf rather than by the program's own reader, so an error shared by
  // its reader and writer cannot hide.
  const std::string listing = kvtest::CommandOutput("/usr/bin/python3 " + script + " " + target);
  EXPECT_NE(listing.find("CIRCLE 50 60 0\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("LINE 10 10 0\n"), std::string::npos) << listing;
  // 1000 occurs in the coordinates of the model's line and in none of the paper's, so finding it
  // would mean that model entities were copied.
  EXPECT_EQ(listing.find("1000"), std::string::npos) << "nothing of the model: " << listing;

  const std::string dwg = folder->File("paper.dwg");
  EXPECT_FALSE(Export(dwg)) << "DWG is not written";
  EXPECT_FALSE(std::filesystem::exists(dwg));
}

TEST_F(LayoutExport, TheFrameGoesAboveTheMiddleAndItsBlockIsReadOncePerName) {
  ASSERT_TRUE(Insert(_T("TK"), square));
  // The same name with another file: the call succeeds, but the circle must not replace the square
  // already defined as TK.
  ASSERT_TRUE(Insert(_T("TK"), circle)) << "the block of the name is taken as it is";
  EXPECT_FALSE(Insert(_T("MISSING"), folder->File("none.dxf")));
  EXPECT_FALSE(Insert(_T(""), square));

  // No layout has been switched in this test, so the current space is the one that holds the line
  // from x = 1000 to 2000.
  QyDbObjectPointer<QyDbBlockTableRecord> space(Kv::CurrentSpaceId(database), QyDb::kForRead);
  ASSERT_EQ(space.openStatus(), Qycore::eOk);
  QyDbBlockTableRecordIterator* iterator = nullptr;
  ASSERT_EQ(space->newIterator(iterator, true, true), Qycore::eOk);
  int references = 0;
  for (; !iterator->done(); iterator->step(true, true)) {
    QyDbObjectId id;
    iterator->getEntityId(id);
    QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
    // The space holds the line as well; it does not open as a block reference and is passed over.
    if (reference.openStatus() != Qycore::eOk) continue;
    // The middle is (1000 + 2000) / 2 = 1500 for both frames. The height is left unchecked, as it
    // differs between them.
    ++references;
    // The middle of the space's line, 10 above: the first frame raises the second's bounds.
    EXPECT_EQ(reference->position().x, 1500);
    QyDbObjectPointer<QyDbBlockTableRecord> block(reference->blockTableRecord(), QyDb::kForRead);
    ASSERT_EQ(block.openStatus(), Qycore::eOk);
    QyDbBlockTableRecordIterator* inside = nullptr;
    ASSERT_EQ(block->newIterator(inside, true, true), Qycore::eOk);
    QyDbObjectId first;
    inside->getEntityId(first);
    // The caller owns an iterator made by newIterator. One step is enough here, because each frame
    // drawing holds a single entity.
    delete inside;
    QyDbObjectPointer<QyDbEntity> entity(first, QyDb::kForRead);
    ASSERT_EQ(entity.openStatus(), Qycore::eOk);
    // A polyline comes from the square's file; a circle here would mean that the second insert had
    // read its own file.
    EXPECT_NE(QyDbPolyline::cast(entity.object()), nullptr) << "the square's block both times";
  }
  delete iterator;
  EXPECT_EQ(references, 2);
}

}  // namespace
