// The lightweight polyline's vertex list: records and their kinds, the random-access index,
// widths, and filing in both families, including data that ends early or holds unknown kinds.
#include <cmath>
#include <cstring>
#include <vector>

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbPolylineImp.h"
#include "cadapi/entities/tests/CurveTestSupport.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "platform/win/KvFamily.h"

namespace {

class Polyline : public CurveTest {
 protected:
  static int KindAt(const QyDbPolyline& pl, unsigned int index) {
    const PolylineVertexNode* v = pl.imp()->At(index);
    return v == nullptr ? 0 : v->kind;
  }
  static std::unique_ptr<QyDbPolyline> Back(const QyDbPolyline& pl, QyDb::FilerType type) {
    return std::unique_ptr<QyDbPolyline>(static_cast<QyDbPolyline*>(RoundTrip(pl, type).release()));
  }
};

// Items after the curve part: where the constant width and the first kind are filed.
constexpr int kConstantWidthItem = kv::kServerFamily ? 2 : 5;
constexpr int kFirstKindItem = kv::kServerFamily ? 3 : 6;

// The number of items the curve part of an entity files.
int CurvePartItems() {
  QyDbPolyline empty;
  QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
  static_cast<const QyDbCurve&>(empty).QyDbCurve::dwgOutFields(&filer);
  return filer.tell();
}

resbuf* ItemAt(QyDbDwgFiler& filer, int position) {
  resbuf* node = filer.firstItem();
  for (int i = 1; node != nullptr && i < position; ++i) node = node->rbnext;
  return node;
}

TEST_F(Polyline, InsertsByIndexAndPicksTheRecordKindFromBulgeAndWidths) {
  QyDbPolyline pl;
  EXPECT_EQ(pl.addVertexAt(1, QyGePoint2d(1, 1)), Qycore::eInvalidIndex);
  EXPECT_EQ(pl.numVerts(), 0u);
  ASSERT_EQ(pl.addVertexAt(0, QyGePoint2d(1, 1)), Qycore::eOk);
  ASSERT_EQ(pl.addVertexAt(pl.numVerts(), QyGePoint2d(3, 3)), Qycore::eOk);
  ASSERT_EQ(pl.addVertexAt(1, QyGePoint3d(2, 2, 7), 0.5), Qycore::eOk);
  EXPECT_EQ(pl.addVertexAt(4, QyGePoint2d(9, 9)), Qycore::eInvalidIndex);
  ASSERT_EQ(pl.numVerts(), 3u);
  QyGePoint3d p;
  for (unsigned int i = 0; i < 3; ++i) {
    ASSERT_EQ(pl.getPointAt(i, p), Qycore::eOk);
    ExpectPoint(p, i + 1.0, i + 1.0, i == 1 ? 7 : 0);
  }
  EXPECT_EQ(KindAt(pl, 0), 1);
  EXPECT_EQ(KindAt(pl, 1), 3);
  EXPECT_EQ(pl.getPointAt(3, p), Qycore::eInvalidIndex);
  double b = 9, s = 9, e = 9;
  EXPECT_EQ(pl.getBulgeAt(3, b), Qycore::eInvalidIndex);
  EXPECT_EQ(pl.getWidthsAt(3, s, e), Qycore::eInvalidIndex);

  // The last vertex is the tail the next append links after.
  ASSERT_EQ(pl.addVertexAt(QyGePoint2d(4, 4)), Qycore::eOk);
  ASSERT_EQ(pl.removeVertexAt(3), Qycore::eOk);
  ASSERT_EQ(pl.addVertexAt(QyGePoint2d(5, 5)), Qycore::eOk);
  ASSERT_EQ(pl.getPointAt(3, p), Qycore::eOk);
  ExpectPoint(p, 5, 5, 0);
  EXPECT_EQ(pl.removeVertexAt(4), Qycore::eInvalidIndex);

  struct Case {
    double constantWidth, start, end;
    int kind;
    double storedStart, storedEnd;
  };
  const Case cases[] = {
      {2, -1, -1, 2, 2, 2},
      {2, -1, 0.5, 2, 2, 0.5},
      {0, -1, -1, 1, 0, 0},
      {0, -3, 4, 2, 0, 4},
      // Widths of 0 under a constant width are widths of their own: a record without widths
      // would be read back with the constant width.
      {2, -2, 0, 2, 0, 0},
      {2, 0, 0, 2, 0, 0},
  };
  for (const Case& c : cases) {
    QyDbPolyline w;
    w.setConstantWidth(c.constantWidth);
    ASSERT_EQ(w.addVertexAt(QyGePoint2d(0, 0), 0, c.start, c.end), Qycore::eOk);
    EXPECT_EQ(KindAt(w, 0), c.kind) << c.constantWidth << " " << c.start << " " << c.end;
    ASSERT_EQ(w.getWidthsAt(0, s, e), Qycore::eOk);
    EXPECT_EQ(s, c.storedStart);
    EXPECT_EQ(e, c.storedEnd);
  }
}

TEST_F(Polyline, SegmentTypesFollowBulgesAndTheClosedFlag) {
  QyDbPolyline pl;
  EXPECT_EQ(pl.segType(0), QyDbPolyline::kEmpty);
  pl.addVertexAt(QyGePoint2d(0, 0), 0.5);
  EXPECT_EQ(pl.segType(0), QyDbPolyline::kPoint);
  EXPECT_EQ(pl.segType(1), QyDbPolyline::kEmpty);
  pl.addVertexAt(QyGePoint2d(10, 0), 1e-12);
  EXPECT_EQ(pl.segType(0), QyDbPolyline::kArc);
  EXPECT_EQ(pl.segType(1), QyDbPolyline::kPoint);
  pl.setClosed(true);
  EXPECT_EQ(pl.segType(1), QyDbPolyline::kLine);
  EXPECT_EQ(pl.segType(2), QyDbPolyline::kEmpty);
}

// Replacing a record for a new bulge or new widths, or for a constant width that changes its
// kind, used to give the vertex z 0 and drop its extended data.
TEST_F(Polyline, RecordReplacementsKeepTheVertexZAndExtendedData) {
  const QyDbPolyline::PolylineType type =
      kv::kServerFamily ? QyDbPolyline::kLwPolyline : QyDbPolyline::k3dPolyline;
  struct Change {
    const char* name;
    void (*apply)(QyDbPolyline&);
    int kind;
  };
  const Change changes[] = {
      {"setBulgeAt", [](QyDbPolyline& pl) { pl.setBulgeAt(1, 0.5); }, 3},
      {"setWidthsAt", [](QyDbPolyline& pl) { pl.setWidthsAt(1, 1, 2); }, 2},
      {"setConstantWidth", [](QyDbPolyline& pl) { pl.setConstantWidth(3); }, 2},
  };
  for (const Change& change : changes) {
    QyDbPolyline pl(type);
    pl.addVertexAt(QyGePoint3d(0, 0, 1));
    pl.addVertexAt(QyGePoint3d(5, 0, 7));
    pl.addVertexAt(QyGePoint3d(9, 0, 2));
#ifndef KV_SERVER_FAMILY
    resbuf* chain = Kv::qyutNewRb(1001);
    chain->resval.rstring = Kv::NewString(_T("VERTEXAPP"));
    chain->rbnext = Kv::qyutNewRb(1070);
    chain->rbnext->resval.rint = 42;
    ASSERT_EQ(pl.setXDataAt(1, chain), Qycore::eOk);
    Kv::qyutRelRb(chain);
#endif
    change.apply(pl);
    EXPECT_EQ(KindAt(pl, 1), change.kind) << change.name;
    QyGePoint3d p;
    ASSERT_EQ(pl.getPointAt(1, p), Qycore::eOk);
    ExpectPoint(p, 5, 0, 7);
    ASSERT_EQ(pl.getPointAt(2, p), Qycore::eOk);
    ExpectPoint(p, 9, 0, 2);
    // The tail moved with a replaced last record.
    pl.addVertexAt(QyGePoint2d(20, 0));
    EXPECT_EQ(pl.numVerts(), 4u) << change.name;
#ifndef KV_SERVER_FAMILY
    resbuf* back = pl.xDataAt(1, _T("VERTEXAPP"));
    ASSERT_NE(back, nullptr) << change.name;
    ASSERT_NE(back->rbnext, nullptr);
    EXPECT_EQ(back->rbnext->resval.rint, 42);
    Kv::qyutRelRb(back);
#endif
  }
  // Dropping the width turns kinds 2 and 4 back into 1 and 3.
  QyDbPolyline pl;
  pl.setConstantWidth(2);
  pl.addVertexAt(QyGePoint3d(0, 0, 4));
  pl.addVertexAt(QyGePoint2d(1, 0), 0.3);
  EXPECT_EQ(KindAt(pl, 0), 2);
  EXPECT_EQ(KindAt(pl, 1), 4);
  pl.setConstantWidth(0);
  EXPECT_EQ(KindAt(pl, 0), 1);
  EXPECT_EQ(KindAt(pl, 1), 3);
  QyGePoint3d p;
  pl.getPointAt(0, p);
  EXPECT_EQ(p.z, 4);
}

TEST_F(Polyline, GripsPutArcMiddlesBetweenTheirVertices) {
  QyDbPolyline pl;
  pl.addVertexAt(QyGePoint3d(0, 0, 1), 1);
  pl.addVertexAt(QyGePoint3d(10, 0, 2));
  pl.addVertexAt(QyGePoint3d(10, 10, 3), 0.5);
  pl.setClosed(true);
  QyArray<QyGePoint3d> grips;
  grips.append(QyGePoint3d(7, 7, 7));
  QyArray<int> modes, ids;
  ASSERT_EQ(pl.getGripPoints(grips, modes, ids), Qycore::eOk);
  // The held point, vertex 0, the half circle's middle below the chord, vertices 1 and 2; the
  // closing arc has no middle grip.
  ASSERT_EQ(grips.length(), 5);
  ExpectPoint(grips[1], 0, 0, 1);
  ExpectPoint(grips[2], 5, -5, 1);
  ExpectPoint(grips[3], 10, 0, 2);
  ExpectPoint(grips[4], 10, 10, 3);
  EXPECT_TRUE(modes.isEmpty());

  QyDbPolyline lone;
  lone.addVertexAt(QyGePoint2d(1, 1));
  grips.setLogicalLength(0);
  lone.getGripPoints(grips, modes, ids);
  EXPECT_TRUE(grips.isEmpty());
  QyDbExtents box;
  EXPECT_EQ(lone.getGeomExtents(box), Qycore::eInvalidInput);
}

// Moving a vertex keeps the middles of its arcs; moving an arc's middle changes only its bulge.
TEST_F(Polyline, GripMovesKeepArcMiddlesOrMoveThem) {
  auto make = [](QyDbPolyline& pl) {
    pl.addVertexAt(QyGePoint2d(0, 0), 1);    // half circle below (0,0)-(10,0), middle (5,-5)
    pl.addVertexAt(QyGePoint2d(10, 0), -1);  // half circle left of (10,0)-(10,10), middle (5,5)
    pl.addVertexAt(QyGePoint2d(10, 10));
  };
  {
    QyDbPolyline pl;
    make(pl);
    QyArray<int> grip;
    grip.append(2);  // vertex 1, between the two middles
    ASSERT_EQ(pl.moveGripPointsAt(grip, QyGeVector3d(0, 3, 0)), Qycore::eOk);
    QyGePoint3d p;
    pl.getPointAt(1, p);
    ExpectPoint(p, 10, 3, 0);
    // Both arcs still pass through their old middles.
    struct Seg {
      double px, py, qx, qy, mx, my;
      unsigned int index;
    };
    for (const Seg& s : {Seg{0, 0, 10, 3, 5, -5, 0}, Seg{10, 3, 10, 10, 5, 5, 1}}) {
      double b = 0;
      pl.getBulgeAt(s.index, b);
      KvPolylineArc arc;
      ASSERT_TRUE(KvPolylineArc::From(s.px, s.py, s.qx, s.qy, b, arc)) << s.index;
      EXPECT_NEAR(std::hypot(s.mx - arc.cx, s.my - arc.cy), arc.radius, 1e-9) << s.index;
    }
  }
  {
    QyDbPolyline pl;
    make(pl);
    QyArray<int> grip;
    grip.append(1);  // the first arc's middle, pushed straight down
    ASSERT_EQ(pl.moveGripPointsAt(grip, QyGeVector3d(0, -5, 0)), Qycore::eOk);
    double b0 = 0, b1 = 0;
    pl.getBulgeAt(0, b0);
    pl.getBulgeAt(1, b1);
    EXPECT_NEAR(b0, 2, 1e-9);  // sagitta 10 over half-chord 5
    EXPECT_EQ(b1, -1);
    QyGePoint3d p;
    pl.getPointAt(1, p);
    ExpectPoint(p, 10, 0, 0);
  }
  {
    // No move for a zero offset or an empty list.
    QyDbPolyline pl;
    make(pl);
    QyArray<int> none, grip;
    grip.append(0);
    pl.moveGripPointsAt(none, QyGeVector3d(1, 1, 0));
    pl.moveGripPointsAt(grip, QyGeVector3d(0, 0, 0));
    QyGePoint3d p;
    pl.getPointAt(0, p);
    ExpectPoint(p, 0, 0, 0);
  }
}

#ifndef KV_SERVER_FAMILY
TEST_F(Polyline, PartialUndoRecordsRestorePositionsAndBulges) {
  QyDbPolyline pl;
  pl.addVertexAt(QyGePoint2d(0, 0), 0.5);
  pl.addVertexAt(QyGePoint2d(10, 0));
  pl.addVertexAt(QyGePoint2d(10, 10), 0.25);
  struct Record {
    int opcode, index;
    std::vector<double> values;
  };
  const Record records[] = {
      {1, 1, {11, 1}},       // position
      {2, 2, {12, 12, -1}},  // position and bulge
      {3, 0, {0.75}},        // bulge
      {3, 1, {0.9}},         // no bulge on vertex 1: nothing
      {1, 7, {5, 5}},        // no vertex 7: nothing
  };
  for (const Record& r : records) {
    QyDbDwgFiler filer(QyDb::kUndoFiler, QyDb::kCurrentEntityVersion);
    filer.writeInt32(r.opcode);
    filer.writeInt32(r.index);
    for (double v : r.values) filer.writeDouble(v);
    filer.Rewind();
    EXPECT_EQ(pl.applyPartialUndo(&filer, QyDbPolyline::desc()), Qycore::eOk);
  }
  QyGePoint3d p;
  double b = 0;
  pl.getPointAt(1, p);
  ExpectPoint(p, 11, 1, 0);
  pl.getPointAt(2, p);
  ExpectPoint(p, 12, 12, 0);
  pl.getBulgeAt(2, b);
  EXPECT_EQ(b, -1);
  pl.getBulgeAt(0, b);
  EXPECT_EQ(b, 0.75);
  pl.getBulgeAt(1, b);
  EXPECT_EQ(b, 0);
  // Another class's record is not read.
  QyDbDwgFiler filer(QyDb::kUndoFiler, QyDb::kCurrentEntityVersion);
  filer.writeInt32(1);
  filer.writeInt32(0);
  filer.writeDouble(99);
  filer.writeDouble(99);
  filer.Rewind();
  EXPECT_EQ(pl.applyPartialUndo(&filer, QyDbLine::desc()), Qycore::eOk);
  pl.getPointAt(0, p);
  ExpectPoint(p, 0, 0, 0);
}
#endif

// Every edit road keeps the count and the index of the records in step with the list: after
// each edit of the script, with the index built by reads before it, every vertex read by index
// is the one the model holds, the list walked from its first record agrees and its last
// record is the list's end.
TEST_F(Polyline, EveryEditKeepsIndexedReadsInStepWithTheList) {
  struct Vertex {
    double x, y, bulge;
  };
  using Model = std::vector<Vertex>;
  struct Edit {
    const char* name;
    void (*apply)(QyDbPolyline&, Model&);
  };
  // Every new vertex gets coordinates of its own.
  static double next = 100;
  const Edit edits[] = {
      {"append",
       [](QyDbPolyline& pl, Model& m) {
         const double v = ++next;
         EXPECT_EQ(pl.addVertexAt(QyGePoint2d(v, -v)), Qycore::eOk);
         m.push_back({v, -v, 0});
       }},
      {"insert at the count",
       [](QyDbPolyline& pl, Model& m) {
         const double v = ++next;
         EXPECT_EQ(pl.addVertexAt(static_cast<unsigned int>(m.size()), QyGePoint2d(v, -v)),
                   Qycore::eOk);
         m.push_back({v, -v, 0});
       }},
      {"insert first",
       [](QyDbPolyline& pl, Model& m) {
         const double v = ++next;
         EXPECT_EQ(pl.addVertexAt(0, QyGePoint2d(v, -v), 0.25), Qycore::eOk);
         m.insert(m.begin(), {v, -v, 0.25});
       }},
      {"insert in the middle",
       [](QyDbPolyline& pl, Model& m) {
         const double v = ++next;
         const auto at = static_cast<unsigned int>(m.size() / 2);
         EXPECT_EQ(pl.addVertexAt(at, QyGePoint2d(v, -v)), Qycore::eOk);
         m.insert(m.begin() + at, {v, -v, 0});
       }},
      {"insert past the count fails",
       [](QyDbPolyline& pl, Model& m) {
         EXPECT_EQ(pl.addVertexAt(static_cast<unsigned int>(m.size() + 1), QyGePoint2d(1, 1)),
                   Qycore::eInvalidIndex);
       }},
      {"remove first",
       [](QyDbPolyline& pl, Model& m) {
         EXPECT_EQ(pl.removeVertexAt(0), Qycore::eOk);
         m.erase(m.begin());
       }},
      {"remove in the middle",
       [](QyDbPolyline& pl, Model& m) {
         const auto at = static_cast<unsigned int>(m.size() / 2);
         EXPECT_EQ(pl.removeVertexAt(at), Qycore::eOk);
         m.erase(m.begin() + at);
       }},
      {"remove last",
       [](QyDbPolyline& pl, Model& m) {
         EXPECT_EQ(pl.removeVertexAt(static_cast<unsigned int>(m.size() - 1)), Qycore::eOk);
         m.pop_back();
       }},
      {"remove past the end fails",
       [](QyDbPolyline& pl, Model& m) {
         EXPECT_EQ(pl.removeVertexAt(static_cast<unsigned int>(m.size())), Qycore::eInvalidIndex);
       }},
      {"set a bulge (record replaced)",
       [](QyDbPolyline& pl, Model& m) {
         const auto at = static_cast<unsigned int>(m.size() / 3);
         EXPECT_EQ(pl.setBulgeAt(at, -0.5), Qycore::eOk);
         m[at].bulge = -0.5;
       }},
      {"set the last record's widths (record replaced)",
       [](QyDbPolyline& pl, Model& m) {
         EXPECT_EQ(pl.setWidthsAt(static_cast<unsigned int>(m.size() - 1), 1, 2), Qycore::eOk);
       }},
      {"set the first record's bulge",
       [](QyDbPolyline& pl, Model& m) {
         EXPECT_EQ(pl.setBulgeAt(0, 0.125), Qycore::eOk);
         m[0].bulge = 0.125;
       }},
      {"constant width (records rebuilt)",
       [](QyDbPolyline& pl, Model&) { EXPECT_EQ(pl.setConstantWidth(3), Qycore::eOk); }},
      {"move a point",
       [](QyDbPolyline& pl, Model& m) {
         const double v = ++next;
         EXPECT_EQ(pl.setPointAt(1, QyGePoint2d(v, v)), Qycore::eOk);
         m[1].x = m[1].y = v;
       }},
      {"read from a copy's filing",
       [](QyDbPolyline& pl, Model& m) {
         QyDbPolyline other;
         for (int i = 0; i < 5; ++i) {
           const double v = ++next;
           other.addVertexAt(QyGePoint2d(v, -v));
         }
         QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
         other.dwgOutFields(&filer);
         filer.Rewind();
         EXPECT_EQ(pl.dwgInFields(&filer), Qycore::eOk);
         m.clear();
         QyGePoint3d p;
         for (unsigned int i = 0; i < 5; ++i) {
           other.getPointAt(i, p);
           m.push_back({p.x, p.y, 0});
         }
       }},
#ifndef KV_SERVER_FAMILY
      {"reset",
       [](QyDbPolyline& pl, Model& m) {
         pl.reset(true, 4);
         m.assign(4, {0, 0, 0});
       }},
#endif
  };
  QyDbPolyline pl;
  Model model;
  for (int i = 0; i < 6; ++i) {
    pl.addVertexAt(QyGePoint2d(i, -i));
    model.push_back({static_cast<double>(i), static_cast<double>(-i), 0});
  }
  // Every edit twice over, so that each meets a list that an earlier edit changed.
  for (int round = 0; round < 2; ++round) {
    for (const Edit& edit : edits) {
      SCOPED_TRACE(edit.name);
      QyGePoint3d p;
      // Reads from the middle first: the index is built before the edit.
      pl.getPointAt(static_cast<unsigned int>(model.size() / 2), p);
      edit.apply(pl, model);
      ASSERT_EQ(pl.numVerts(), model.size());
      std::vector<const PolylineVertexNode*> walked;
      for (const PolylineVertexNode* v = pl.imp()->first; v != nullptr; v = v->next)
        walked.push_back(v);
      ASSERT_EQ(walked.size(), model.size());
      EXPECT_EQ(pl.imp()->last, walked.empty() ? nullptr : walked.back());
      for (unsigned int i = 0; i < model.size(); ++i) {
        ASSERT_EQ(pl.getPointAt(i, p), Qycore::eOk) << i;
        EXPECT_EQ(p.x, model[i].x) << i;
        EXPECT_EQ(p.y, model[i].y) << i;
        EXPECT_EQ(pl.imp()->At(i), walked[i]) << i;
        double bulge = 0;
        pl.getBulgeAt(i, bulge);
        EXPECT_EQ(bulge, model[i].bulge) << i;
      }
      EXPECT_EQ(pl.getPointAt(static_cast<unsigned int>(model.size()), p), Qycore::eInvalidIndex);
    }
  }
}

TEST_F(Polyline, ExtentsReachOverTheArcsIncludingTheClosingOne) {
  struct Case {
    const char* name;
    bool closed;
    double minX, minY, maxX, maxY;
  };
  const Case cases[] = {{"open", false, 0, -5, 10, 10}, {"closed", true, -5, -5, 10, 10}};
  for (const Case& c : cases) {
    QyDbPolyline pl;
    pl.addVertexAt(QyGePoint2d(0, 0), 1);  // the half circle below (0,0)-(10,0)
    pl.addVertexAt(QyGePoint2d(10, 0));
    pl.addVertexAt(QyGePoint2d(0, 10), 1);  // the closing half circle left of x = 0
    pl.setClosed(c.closed);
    QyDbExtents box(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 0, 0));
    ASSERT_EQ(pl.getGeomExtents(box), Qycore::eOk) << c.name;
    ExpectPointXY(box.minPoint(), c.minX, c.minY);
    ExpectPointXY(box.maxPoint(), c.maxX, c.maxY);
  }
}

#ifndef KV_SERVER_FAMILY
// The random-access index points at records; every structural change used to leave it
// pointing at freed ones.
TEST_F(Polyline, StructuralChangesDropTheRandomAccessIndex) {
  struct Change {
    const char* name;
    void (*apply)(QyDbPolyline&);
    unsigned int count;
  };
  const Change changes[] = {
      {"addVertexAt", [](QyDbPolyline& pl) { pl.addVertexAt(0, QyGePoint2d(-1, 0)); }, 4},
      {"append", [](QyDbPolyline& pl) { pl.addVertexAt(QyGePoint2d(-1, 0)); }, 4},
      {"removeVertexAt", [](QyDbPolyline& pl) { pl.removeVertexAt(0); }, 2},
      {"setBulgeAt", [](QyDbPolyline& pl) { pl.setBulgeAt(0, 0.5); }, 3},
      {"setWidthsAt", [](QyDbPolyline& pl) { pl.setWidthsAt(0, 1, 1); }, 3},
      {"setConstantWidth", [](QyDbPolyline& pl) { pl.setConstantWidth(2); }, 3},
      {"reset", [](QyDbPolyline& pl) { pl.reset(true, 2); }, 2},
      {"dwgInFields",
       [](QyDbPolyline& pl) {
         QyDbPolyline other;
         other.addVertexAt(QyGePoint2d(8, 8));
         QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
         other.dwgOutFields(&filer);
         filer.Rewind();
         pl.dwgInFields(&filer);
       },
       1},
  };
  for (const Change& change : changes) {
    QyDbPolyline pl;
    for (int i = 0; i < 3; ++i) pl.addVertexAt(QyGePoint2d(i, i));
    pl.beginBuffer();
    change.apply(pl);
    EXPECT_EQ(pl.numVerts(), change.count) << change.name;
    QyGePoint3d p;
    for (unsigned int i = 0; i < change.count; ++i)
      EXPECT_EQ(pl.getPointAt(i, p), Qycore::eOk) << change.name;
    pl.endBuffer();
  }
  // Reads and in-place writes go through a live index.
  QyDbPolyline pl;
  for (int i = 0; i < 3; ++i) pl.addVertexAt(QyGePoint2d(i, i));
  pl.beginBuffer();
  EXPECT_EQ(pl.setPointAt(2, QyGePoint3d(6, 6, 6)), Qycore::eOk);
  EXPECT_EQ(pl.setPointAt(3, QyGePoint3d(6, 6, 6)), Qycore::eInvalidIndex);
  pl.endBuffer();
  QyGePoint3d p;
  pl.getPointAt(2, p);
  ExpectPoint(p, 6, 6, 6);
}

TEST_F(Polyline, PolylineValuesAndScaledWidths) {
  QyDbPolyline pl;
  pl.setPlinegen(true);
  pl.setElevation(3);
  pl.setThickness(-2);
  pl.addVertexAt(QyGePoint2d(0, 0), 0, 1, 2);
  EXPECT_EQ(pl.sclaeWidth(1e-8), Qycore::eInvalidInput);
  ASSERT_EQ(pl.sclaeWidth(2), Qycore::eOk);
  double s = 0, e = 0;
  pl.getWidthsAt(0, s, e);
  EXPECT_EQ(s, 2);
  EXPECT_EQ(e, 4);
  EXPECT_EQ(pl.setXDataAt(0, nullptr), Qycore::eInvalidInput);  // a lightweight polyline
  EXPECT_EQ(pl.xDataAt(0, _T("X")), nullptr);
  pl.setPointZ(5);
  auto back = Back(pl, QyDb::kFileFiler);
  EXPECT_TRUE(back->hasPlinegen());
  EXPECT_EQ(back->elevation(), 3);
  EXPECT_EQ(back->thickness(), -2);
  QyGePoint3d p;
  back->getPointAt(0, p);
  EXPECT_EQ(p.z, 5);
  back->getWidthsAt(0, s, e);
  EXPECT_EQ(e, 4);
}

TEST_F(Polyline, TheContinuousLinetypeFlagLivesInExtendedData) {
  QyDbPolyline pl;
  pl.addVertexAt(QyGePoint2d(0, 0));
  EXPECT_FALSE(pl.IsCreateCountLine());
  EXPECT_TRUE(pl.setCreateContinuousLine());
  EXPECT_TRUE(pl.IsCreateCountLine());
  resbuf* list = pl.xData(QyDbPolyline::kContinuousLineApp);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->rbnext, nullptr);
  list->rbnext->resval.rint = 0;
  ASSERT_EQ(pl.setXData(list), Qycore::eOk);
  Kv::qyutRelRb(list);
  EXPECT_FALSE(pl.IsCreateCountLine());
  // It travels with the polyline.
  pl.setCreateContinuousLine();
  EXPECT_TRUE(Back(pl, QyDb::kCopyFiler)->IsCreateCountLine());
}

TEST_F(Polyline, OlderFilesCarryNoZAndNoType) {
  QyDbPolyline pl(QyDbPolyline::k2dPolyline);
  pl.addVertexAt(QyGePoint3d(1, 2, 3));
  QyDbDwgFiler filer(QyDb::kCopyFiler, 4);
  pl.dwgOutFields(&filer);
  filer.Rewind();
  QyDbPolyline back(QyDbPolyline::k3dPolyline);
  ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
  QyGePoint3d p;
  back.getPointAt(0, p);
  ExpectPoint(p, 1, 2, 0);
  EXPECT_EQ(back.getType(), QyDbPolyline::k3dPolyline);
}
#endif

TEST_F(Polyline, FilingKeepsEveryVertexKindAndValue) {
  const std::vector<QyDb::FilerType> types =
      kv::kServerFamily ? std::vector<QyDb::FilerType>{QyDb::kFileFiler, QyDb::kCopyFiler}
                        : std::vector<QyDb::FilerType>{QyDb::kFileFiler, QyDb::kCopyFiler,
                                                       QyDb::kUndoFiler, QyDb::kCustomEntityFiler};
  QyDbPolyline pl;
  pl.addVertexAt(QyGePoint3d(0, 0, 1));
  pl.addVertexAt(QyGePoint3d(10, 0, 2), 0, 1, 3);
  pl.addVertexAt(QyGePoint3d(10, 10, 3), -0.5);
  pl.addVertexAt(QyGePoint3d(0, 10, 4), 0.25, 0, 2);
  pl.setClosed(true);
  for (QyDb::FilerType type : types) {
    auto back = Back(pl, type);
    ASSERT_EQ(back->numVerts(), 4u);
    EXPECT_TRUE(back->isClosed());
    for (unsigned int i = 0; i < 4; ++i) {
      EXPECT_EQ(KindAt(*back, i), i + 1) << type;
      QyGePoint3d a, b;
      pl.getPointAt(i, a);
      back->getPointAt(i, b);
      EXPECT_TRUE(a.isEqualTo(b)) << type << " " << i;
      double b1 = 0, b2 = 0, s1 = 0, s2 = 0, e1 = 0, e2 = 0;
      pl.getBulgeAt(i, b1);
      back->getBulgeAt(i, b2);
      pl.getWidthsAt(i, s1, e1);
      back->getWidthsAt(i, s2, e2);
      EXPECT_EQ(b1, b2);
      EXPECT_EQ(s1, s2);
      EXPECT_EQ(e1, e2);
    }
  }
}

// The type travels with the polyline in both families, on every filer, closed or not.
TEST_F(Polyline, FilingKeepsTheType) {
  for (QyDbPolyline::PolylineType type :
       {QyDbPolyline::kLwPolyline, QyDbPolyline::k2dPolyline, QyDbPolyline::k3dPolyline}) {
    for (bool closed : {false, true}) {
      SCOPED_TRACE(testing::Message() << type << " " << closed);
      QyDbPolyline pl(type);
      pl.addVertexAt(QyGePoint3d(0, 0, 2));
      pl.addVertexAt(QyGePoint3d(4, 0, 2));
      pl.setClosed(closed);
      for (QyDb::FilerType filer : {QyDb::kFileFiler, QyDb::kCopyFiler}) {
        auto back = Back(pl, filer);
        EXPECT_EQ(back->getType(), type);
        EXPECT_EQ(back->isClosed(), closed);
      }
    }
  }
}

// A vertex given widths of 0 in a polyline with a constant width keeps them on every road:
// it was filed without widths and came back with the constant width.
TEST_F(Polyline, ZeroWidthsUnderAConstantWidthSurviveEveryRoad) {
  QyDbPolyline pl;
  pl.setConstantWidth(2);
  pl.addVertexAt(QyGePoint2d(0, 0));
  pl.addVertexAt(QyGePoint2d(1, 0), 0.5, 0, 0);
  pl.addVertexAt(QyGePoint2d(2, 0), 0, 0, 1);
  const double wanted[][2] = {{2, 2}, {0, 0}, {0, 1}};
  auto expectWidths = [&](const QyDbPolyline& p, const char* road) {
    ASSERT_EQ(p.numVerts(), 3u) << road;
    for (unsigned int i = 0; i < 3; ++i) {
      double s = -9, e = -9;
      p.getWidthsAt(i, s, e);
      EXPECT_EQ(s, wanted[i][0]) << road << " " << i;
      EXPECT_EQ(e, wanted[i][1]) << road << " " << i;
    }
  };
  expectWidths(pl, "as made");
  for (QyDb::FilerType type : {QyDb::kCopyFiler, QyDb::kUndoFiler, QyDb::kDeepCloneFiler})
    expectWidths(*Back(pl, type), type == QyDb::kCopyFiler   ? "copy"
                                  : type == QyDb::kUndoFiler ? "undo"
                                                             : "deep clone");
  CKvDataMemBlockArchive out;
  out.SetUpForWriting();
  {
    KvDataArchiveFiler filer(&out);
    ASSERT_EQ(pl.dwgOutFields(&filer), Qycore::eOk);
  }
  CKvDataMemBlockArchive in;
  in.SetUpForReading(out.data(), out.usedLength());
  KvDataArchiveFiler reader(&in);
  QyDbPolyline archived;
  ASSERT_EQ(archived.dwgInFields(&reader), Qycore::eOk);
  expectWidths(archived, "archive");
}

#ifndef KV_SERVER_FAMILY
// A vertex map whose only node cannot be copied (a code without a value kind) leaves the vertex
// without extended data: kept as a name with an empty chain, it was filed as an entry without
// nodes and read back as no entry, so a second round trip differed from the first.
TEST_F(Polyline, AVertexMapWithNothingToCopyLeavesNoEntry) {
  QyDbPolyline pl(QyDbPolyline::k2dPolyline);
  pl.addVertexAt(QyGePoint2d(0, 0));
  pl.addVertexAt(QyGePoint2d(1, 0));
  QyDbDwgFiler filer(QyDb::kUndoFiler, QyDb::kCurrentEntityVersion);
  ASSERT_EQ(pl.dwgOutFields(&filer), Qycore::eOk);
  const int32_t plain = filer.tell();
  resbuf* last = filer.firstItem();
  while (last->rbnext != nullptr) last = last->rbnext;
  ASSERT_EQ(last->restype, 1071);  // the last vertex's map: no entries
  last->resval.rlong = 1;
  filer.seek(0, 2);
  filer.writeString(_T("APP"));
  filer.writeLong(1);
  filer.writeInt16(1014);  // a code whose nodes carry nothing
  filer.writeUInt8(0);
  filer.Rewind();
  QyDbPolyline back;
  ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
  QyDbDwgFiler again(QyDb::kUndoFiler, QyDb::kCurrentEntityVersion);
  ASSERT_EQ(back.dwgOutFields(&again), Qycore::eOk);
  // Filed as the plain polyline is: no entry for the vertex.
  EXPECT_EQ(again.tell(), plain);
}
#endif

TEST_F(Polyline, AVertexFiledWithoutWidthsTakesTheConstantWidthWhenRead) {
  const int base = CurvePartItems();
  QyDbPolyline pl;
  pl.addVertexAt(QyGePoint2d(0, 0));
  pl.addVertexAt(QyGePoint2d(1, 0), 0.5);
  QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
  pl.dwgOutFields(&filer);
  ItemAt(filer, base + kConstantWidthItem)->resval.rreal = 3;
  filer.Rewind();
  QyDbPolyline back;
  ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
  EXPECT_EQ(KindAt(back, 0), 2);
  EXPECT_EQ(KindAt(back, 1), 4);
  double s = 0, e = 0;
  back.getWidthsAt(0, s, e);
  EXPECT_EQ(s, 3);
  EXPECT_EQ(e, 3);
}

// An unknown kind adds no vertex; the z values (and extended data) that follow the list used
// to be read for every kind, walking past the last vertex.
TEST_F(Polyline, AnUnknownKindAddsNoVertexAndShiftsNothingAfterIt) {
  const int base = CurvePartItems();
  QyDbPolyline pl;
  pl.addVertexAt(QyGePoint3d(1, 0, 5));
  pl.addVertexAt(QyGePoint3d(2, 0, 6));
  QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
  pl.dwgOutFields(&filer);
  resbuf* kind = ItemAt(filer, base + kFirstKindItem);
  ASSERT_EQ(kind->resval.rint, 1);
  kind->resval.rint = 7;
  filer.Rewind();
  QyDbPolyline back;
  EXPECT_EQ(back.dwgInFields(&filer), Qycore::eOk);
  ASSERT_EQ(back.numVerts(), 1u);
  QyGePoint3d p;
  back.getPointAt(0, p);
  EXPECT_EQ(p.x, 2);
}

// Filed bytes that end anywhere (a container file cut short) read without going past their
// end and without inventing vertices.
TEST_F(Polyline, ArchiveDataCutAnywhereReadsSafely) {
  QyDbPolyline pl;
  pl.addVertexAt(QyGePoint3d(1, 2, 3), 0.5, 1, 2);
  pl.addVertexAt(QyGePoint3d(4, 5, 6));
  CKvDataMemBlockArchive out;
  out.SetUpForWriting();
  {
    KvDataArchiveFiler filer(&out);
    ASSERT_EQ(pl.dwgOutFields(&filer), Qycore::eOk);
  }
  const std::vector<unsigned char> bytes(out.data(), out.data() + out.usedLength());
  for (size_t n = 0; n <= bytes.size(); ++n) {
    std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + n);
    CKvDataMemBlockArchive in;
    in.SetUpForReading(cut.data(), static_cast<int32_t>(cut.size()));
    KvDataArchiveFiler filer(&in);
    QyDbPolyline back;
    back.dwgInFields(&filer);
    EXPECT_LE(back.numVerts(), 2u) << n;
    if (n == bytes.size()) {
      ASSERT_EQ(back.numVerts(), 2u);
      QyGePoint3d p;
      back.getPointAt(1, p);
      ExpectPoint(p, 4, 5, 6);
    }
  }
}

// The polyline declares an implementation accessor of its own; the smart pointer must still reach
// the object's record through the object base.
TEST_F(Polyline, TheObjectPointerHoldsAndDeletesAPolylineInNoDatabase) {
  auto* pl = new QyDbPolyline();
  pl->addVertexAt(QyGePoint2d(0, 0));
  pl->addVertexAt(QyGePoint2d(1, 0));
  QyDbObjectPointer<QyDbPolyline> pointer(pl);
  EXPECT_EQ(pointer.openStatus(), Qycore::eOk);
  EXPECT_EQ(pointer->numVerts(), 2u);
  EXPECT_EQ(pointer.close(), Qycore::eOk);
  EXPECT_EQ(pointer.object(), nullptr);
}

}  // namespace
