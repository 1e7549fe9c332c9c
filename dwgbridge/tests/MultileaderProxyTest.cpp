// Multileaders python3-ezdxf writes at R2000 and R2018, carried into the CAD API by the whole
// conversion: each becomes a proxy entity whose graphics are the pieces ezdxf's virtual
// entities give for it (its text or block, its arrowheads and its leader lines, to 1e-6);
// written back, the proxies become references to blocks of those pieces, which ezdxf audits
// clean and places where the multileaders' pieces were, and which read back as the same.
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
#include "dwgbridge/KvOdText.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "platform/testing/TempFolder.h"

namespace {

using bridgetest::BridgeTest;

constexpr double kTol = 1e-6;

// "make PATH VERSION": a text multileader with a dogleg and two leader lines whose arrowheads
// are a block of the drawing, and a turned block multileader with two leader lines and the
// filled arrow. "explode PATH KIND": after a clean audit, the pieces of every entity of the kind
// in model space (a multileader's virtual entities, or the contents of the block a reference
// places), one line each: the kind, the points and, after a bar, the text of a text or the
// block, rotation and scale of a reference. The filled arrow ezdxf draws as a reference to a
// block of its own shows as the solid in that block.
const char* const kScript = R"(import sys, ezdxf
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
    mb = msp.add_multileader_block("Standard")
    mb.set_content(name="TAG", scale=2.0)
    mb.set_connection_properties(dogleg_length=4)
    mb.add_leader_line(mleader.ConnectionSide.right, [Vec2(60, 30)])
    mb.add_leader_line(mleader.ConnectionSide.right, [Vec2(55, -10), Vec2(50, -12)])
    mb.build(insert=Vec2(40, 10), rotation=15)
    doc.saveas(path)

def pts(v):
    t = v.dxftype()
    if t == "LINE": return [v.dxf.start, v.dxf.end]
    if t == "SOLID": return [v.dxf.vtx0, v.dxf.vtx1, v.dxf.vtx2, v.dxf.vtx3]
    return [v.dxf.insert]

def explode(path, kind):
    doc = ezdxf.readfile(path)
    a = doc.audit()
    assert not a.has_errors, [e.message for e in a.errors]
    for e in doc.modelspace().query(kind):
        print("ENTITY")
        for v in e.virtual_entities():
            t = v.dxftype()
            if t == "INSERT" and v.dxf.name == "_CLOSEDFILLED":
                v = next(iter(v.virtual_entities()))
                t = "SOLID"
            extra = v.text if t == "MTEXT" else ""
            if t == "INSERT":
                extra = "%s %.17g %.17g" % (v.dxf.name, v.dxf.rotation % 360, v.dxf.xscale)
            print(t, " ".join("%.17g %.17g %.17g" % tuple(p) for p in pts(v)), "|", extra)

if sys.argv[1] == "make":
    make(sys.argv[2], sys.argv[3])
else:
    explode(sys.argv[2], sys.argv[3])
)";

struct Piece {
  std::string kind;
  std::vector<double> points;
  std::string text;  // the text, or the block name of a reference
  double rotation = 0.0, scale = 0.0;
};
using Pieces = std::vector<std::vector<Piece>>;

Pieces ParsePieces(const std::string& text) {
  Pieces entities;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line == "ENTITY") {
      entities.emplace_back();
      continue;
    }
    if (entities.empty()) continue;
    const std::size_t bar = line.find(" | ");
    std::istringstream words(line.substr(0, bar));
    Piece piece;
    words >> piece.kind;
    for (double v; words >> v;) piece.points.push_back(v);
    const std::string rest = bar == std::string::npos ? std::string() : line.substr(bar + 3);
    if (piece.kind == "INSERT") {
      std::istringstream parts(rest);
      parts >> piece.text >> piece.rotation >> piece.scale;
    } else {
      piece.text = rest;
    }
    entities.back().push_back(piece);
  }
  return entities;
}

// A CAD API piece as the script prints ezdxf's, moved by the offset.
Piece Describe(const QyDbEntity* e, const QyGeVector3d& offset) {
  Piece piece;
  auto add = [&](const QyGePoint3d& p) {
    piece.points.insert(piece.points.end(), {p.x + offset.x, p.y + offset.y, p.z + offset.z});
  };
  if (auto* line = QyDbLine::cast(e)) {
    piece.kind = "LINE";
    add(line->startPoint());
    add(line->endPoint());
  } else if (auto* solid = QyDbSolid::cast(e)) {
    piece.kind = "SOLID";
    for (uint16_t i = 0; i < 4; ++i) {
      QyGePoint3d q;
      solid->getPointAt(i, q);
      add(q);
    }
  } else if (auto* reference = QyDbBlockReference::cast(e)) {
    piece.kind = "INSERT";
    add(reference->position());
    QyDbObjectPointer<QyDbBlockTableRecord> record(reference->blockTableRecord(), QyDb::kForRead);
    const TCHAR* name = nullptr;
    if (record.openStatus() == Qycore::eOk) record->getName(name);
    piece.text = name != nullptr ? KvOdText::ToUtf8(name) : std::string();
    const double degrees = reference->rotation() * 180 / std::acos(-1.0);
    piece.rotation = std::fmod(std::fmod(degrees, 360) + 360, 360);
    piece.scale = reference->scaleFactors().sx;
  } else if (auto* text = QyDbMText::cast(e)) {
    piece.kind = "MTEXT";
    add(text->location());
    piece.text = KvOdText::ToUtf8(text->contents());
  } else {
    piece.kind = KvOdText::ToUtf8(e->isA()->name());
  }
  return piece;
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

// The pieces of every proxy of the model space, and the proxies' layers match their pieces'.
Pieces ProxyPieces(QyDbDatabase* db) {
  Pieces proxies;
  for (const QyDbObjectId& id : EntitiesOf(db->modelSpace())) {
    QyDbObjectPointer<QyDbEntity> e(id, QyDb::kForRead);
    auto* proxy = QyDbProxyEntity::cast(e.object());
    EXPECT_NE(proxy, nullptr) << KvOdText::ToUtf8(e->isA()->name());
    if (proxy == nullptr) continue;
    proxies.emplace_back();
    std::list<QyDbObjectId> graphics;
    proxy->proxyImp()->GetEnttityIds(graphics);
    for (const QyDbObjectId& g : graphics) {
      QyDbObjectPointer<QyDbEntity> piece(g, QyDb::kForRead);
      EXPECT_EQ(piece.openStatus(), Qycore::eOk);
      if (piece.openStatus() != Qycore::eOk) continue;
      EXPECT_EQ(piece->layerId(), proxy->layerId());
      proxies.back().push_back(Describe(piece.object(), QyGeVector3d(0, 0, 0)));
    }
  }
  return proxies;
}

// The pieces the model space's block references place: the entities of their blocks, moved from
// the block's origin to the reference's position (the written references are neither turned
// nor scaled).
Pieces PlacedPieces(QyDbDatabase* db) {
  Pieces references;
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
    for (const QyDbObjectId& piece : EntitiesOf(reference->blockTableRecord())) {
      QyDbObjectPointer<QyDbEntity> p(piece, QyDb::kForRead);
      references.back().push_back(Describe(p.object(), offset));
    }
  }
  return references;
}

// Everything agrees to 1e-6, except that ezdxf draws its filled arrow about 1.4 % narrower than
// the third of its length ours is wide: there the tip and the middle of the back agree.
void ExpectSamePieces(const Pieces& got, const Pieces& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t l = 0; l < want.size(); ++l) {
    SCOPED_TRACE("entity " + std::to_string(l));
    ASSERT_EQ(got[l].size(), want[l].size());
    for (std::size_t k = 0; k < want[l].size(); ++k) {
      SCOPED_TRACE("piece " + std::to_string(k));
      const Piece& g = got[l][k];
      const Piece& w = want[l][k];
      ASSERT_EQ(g.kind, w.kind);
      ASSERT_EQ(g.points.size(), w.points.size());
      EXPECT_EQ(g.text, w.text);
      EXPECT_NEAR(g.rotation, w.rotation, kTol);
      EXPECT_NEAR(g.scale, w.scale, kTol);
      if (g.kind == "SOLID") {
        const std::vector<double>& p = g.points;
        for (int c = 0; c < 3; ++c) {
          EXPECT_NEAR(p[3 + c], w.points[3 + c], kTol) << "the tip";
          EXPECT_NEAR(p[c] + p[6 + c], w.points[c] + w.points[6 + c], kTol) << "the back";
        }
        continue;
      }
      for (std::size_t i = 0; i < w.points.size(); ++i) EXPECT_NEAR(g.points[i], w.points[i], kTol);
    }
  }
}

class MultileaderProxy : public BridgeTest {};

TEST_F(MultileaderProxy, EzdxfMultileadersBecomeProxiesOfTheirPiecesAndAreWrittenAsThem) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  kvtest::TempFolder folder("mleaders");
  const std::string script = folder.Write("mleaders.py", kScript);
  for (const char* version : {"R2000", "R2018"}) {
    SCOPED_TRACE(version);
    const std::string in = folder.File(std::string("in") + version + ".dxf");
    const std::string out = folder.File(std::string("out") + version + ".dxf");
    ASSERT_TRUE(bridgetest::RunPythonFile(script, {"make", in, version}).empty());
    const Pieces want =
        ParsePieces(bridgetest::RunPythonFile(script, {"explode", in, "MULTILEADER"}));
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
    ExpectSamePieces(ProxyPieces(drawing.get()), want);

    OdDbDatabasePtr written = bridgetest::Services().createDatabase(true);
    {
      KvOptDatabase writer(written.get(), drawing.get());
      ASSERT_TRUE(writer.Qy2Od());
    }
    written->writeFile(OdString(out), OdDb::kDxf, 27);
    ExpectSamePieces(ParsePieces(bridgetest::RunPythonFile(script, {"explode", out, "INSERT"})),
                     want);

    OdDbDatabasePtr again = bridgetest::Services().readFile(OdString(out));
    auto back = std::make_unique<QyDbDatabase>();
    {
      KvOptDatabase reader(again.get(), back.get());
      KvOptDatabase::VisitedDrawings visited;
      ASSERT_TRUE(reader.Od2Qy(visited, KvOptDatabase::defaultReadFlags()));
    }
    ExpectSamePieces(PlacedPieces(back.get()), want);
  }
}

}  // namespace
