// Multileaders python3-ezdxf writes at R2000 and R2018, carried into the CAD API by the whole
// conversion: each becomes a proxy entity whose graphics are the fragments ezdxf's virtual
// entities give for it (its text or block, its arrowheads and its leader lines, to 1e-6);
// written back, the proxies become references to blocks of those fragments, which ezdxf audits
// clean and places where the multileaders' fragments were, and which read back as the same. A
// straight, spline or invisible leader keeps in its proxy what it explodes into.
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/entities/QyDbSolid.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbMText.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/tests/EzdxfFragments.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/testing/TempFolder.h"

namespace {

using bridgetest::BridgeTest;

using ezdxffragments::Fragment;
using ezdxffragments::Fragments;
using ezdxffragments::kTol;

// "make PATH VERSION": a text multileader on the layer NOTES with a dogleg and two leader lines
// whose arrowheads are a block of the drawing, and a turned block multileader with two leader lines
// and the filled arrow. "explode PATH KIND": after a clean audit, the fragments of every entity of
// the kind in model space (a multileader's virtual entities, or the contents of the block a
// reference places), one line each: the kind, the points and, after a bar, the text of a text or
// the block, rotation and scale of a reference. The filled arrow ezdxf draws as a reference to a
// block of its own shows as the solid in that block.
const char* const kMakeScript = R"(import sys, ezdxf
from ezdxf.math import Vec2
from ezdxf.render import mleader

def make(path, version):
    doc = ezdxf.new(version)
    arrow = doc.blocks.new("MYARROW")
    arrow.add_line((0, 0), (-1, 0.3))
    arrow.add_line((0, 0), (-1, -0.3))
    doc.blocks.new("TAG").add_circle((0, 0), 1)
    msp = doc.modelspace()
    ml = msp.add_multileader_mtext("Standard")
    ml.set_content("Hello\\Pworld", char_height=2.5, alignment=mleader.TextAlignment.left)
    ml.set_arrow_properties(name="MYARROW", size=1.5)
    ml.set_connection_properties(dogleg_length=3)
    ml.add_leader_line(mleader.ConnectionSide.left, [Vec2(-20, -10)])
    ml.add_leader_line(mleader.ConnectionSide.left, [Vec2(-25, 5), Vec2(-15, 8)])
    ml.build(insert=Vec2(5, 2))
    doc.layers.add("NOTES")
    ml.multileader.dxf.layer = "NOTES"
    mb = msp.add_multileader_block("Standard")
    mb.set_content(name="TAG", scale=2.0)
    mb.set_connection_properties(dogleg_length=4)
    mb.add_leader_line(mleader.ConnectionSide.right, [Vec2(60, 30)])
    mb.add_leader_line(mleader.ConnectionSide.right, [Vec2(55, -10), Vec2(50, -12)])
    mb.build(insert=Vec2(40, 10), rotation=15)
    doc.saveas(path)

)";
const std::string kScript = std::string(kMakeScript) + ezdxffragments::kExplodePython +
                            R"(
if sys.argv[1] == "make":
    make(sys.argv[2], sys.argv[3])
else:
    explode(sys.argv[2], sys.argv[3], "ENTITY")
)";

// A CAD API fragment as the script prints ezdxf's, moved by the offset.
Fragment Describe(const QyDbEntity* e, const QyGeVector3d& offset) {
  Fragment fragment;
  auto add = [&](const QyGePoint3d& p) {
    fragment.points.insert(fragment.points.end(), {p.x + offset.x, p.y + offset.y, p.z + offset.z});
  };
  if (auto* line = QyDbLine::cast(e)) {
    fragment.kind = "LINE";
    add(line->startPoint());
    add(line->endPoint());
  } else if (auto* solid = QyDbSolid::cast(e)) {
    fragment.kind = "SOLID";
    for (uint16_t i = 0; i < 4; ++i) {
      QyGePoint3d q;
      solid->getPointAt(i, q);
      add(q);
    }
  } else if (auto* reference = QyDbBlockReference::cast(e)) {
    fragment.kind = "INSERT";
    add(reference->position());
    QyDbObjectPointer<QyDbBlockTableRecord> record(reference->blockTableRecord(), QyDb::kForRead);
    const TCHAR* name = nullptr;
    if (record.openStatus() == Qycore::eOk) record->getName(name);
    fragment.text = name != nullptr ? KvOdText::ToUtf8(name) : std::string();
    const double degrees = reference->rotation() * 180 / std::acos(-1.0);
    fragment.rotation = std::fmod(std::fmod(degrees, 360) + 360, 360);
    fragment.scale = reference->scaleFactors().sx;
  } else if (auto* text = QyDbMText::cast(e)) {
    fragment.kind = "MTEXT";
    add(text->location());
    fragment.text = KvOdText::ToUtf8(text->contents());
  } else {
    fragment.kind = KvOdText::ToUtf8(e->isA()->name());
  }
  return fragment;
}

// The entities of the block record in the order they were appended (its iterator walks from the
// newest).
std::vector<QyDbObjectId> EntitiesOf(const QyDbObjectId& recordId) {
  std::vector<QyDbObjectId> ids;
  QyDbObjectPointer<QyDbBlockTableRecord> record(recordId, QyDb::kForRead);
  EXPECT_EQ(record.openStatus(), Qycore::eOk);
  if (record.openStatus() != Qycore::eOk) return ids;
  QyDbBlockTableRecordIterator* it = nullptr;
  record->newIterator(it);
  for (; !it->done(); it->step()) {
    QyDbObjectId id;
    it->getEntityId(id);
    ids.insert(ids.begin(), id);
  }
  delete it;
  return ids;
}

// The fragments of every proxy of the model space, with the layer of each proxy, which its
// fragments share.
Fragments ProxyFragments(QyDbDatabase* db, std::vector<std::string>& layers) {
  Fragments proxies;
  for (const QyDbObjectId& id : EntitiesOf(db->modelSpace())) {
    QyDbObjectPointer<QyDbEntity> e(id, QyDb::kForRead);
    auto* proxy = QyDbProxyEntity::cast(e.object());
    EXPECT_NE(proxy, nullptr) << KvOdText::ToUtf8(e->isA()->name());
    if (proxy == nullptr) continue;
    proxies.emplace_back();
    layers.push_back(KvOdText::ToUtf8(proxy->layerEx()));
    std::list<QyDbObjectId> graphics;
    proxy->proxyImp()->GetEnttityIds(graphics);
    for (const QyDbObjectId& g : graphics) {
      QyDbObjectPointer<QyDbEntity> fragment(g, QyDb::kForRead);
      EXPECT_EQ(fragment.openStatus(), Qycore::eOk);
      if (fragment.openStatus() != Qycore::eOk) continue;
      EXPECT_EQ(fragment->layerId(), proxy->layerId());
      proxies.back().push_back(Describe(fragment.object(), QyGeVector3d(0, 0, 0)));
    }
  }
  return proxies;
}

// The fragments the model space's block references place: the entities of their blocks, moved from
// the block's origin to the reference's position (the written references are neither turned
// nor scaled).
Fragments PlacedFragments(QyDbDatabase* db) {
  Fragments references;
  for (const QyDbObjectId& id : EntitiesOf(db->modelSpace())) {
    QyDbObjectPointer<QyDbEntity> e(id, QyDb::kForRead);
    auto* reference = QyDbBlockReference::cast(e.object());
    EXPECT_NE(reference, nullptr) << KvOdText::ToUtf8(e->isA()->name());
    if (reference == nullptr) continue;
    EXPECT_NEAR(reference->rotation(), 0, kTol);
    EXPECT_NEAR(reference->scaleFactors().sx, 1, kTol);
    QyGePoint3d origin;
    {
      QyDbObjectPointer<QyDbBlockTableRecord> record(reference->blockTableRecord(), QyDb::kForRead);
      origin = record->origin();
    }
    const QyGeVector3d offset = reference->position() - origin;
    references.emplace_back();
    for (const QyDbObjectId& fragment : EntitiesOf(reference->blockTableRecord())) {
      QyDbObjectPointer<QyDbEntity> p(fragment, QyDb::kForRead);
      references.back().push_back(Describe(p.object(), offset));
    }
  }
  return references;
}

class MultileaderProxy : public BridgeTest {};

TEST_F(MultileaderProxy, EzdxfMultileadersBecomeProxiesOfTheirFragmentsAndAreWrittenAsThem) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  kvtest::TempFolder folder("mleaders");
  const std::string script = folder.Write("mleaders.py", kScript);
  for (const char* version : {"R2000", "R2018"}) {
    SCOPED_TRACE(version);
    const std::string in = folder.File(std::string("in") + version + ".dxf");
    const std::string out = folder.File(std::string("out") + version + ".dxf");
    ASSERT_TRUE(bridgetest::RunPythonFile(script, {"make", in, version}).empty());
    const Fragments want = ezdxffragments::ParseFragments(
        bridgetest::RunPythonFile(script, {"explode", in, "MULTILEADER"}), "ENTITY");
    ASSERT_EQ(want.size(), 2u);
    ASSERT_EQ(want[0].size(), 8u) << "the text, and per leader line its arrow and lines";
    ASSERT_EQ(want[1].size(), 8u) << "the block, and per leader line its arrow and lines";

    OdDbDatabasePtr read = bridgetest::Services().readFile(OdString(in));
    auto drawing = std::make_unique<QyDbDatabase>();
    {
      KvOptDatabase reader(read.get(), drawing.get());
      KvOptDatabase::VisitedDrawings visited;
      ASSERT_TRUE(reader.Od2Qy(visited, KvOptDatabase::defaultReadFlags()));
    }
    std::vector<std::string> layers;
    ezdxffragments::ExpectSameFragments(ProxyFragments(drawing.get(), layers), want, false);
    EXPECT_EQ(layers, (std::vector<std::string>{"NOTES", "0"}));

    OdDbDatabasePtr written = bridgetest::Services().createDatabase(true);
    {
      KvOptDatabase writer(written.get(), drawing.get());
      ASSERT_TRUE(writer.Qy2Od());
    }
    written->writeFile(OdString(out), OdDb::kDxf, 27);
    ezdxffragments::ExpectSameFragments(
        ezdxffragments::ParseFragments(
            bridgetest::RunPythonFile(script, {"explode", out, "INSERT"}), "ENTITY"),
        want, false);

    OdDbDatabasePtr again = bridgetest::Services().readFile(OdString(out));
    auto back = std::make_unique<QyDbDatabase>();
    {
      KvOptDatabase reader(again.get(), back.get());
      KvOptDatabase::VisitedDrawings visited;
      ASSERT_TRUE(reader.Od2Qy(visited, KvOptDatabase::defaultReadFlags()));
    }
    ezdxffragments::ExpectSameFragments(PlacedFragments(back.get()), want, false);
  }
}

TEST_F(MultileaderProxy, EveryKindOfLeaderKeepsItsFragmentsInTheProxy) {
  // A text leader with one line from the origin through (4, 3) to a landing at (8, 0), its dogleg
  // and the filled arrow, of the leader type given and without a style: straight, it gives three
  // lines; a spline has no dogleg; invisible leaders leave the text alone.
  const struct {
    const char* type;
    std::vector<std::string> kinds;
  } cases[] = {
      {"1", {"MTEXT", "SOLID", "LINE", "LINE", "LINE"}},
      {"2", {"MTEXT", "SOLID", "QyDbSpline"}},
      {"0", {"MTEXT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    OdDbDatabasePtr kit = bridgetest::ReadDxf(
        std::string(
            "0\nSECTION\n2\nENTITIES\n0\nMULTILEADER\n8\n0\n100\nAcDbEntity\n8\n0\n100\n"
            "AcDbMLeader\n300\nCONTEXT_DATA{\n40\n1\n140\n2\n290\n1\n304\nTEXT\n12\n10\n22\n"
            "0\n32\n0\n302\nLEADER{\n291\n1\n10\n8\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n40\n2\n"
            "304\nLEADER_LINE{\n10\n0\n20\n0\n30\n0\n10\n4\n20\n3\n30\n0\n305\n}\n303\n}\n301\n"
            "}\n170\n") +
        c.type + "\n291\n1\n0\nENDSEC\n0\nEOF\n");
    auto drawing = std::make_unique<QyDbDatabase>();
    {
      KvOptDatabase reader(kit.get(), drawing.get());
      KvOptDatabase::VisitedDrawings visited;
      ASSERT_TRUE(reader.Od2Qy(visited, KvOptDatabase::defaultReadFlags()));
    }
    std::vector<std::string> layers;
    const Fragments proxies = ProxyFragments(drawing.get(), layers);
    ASSERT_EQ(proxies.size(), 1u);
    std::vector<std::string> kinds;
    for (const Fragment& p : proxies[0]) kinds.push_back(p.kind);
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(proxies[0][0].text, "TEXT");
  }
}

}  // namespace
