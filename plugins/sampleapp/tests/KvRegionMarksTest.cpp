// Region marks and fills kept in the drawing: a mark's text, place, layer and extended data; the
// numbers and marks collected from model space (the first of two equal numbers wins, only texts
// whose number is a 1071 item count); one fill per region, recoloured in place; and the
// groups and the fill as an outside reader finds them in a saved DXF.
#include <string>
#include <utility>
#include <vector>

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyCmColor.h"
#include "plugins/sampleapp/tests/KvRegionFixture.h"

namespace {

using regiontest::RegionTest;
using sampleapp::CollectRegionMarks;
using sampleapp::CollectRegionNumbers;
using sampleapp::FillRegionMark;
using XItems = std::vector<std::pair<int, std::wstring>>;

TEST_F(RegionTest, AMarkCentresItsNumberOnTheOutlinesBoxAndKeepsTheCornersInOrder) {
  const struct {
    std::vector<QyGePoint3d> corners;
    int32_t number;
    QyGePoint3d centre;
  } cases[] = {
      {{{0, 0, 0}, {4, 0, 0}, {4, 2, 0}}, 5, {2, 1, 0}},
      {{{0, 0, 5}, {4, 0, 5}, {4, 2, 5}}, 6, {2, 1, 0}},  // the mark lies at z 0
      // The middle of the box, not the corners' average (2.75, 2.75).
      {{{0, 0, 0}, {1, 0, 0}, {10, 10, 0}, {0, 1, 0}}, -12, {5, 5, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    const QyDbObjectId id = Mark(c.corners, c.number);
    ASSERT_FALSE(id.isNull());
    {
      QyDbObjectPointer<QyDbText> text(id, QyDb::kForRead);
      ASSERT_EQ(text.openStatus(), Qycore::eOk);
      EXPECT_EQ(CString(text->textStringConst()), CString(std::to_wstring(c.number).c_str()));
      EXPECT_DOUBLE_EQ(text->height(), 0.8);
      EXPECT_EQ(text->verticalMode(), QyDb::kTextVertMid);
      EXPECT_EQ(text->horizontalMode(), QyDb::kTextCenter);
      EXPECT_TRUE(text->alignmentPoint().isEqualTo(c.centre));
      EXPECT_EQ(text->layerEx(), CString(L"BhLayer"));
    }
    EXPECT_EQ(XData(id, L"Number"), (XItems{{1071, std::to_wstring(c.number)}}));
    XItems corners;
    for (const QyGePoint3d& p : c.corners) corners.emplace_back(1010, Point(p.x, p.y, p.z));
    EXPECT_EQ(XData(id, L"Regon"), corners) << "every corner once, the first not repeated";
    EXPECT_TRUE(XData(id, L"FillObj").empty());
  }
  QyDbSymbolTableRecordPointer<QyDbLayerTableRecord> layer(L"BhLayer", database, QyDb::kForRead);
  ASSERT_EQ(layer.openStatus(), Qycore::eOk);
  EXPECT_EQ(layer->color().colorIndex(), 3);
  EXPECT_FALSE(layer->isFrozen());
  EXPECT_FALSE(layer->isOff());
}

TEST_F(RegionTest, OnlyTextsNumberedBy1071CountAndTheFirstOfTwoEqualNumbersWins) {
  const QyDbObjectId five = Square(0, 0, 4, 5);
  const QyDbObjectId otherFive = Square(10, 0, 4, 5);
  const QyDbObjectId three = Square(20, 0, 4, 3);
  // A text with an outline whose number is a string, and a line carrying both groups.
  const QyDbObjectId textNumber = Square(30, 0, 4, 9);
  {
    QyDbObjectPointer<QyDbText> text(textNumber, QyDb::kForWrite);
    resbuf* data = Kv::qyutBuildList(1001, _T("Number"), 1000, _T("9"), 0);
    text->setXData(data);
    Kv::qyutRelRb(data);
  }
  {
    auto* line = new QyDbLine(QyGePoint3d(0, 50, 0), QyGePoint3d(4, 50, 0));
    ASSERT_EQ(KplDbgUtils::addToCurrentSpace(line, database), Qycore::eOk);
    const double origin[3] = {0, 0, 0};
    resbuf* data =
        Kv::qyutBuildList(1001, _T("Number"), 1071, 8, 1001, _T("Regon"), 1010, origin, 0);
    line->setXData(data);
    Kv::qyutRelRb(data);
    line->close();
  }
  EXPECT_EQ(CollectRegionNumbers(), (std::set<int32_t>{3, 5}));
  const auto marks = CollectRegionMarks();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks.at(3), three);
  // Whichever of the two a walk of model space meets first.
  QyDbObjectId first;
  for (const QyDbObjectId& id : ModelSpace())
    if (first.isNull() && (id == five || id == otherFive)) first = id;
  EXPECT_EQ(marks.at(5), first);

  MoveToLayer(three, L"Zones");
  const auto zones = CollectRegionMarks(LayerId(L"Zones"));
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_EQ(zones.begin()->second, three);
}

TEST_F(RegionTest, ARegionGetsOneSolidFillUnderItsLinesAndLaterCallsRecolourIt) {
  const QyDbObjectId mark = Mark({{0, 0, 3}, {4, 0, 3}, {4, 2, 3}}, 5);
  const struct {
    int32_t red, green, blue;
    uint32_t rgb;
  } calls[] = {
      {255, 0, 0, 0xFF0000},
      {0, 128, 255, 0x0080FF},
      {256 + 10, -1, 512, 0x0AFF00},  // the low byte of each value
  };
  QyDbObjectId hatchId;
  for (const auto& c : calls) {
    SCOPED_TRACE(c.rgb);
    ASSERT_TRUE(FillRegionMark(mark, c.red, c.green, c.blue));
    const std::vector<QyDbObjectId> hatches = Of<QyDbHatch>();
    ASSERT_EQ(hatches.size(), 1u);
    if (hatchId.isNull()) hatchId = hatches[0];
    EXPECT_EQ(hatches[0], hatchId) << "the first fill is reused";
    QyDbObjectPointer<QyDbHatch> hatch(hatches[0], QyDb::kForWrite);
    ASSERT_EQ(hatch.openStatus(), Qycore::eOk);
    const QyCmColor colour = hatch->color();
    EXPECT_TRUE(colour.isByColor());
    EXPECT_EQ((uint32_t{colour.red()} << 16) | (colour.green() << 8) | colour.blue(), c.rgb);
    EXPECT_EQ(CString(hatch->patternName()), CString(L"SOLID"));
    EXPECT_EQ(hatch->patternType(), QyDbHatch::kPreDefined);
    EXPECT_EQ(hatch->hatchStyle(), QyDbHatch::kNormal);
    EXPECT_EQ(hatch->layerEx(), CString(L"FillBlock"));
    EXPECT_EQ(KvDraw::GetEntityDrawOrder(hatch.object()), -100);
    ASSERT_EQ(hatch->numLoops(), 1);
    int32_t loopType = 0;
    QyArray<QyGePoint2d> vertices;
    QyArray<double> bulges;
    ASSERT_EQ(hatch->getLoopAt(0, loopType, vertices, bulges), Qycore::eOk);
    ASSERT_EQ(vertices.length(), 3);
    EXPECT_TRUE(vertices[0].isEqualTo(QyGePoint2d(0, 0)));
    EXPECT_TRUE(vertices[1].isEqualTo(QyGePoint2d(4, 0)));
    EXPECT_TRUE(vertices[2].isEqualTo(QyGePoint2d(4, 2)));
    for (int32_t i = 0; i < bulges.length(); ++i) EXPECT_EQ(bulges[i], 0.0);
  }
  CString handle;
  KplDbgUtils::objIdToHandleStr(hatchId, handle);
  EXPECT_EQ(XData(mark, L"FillObj"), (XItems{{1000, handle.GetString()}}));
}

TEST_F(RegionTest, FillsThatCannotBeMadeOrNamedLeaveTheDrawingAsItWas) {
  // Two corners outline no area: no fill, and true.
  const QyDbObjectId thin = Mark({{0, 0, 0}, {4, 0, 0}}, 1);
  EXPECT_TRUE(FillRegionMark(thin, 1, 2, 3));
  EXPECT_TRUE(Of<QyDbHatch>().empty());
  EXPECT_TRUE(XData(thin, L"FillObj").empty());
  EXPECT_FALSE(HasLayer(L"FillBlock"));
  // A handle naming a line: the line keeps its colour and no fill is made.
  const QyDbObjectId mark = Square(10, 0, 4, 2);
  const QyDbObjectId line = Of<QyDbLine>().front();
  CString handle;
  KplDbgUtils::objIdToHandleStr(line, handle);
  {
    QyDbObjectPointer<QyDbText> text(mark, QyDb::kForWrite);
    resbuf* data = Kv::qyutBuildList(1001, _T("FillObj"), 1000, handle.GetString(), 0);
    text->setXData(data);
    Kv::qyutRelRb(data);
  }
  const uint32_t before = QyDbObjectPointer<QyDbEntity>(line, QyDb::kForRead)->color().color();
  EXPECT_TRUE(FillRegionMark(mark, 255, 0, 0));
  EXPECT_EQ(QyDbObjectPointer<QyDbEntity>(line, QyDb::kForRead)->color().color(), before);
  EXPECT_TRUE(Of<QyDbHatch>().empty());
  // What is no text cannot be filled.
  EXPECT_FALSE(FillRegionMark(line, 255, 0, 0));
  EXPECT_FALSE(FillRegionMark(QyDbObjectId(), 255, 0, 0));
}

// The saved drawing as ezdxf reads it: per text with region data, its three groups, then the
// fill its handle names.
constexpr const char* kSavedScript = R"PY(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
for t in d.modelspace().query('TEXT'):
    if not t.has_xdata('Regon'):
        continue
    print('number', [(c, v) for c, v in t.get_xdata('Number')])
    print('outline', [(c, tuple(round(x, 6) for x in v)) for c, v in t.get_xdata('Regon')])
    fill = t.get_xdata('FillObj')
    print('fill', [(c, v) for c, v in fill])
    h = d.entitydb.get(fill[0][1])
    print('hatch', h.dxftype(), h.dxf.solid_fill, h.dxf.pattern_name, h.dxf.layer,
          '%06X' % h.dxf.true_color)
)PY";

TEST_F(RegionTest, ASavedDrawingKeepsTheThreeGroupsAndTheFillAsATrueColourSolidHatch) {
  const QyDbObjectId mark = Mark({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}}, 7);
  ASSERT_TRUE(FillRegionMark(mark, 10, 200, 30));
  CString handle;
  KplDbgUtils::objIdToHandleStr(Of<QyDbHatch>().front(), handle);
  const std::string path = folder->File("regions.dxf");
  ASSERT_EQ(KvDraw::SaveDwg(control, CString(path.c_str()), nullptr, 409, nullptr, nullptr), 1);

  const std::string script = folder->Write("saved.py", kSavedScript);
  const std::string read = kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path);
  const std::string handleText = CStringA(handle).GetString();
  EXPECT_EQ(read,
            "number [(1071, 7)]\n"
            "outline [(1010, (0.0, 0.0, 0.0)), (1010, (4.0, 0.0, 0.0)), "
            "(1010, (4.0, 2.0, 0.0))]\n"
            "fill [(1000, '" +
                handleText +
                "')]\n"
                "hatch HATCH 1 SOLID FillBlock 0AC81E\n");

  // Read again, the region is found by its number and its fill is the one recoloured.
  ASSERT_EQ(KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr,
                            nullptr, 0, nullptr, false, 0),
            1);
  database = KvDraw::GetDatabase(control);
  const auto marks = CollectRegionMarks();
  ASSERT_EQ(marks.count(7), 1u);
  ASSERT_TRUE(FillRegionMark(marks.at(7), 1, 2, 3));
  const std::vector<QyDbObjectId> hatches = Of<QyDbHatch>();
  ASSERT_EQ(hatches.size(), 1u);
  EXPECT_EQ(QyDbObjectPointer<QyDbEntity>(hatches[0], QyDb::kForRead)->color().blue(), 3);
}

}  // namespace
