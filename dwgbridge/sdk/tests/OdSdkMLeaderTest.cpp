// The kit's multileaders: a text and a block multileader of ezdxf's, flat or in a tilted plane,
// explode into the fragments ezdxf's virtual entities give for them, read and written back; what a
// multileader leaves out its style gives; the nesting of their parts is checked as the file is
// read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/sdk/OdDbMLeader.h"
#include "dwgbridge/sdk/OdDbMText.h"
#include "dwgbridge/sdk/OdDbSolid.h"
#include "dwgbridge/sdk/OdDbSpline.h"
#include "dwgbridge/sdk/tests/EzdxfFragments.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace {

using ezdxffragments::Fragment;
using ezdxffragments::Fragments;
using ezdxffragments::kTol;

// Two multileaders: a text with a dogleg and two leader lines whose arrowheads are a block of
// the drawing, and a turned block with two leader lines on its right and the filled arrow; in
// the XY plane, or "tilted" into a plane through (1, 2, 3) about the X axis.
const char* const kMakeScript = R"(import sys, ezdxf
from ezdxf.math import Vec2, UCS
from ezdxf.render import mleader
doc = ezdxf.new(sys.argv[2])
ucs = UCS(origin=(1, 2, 3), ux=(1, 0, 0), uz=(0, -1, 1)) if sys.argv[3] == "tilted" else None
arrow = doc.blocks.new("MYARROW")
arrow.add_line((0, 0), (-1, 0.3))
arrow.add_line((0, 0), (-1, -0.3))
tag = doc.blocks.new("TAG")
tag.add_circle((0, 0), 1)
msp = doc.modelspace()
ml = msp.add_multileader_mtext("Standard")
ml.set_content("Hello\\Pworld", char_height=2.5, alignment=mleader.TextAlignment.left)
ml.set_arrow_properties(name="MYARROW", size=1.5)
ml.set_connection_properties(dogleg_length=3)
ml.add_leader_line(mleader.ConnectionSide.left, [Vec2(-20, -10)])
ml.add_leader_line(mleader.ConnectionSide.left, [Vec2(-25, 5), Vec2(-15, 8)])
ml.build(insert=Vec2(5, 2), ucs=ucs)
mb = msp.add_multileader_block("Standard")
mb.set_content(name="TAG", scale=2.0)
mb.set_connection_properties(dogleg_length=4)
mb.add_leader_line(mleader.ConnectionSide.right, [Vec2(60, 30)])
mb.add_leader_line(mleader.ConnectionSide.right, [Vec2(55, -10), Vec2(50, -12)])
mb.build(insert=Vec2(40, 10), rotation=15, ucs=ucs)
doc.saveas(sys.argv[1])
)";

// Every multileader's virtual entities, once the file audits clean: the kind, the points (those
// of references and solids in their plane's own coordinates) and, after a bar, the text of a
// text or the block, rotation and scale of a reference.
const std::string kExplodeScript = std::string("import sys, ezdxf\n") +
                                   ezdxffragments::kExplodePython +
                                   "explode(sys.argv[1], \"MULTILEADER\", \"MULTILEADER\")\n";

std::string Shell(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  pclose(pipe);
  return output;
}

void AddPoint(const OdGePoint3d& p, Fragment& fragment) {
  fragment.points.insert(fragment.points.end(), {p.x, p.y, p.z});
}

Fragments ExplodeAll(OdDbDatabase* db) {
  Fragments leaders;
  OdDbBlockTableRecordPtr space(db->getModelSpaceId().safeOpenObject());
  for (const OdDbObjectId& id : space->entityIds()) {
    auto* leader = OdDbMLeader::cast(id.safeOpenObject().get());
    if (leader == nullptr) continue;
    leaders.emplace_back();
    OdRxObjectPtrArray fragments;
    EXPECT_EQ(leader->explode(fragments), eOk);
    for (const OdRxObjectPtr& p : fragments) {
      Fragment fragment;
      if (auto* line = OdDbLine::cast(p.get())) {
        fragment.kind = "LINE";
        AddPoint(line->startPoint(), fragment);
        AddPoint(line->endPoint(), fragment);
      } else if (auto* solid = OdDbSolid::cast(p.get())) {
        fragment.kind = "SOLID";
        for (int i = 0; i < 4; ++i) {
          OdGePoint3d q;
          solid->getPointAt(i, q);
          AddPoint(q, fragment);
        }
      } else if (auto* ref = OdDbBlockReference::cast(p.get())) {
        fragment.kind = "INSERT";
        AddPoint(ref->position(), fragment);
        OdDbBlockTableRecordPtr block(ref->blockTableRecord().safeOpenObject());
        fragment.text = block->getName().utf8();
        const double degrees = ref->rotation() * 180 / std::acos(-1.0);
        fragment.rotation = std::fmod(std::fmod(degrees, 360) + 360, 360);
        fragment.scale = ref->scaleFactors().sx;
      } else if (auto* text = OdDbMText::cast(p.get())) {
        fragment.kind = "MTEXT";
        AddPoint(text->location(), fragment);
        fragment.text = text->contents().utf8();
      } else {
        fragment.kind = p->isA()->name();
      }
      EXPECT_EQ(OdDbEntity::cast(p.get())->layerId(), leader->layerId()) << fragment.kind;
      leaders.back().push_back(fragment);
    }
  }
  return leaders;
}

class SdkMLeader : public ::testing::Test {
 protected:
  ExHostAppServices services;

  OdDbDatabasePtr read(const std::string& text) {
    OdDbDatabasePtr back = services.createDatabase(false);
    back->readDxf(text.data(), text.size());
    return back;
  }
};

TEST_F(SdkMLeader, MultileadersExplodeIntoEzdxfsVirtualEntitiesReadAndWritten) {
  if (!kvtest::HaveEzdxf())
    GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  kvtest::TempFolder folder("odsdk-mleader");
  const std::string make = folder.Write("make.py", kMakeScript);
  const std::string explode = folder.Write("explode.py", kExplodeScript);
  for (const auto& [version, plane] :
       {std::pair{"R2000", "flat"}, std::pair{"R2018", "flat"}, std::pair{"R2018", "tilted"}}) {
    SCOPED_TRACE(std::string(version) + " " + plane);
    const std::string path = folder.File(std::string("mleaders-") + version + plane + ".dxf");
    ASSERT_EQ(
        Shell("/usr/bin/python3 '" + make + "' '" + path + "' " + version + " " + plane + " 2>&1"),
        "");
    const Fragments want = ezdxffragments::ParseFragments(
        Shell("/usr/bin/python3 '" + explode + "' '" + path + "' 2>&1"), "MULTILEADER");
    ASSERT_EQ(want.size(), 2u);
    ASSERT_EQ(want[0].size(), 8u) << "the text, and per leader line its arrow and lines";
    ASSERT_EQ(want[0][0].text, "Hello\\Pworld");
    OdDbDatabasePtr db = read(kvtest::ReadFile(path));
    ezdxffragments::ExpectSameFragments(ExplodeAll(db.get()), want, true);

    // Written at the oldest version a multileader has and at a newer one.
    for (int to : {OdDb::kDHL_1015, OdDb::kDHL_1027}) {
      SCOPED_TRACE(to);
      const std::string written = folder.File("written-" + std::to_string(to) + ".dxf");
      db->writeFile(OdString(written), OdDb::kDxf, to);
      const Fragments again = ezdxffragments::ParseFragments(
          Shell("/usr/bin/python3 '" + explode + "' '" + written + "' 2>&1"), "MULTILEADER");
      ezdxffragments::ExpectSameFragments(again, want, false);
      ezdxffragments::ExpectSameFragments(ExplodeAll(read(kvtest::ReadFile(written)).get()), want,
                                          true);
    }
  }
}

TEST_F(SdkMLeader, ContextGroupsThatDoNotNestAreRefusedAndAMultileaderWithoutContextGivesNothing) {
  const std::string head =
      "0\nSECTION\n2\nENTITIES\n0\nMULTILEADER\n8\n0\n100\nAcDbEntity\n100\nAcDbMLeader\n";
  const std::string tail = "0\nENDSEC\n0\nEOF\n";
  const std::string context = "300\nCONTEXT_DATA{\n", leader = "302\nLEADER{\n";
  const std::string line = "304\nLEADER_LINE{\n10\n1\n20\n2\n30\n0\n";
  const struct {
    const char* what;
    std::string body;
  } refused[] = {
      {"a closing group without its part", "301\n}\n"},
      {"a leader closed in the entity", context + "301\n}\n303\n}\n"},
      {"a line outside a leader", context + line + "305\n}\n301\n}\n"},
      {"a leader inside a leader", context + leader + leader + "303\n}\n303\n}\n301\n}\n"},
      {"a second context", context + "301\n}\n" + context + "301\n}\n"},
      {"the entity ends inside its context", context + leader},
      {"a number that is none", context + "40\nbig\n301\n}\n"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(read(head + c.body + tail), OdError);
  }
  OdDbDatabasePtr db = read(head + "170\n1\n" + tail);
  OdDbBlockTableRecordPtr space(db->getModelSpaceId().safeOpenObject());
  ASSERT_EQ(space->entityIds().size(), 1u);
  OdDbMLeaderPtr m = OdDbMLeader::cast(space->entityIds()[0].safeOpenObject().get());
  ASSERT_FALSE(m.isNull());
  EXPECT_EQ(m->context(), nullptr);
  OdRxObjectPtrArray fragments;
  EXPECT_EQ(m->explode(fragments), eOk);
  EXPECT_TRUE(fragments.empty());
}

TEST_F(SdkMLeader, WhatTheMultileaderLeavesOutItsStyleGives) {
  // A text leader whose one line runs from the origin to a landing at (8, 0), with a dogleg of
  // 2 along X and the filled arrow of size 2; what kind of leader it is, and whether it has a
  // dogleg, comes from the style unless the multileader says.
  const auto drawing = [](const std::string& own, const std::string& style) {
    return "0\nSECTION\n2\nENTITIES\n0\nMULTILEADER\n5\nB0\n8\n0\n100\nAcDbEntity\n8\n0\n100\n"
           "AcDbMLeader\n300\nCONTEXT_DATA{\n40\n1\n140\n2\n290\n1\n304\nTEXT\n12\n10\n22\n0\n32\n"
           "0\n302\nLEADER{\n291\n1\n10\n8\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n40\n2\n304\n"
           "LEADER_LINE{\n10\n0\n20\n0\n30\n0\n305\n}\n303\n}\n301\n}\n340\nA0\n" +
           own +
           "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n0\nMLEADERSTYLE\n5\nA0\n100\nAcDbMLeaderStyle\n" +
           style + "0\nENDSEC\n0\nEOF\n";
  };
  const struct {
    const char* what;
    std::string own, style;
    std::vector<std::string> kinds;
    OdDbMLeader::LeaderType type;
  } cases[] = {
      {"straight with a dogleg",
       "",
       "173\n1\n291\n1\n",
       {"OdDbMText", "OdDbSolid", "OdDbLine", "OdDbLine"},
       OdDbMLeader::kStraightLeader},
      {"straight without a dogleg",
       "",
       "173\n1\n291\n0\n",
       {"OdDbMText", "OdDbSolid", "OdDbLine"},
       OdDbMLeader::kStraightLeader},
      {"a spline, which has no dogleg",
       "",
       "173\n2\n291\n1\n",
       {"OdDbMText", "OdDbSolid", "OdDbSpline"},
       OdDbMLeader::kSplineLeader},
      {"invisible leaders", "", "173\n0\n", {"OdDbMText"}, OdDbMLeader::kInVisibleLeader},
      {"the multileader's own type first",
       "170\n1\n291\n0\n",
       "173\n0\n291\n1\n",
       {"OdDbMText", "OdDbSolid", "OdDbLine"},
       OdDbMLeader::kStraightLeader},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OdDbDatabasePtr db = read(drawing(c.own, c.style));
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round == 0 ? "read" : "written and read back");
      OdDbBlockTableRecordPtr space(db->getModelSpaceId().safeOpenObject());
      ASSERT_EQ(space->entityIds().size(), 1u);
      OdDbMLeaderPtr m = OdDbMLeader::cast(space->entityIds()[0].safeOpenObject().get());
      ASSERT_FALSE(m.isNull());
      ASSERT_NE(OdDbMLeaderStyle::cast(m->MLeaderStyle().openObject().get()), nullptr);
      EXPECT_EQ(m->leaderLineType(), c.type);
      EXPECT_EQ(m->contentType(), OdDbMLeader::kMTextContent) << "the style's by default";
      EXPECT_EQ(m->numLeaders(), 1);
      OdRxObjectPtrArray fragments;
      EXPECT_EQ(m->explode(fragments), eOk);
      std::vector<std::string> kinds;
      for (const OdRxObjectPtr& p : fragments) kinds.push_back(p->isA()->name());
      EXPECT_EQ(kinds, c.kinds);
      // The line starts where the arrow ends and runs to the landing, or past it to the dogleg's
      // end without one.
      if (kinds.size() > 2 && kinds[2] == "OdDbLine") {
        auto* line = OdDbLine::cast(fragments[2].get());
        EXPECT_NEAR(line->startPoint().x, 2, kTol);
        EXPECT_NEAR(line->endPoint().x, kinds.size() == 4 ? 8 : 10, kTol);
      }
      OdMemoryStreamPtr stream = OdMemoryStream::createNew();
      db->writeFile(stream.get(), OdDb::kDxf, OdDb::kDHL_1027);
      db = read(std::string(stream->data().begin(), stream->data().end()));
    }
  }
}

}  // namespace
