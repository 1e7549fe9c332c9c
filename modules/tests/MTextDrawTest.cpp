// Multi-line texts read through the DWG module and drawn into a kernel display, against where
// ezdxf's layout puts them (web/host/tests/mtext_check.py writes the drawings and prints
// ezdxf's strokes): static and dynamic columns, a column break, a paragraph that wraps at its
// spaces, a text with a red background mask and one with a framed mask in the drawing's
// background. The test font gives every glyph a stroke of 0.8 text heights and a gap of 0.2,
// so each glyph's graph unit starts where its stroke starts and ends where it ends; the mask
// is the one unit taller than a glyph that is no side of a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/draw/KvLineGraphProperty.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/MTextFormat.h"
#include "cadapi/text/QyDbMText.h"
#include "dwgbridge/values/tests/KitTestSupport.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/core/KernelData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvTempMemoryBuffer.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/fonts/tests/ShxFontWriter.h"
#include "kernel/space/SpaceData.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/server/KvPlatform.h"

namespace {

// Every printable character as a glyph of known width.
std::vector<ShxTest::Shape> CheckGlyphs() {
  std::vector<ShxTest::Shape> glyphs;
  for (uint16_t c = 33; c < 127; ++c) {
    ShxTest::Shape glyph;
    glyph.code = c;
    glyph.commands = {0x80, 0x02, 0x20};
    glyphs.push_back(glyph);
  }
  return glyphs;
}

struct Box {
  double left, bottom, right, top;
};

// What ezdxf puts where for one drawing.
struct Expected {
  std::string path;
  std::vector<Box> strokes;  // bottom == top: the base line
  std::vector<Box> lines;    // the frame's sides
  std::vector<Box> masks;
};

std::map<std::string, Expected> ReadExpectations(const std::string& output) {
  std::map<std::string, Expected> found;
  std::istringstream lines(output);
  std::string word, current;
  while (lines >> word) {
    if (word == "drawing") {
      lines >> current;
      lines >> found[current].path;
      continue;
    }
    Box b{};
    lines >> b.left >> b.bottom >> b.right >> b.top;
    (word == "mask"   ? found[current].masks
     : word == "line" ? found[current].lines
                      : found[current].strokes)
        .push_back(b);
  }
  return found;
}

// The boxes, in world units, of the graph units the entity draws into a display whose
// document-to-logic map scales by 1024 about the centre of the logic square.
std::vector<Box> DrawnUnits(QyDbEntity* entity, QyDbDatabase* database) {
  constexpr double kCentre = 536870912.0;
  void* handle = KvDisplay::InitDisplay(nullptr, nullptr);
  QyGeMatrix3d toLogic = QyGeMatrix3d::scaling(1024.0);
  toLogic(0, 3) = toLogic(1, 3) = kCentre;
  KvDisplay::ViewData(handle)->SetDToL(toLogic);
  std::vector<Box> boxes;
  {
    GraphUnitOptForSearchSpace writer(handle);
    QyGiWorldGeometryImp sink(&writer);
    QyGiSubEntityTraitsImp traits(database, handle, 1.0);
    QyGiWorldDrawImp draw(&sink, &traits, false, kQyGiStandardDisplay);
    writer.ReInitOpt(1);
    EXPECT_TRUE(entity->worldDraw(&draw));
    std::vector<SpaceData::stuGraphUnit*> chains;
    KvDisplay::TraitsSearchSpace(handle)->GetAll(chains);
    for (SpaceData::stuGraphUnit* u = chains.empty() ? nullptr : chains.back(); u != nullptr;
         u = u->resultNext)
      boxes.push_back({(u->x1 - kCentre) / 1024.0, (u->y1 - kCentre) / 1024.0,
                       (u->x2 - kCentre) / 1024.0, (u->y2 - kCentre) / 1024.0});
  }
  KvDisplay::Release(handle);
  GraphUnitPropertyManage::ReleaseDisplay(handle);
  return boxes;
}

bool Near(double a, double b) { return std::fabs(a - b) < 0.01; }

class MTextDraw : public ::testing::Test {
 protected:
  void SetUp() override { Kv::InitArx(0, nullptr); }
};

TEST_F(MTextDraw, ColumnsWrapsAndMasksLieWhereEzdxfPutsThem) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  bridgetest::FontManagerScope font("kvmtextcheck.shx", CheckGlyphs());
  ASSERT_TRUE(font.loaded());
  // The kernel's scratch block for text layout, as the started kernel has it.
  Kv::GetTempMemoryBuffer()->AllocBuffer(MTextScratch::kBlockSize);
  kvtest::TempFolder folder("kvmtextdraw");
  const std::string output = kvtest::CommandOutput(
      "/usr/bin/python3 '" KV_MTEXT_CHECK_SCRIPT "' --expect '" + folder.Path() + "' 2>/dev/null");
  if (output.empty()) GTEST_SKIP() << "the check's modules (ezdxf, websockets) are missing";
  const std::map<std::string, Expected> drawings = ReadExpectations(output);
  ASSERT_EQ(drawings.size(), 6u);
  for (const auto& [name, expected] : drawings) {
    SCOPED_TRACE(name);
    QyDbDatabase db;
    ASSERT_EQ(db.readDwgFile(CString(expected.path.c_str()).GetString()), Qycore::eOk);
    QyDbObjectId textId;
    {
      QyDbObjectPointer<QyDbBlockTableRecord> space(db.modelSpace(), QyDb::kForRead);
      ASSERT_EQ(space.openStatus(), Qycore::eOk);
      QyDbBlockTableRecordIterator* walker = nullptr;
      space->newIterator(walker);
      std::unique_ptr<QyDbBlockTableRecordIterator> it(walker);
      ASSERT_TRUE(it != nullptr && !it->done());
      it->getEntityId(textId);
    }
    QyDbObjectPointer<QyDbMText> text(textId, QyDb::kForRead);
    ASSERT_EQ(text.openStatus(), Qycore::eOk);
    std::vector<Box> glyphs, masks;
    size_t frame = 0;
    for (const Box& b : DrawnUnits(text.object(), &db)) {
      // A side of the frame, a glyph, or the mask (the one unit taller than a glyph).
      if (std::any_of(expected.lines.begin(), expected.lines.end(), [&b](const Box& l) {
            return Near(b.left, l.left) && Near(b.bottom, l.bottom) && Near(b.right, l.right) &&
                   Near(b.top, l.top);
          }))
        ++frame;
      else
        (b.top - b.bottom > 1.5 ? masks : glyphs).push_back(b);
    }
    EXPECT_EQ(frame, expected.lines.size());
    // Every stroke ezdxf's layout gives has its glyph, and every glyph its stroke.
    EXPECT_EQ(glyphs.size(), expected.strokes.size());
    for (const Box& s : expected.strokes) {
      const bool found = std::any_of(glyphs.begin(), glyphs.end(), [&s](const Box& g) {
        return Near(g.left, s.left) && Near(g.right, s.right) && Near(g.bottom, s.bottom);
      });
      EXPECT_TRUE(found) << "no glyph from (" << s.left << ", " << s.bottom << ") to (" << s.right
                         << ", " << s.top << ")";
    }
    EXPECT_EQ(masks.size(), expected.masks.size());
    for (size_t k = 0; k < std::min(masks.size(), expected.masks.size()); ++k) {
      EXPECT_TRUE(Near(masks[k].left, expected.masks[k].left) &&
                  Near(masks[k].bottom, expected.masks[k].bottom) &&
                  Near(masks[k].right, expected.masks[k].right) &&
                  Near(masks[k].top, expected.masks[k].top))
          << "the mask spans (" << masks[k].left << ", " << masks[k].bottom << ") to ("
          << masks[k].right << ", " << masks[k].top << ")";
    }
  }
}

}  // namespace
