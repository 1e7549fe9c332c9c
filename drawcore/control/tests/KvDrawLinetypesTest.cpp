// The static face's linetype loaders over linetype files: ezdxf's standard linetypes with its
// dash lengths, names found without regard to case, existing records kept or replaced, the
// error texts, the database the caller gives, and a reload that leaves nothing of the old
// pattern in the record or in the saved drawing as ezdxf reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "base/core/KvError.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/KvDrawIKvArx.h"
#include "drawcore/control/tests/LinetypeTestSupport.h"
#include "platform/testing/PythonCheck.h"

namespace {

// Dots are kept as the shortest dash, not as zero.
constexpr double kDashTolerance = 1e-9;

void ExpectDashes(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], kDashTolerance);
}

// A linetype with a text on its first dash, and the same name as three plain dashes.
constexpr const char* kMarked =
    "*MARKED,Marked line\nA,1.0,[\"T\",STANDARD,S=0.2,R=30,X=0.1,Y=-0.1],-0.5,0.5\n";
constexpr const char* kPlainMarked = "*MARKED,Plain now\nA,2.0,-0.25,0.75\n";

class StaticLinetypes : public LinetypeTest {};

// A new drawing already holds some of these names with dashes of its own: replacing gives each
// ezdxf's pattern.
TEST_F(StaticLinetypes, EveryStandardLinetypeLoadsWithEzdxfsDashes) {
  WriteStandardFile();
  if (IsSkipped()) return;
  for (const auto& [name, dashes] : standard) {
    SCOPED_TRACE(name);
    CString asked(name.c_str());
    asked.MakeLower();
    const QyDbObjectId id = KvDraw::LoadLinetypeFromFile(standardFile, asked, database, true);
    ASSERT_FALSE(id.isNull()) << CStringA(KvDraw::GetLastError()).GetString();
    EXPECT_EQ(Find(database, CString(name.c_str())), id);
    ExpectDashes(Dashes(id), dashes);
  }
}

TEST_F(StaticLinetypes, AnExistingLinetypeIsReplacedOnlyWhenAsked) {
  const CString first = WriteLin("first.lin", "*MINE,First\nA,1.0,-0.5\n");
  const CString second = WriteLin("second.lin", "*MINE,Second\nA,3.0,-1.0,0.5,-1.0\n");
  const QyDbObjectId id = KvDraw::LoadLinetypeFromFile(first, _T("Mine"), database, false);
  ASSERT_FALSE(id.isNull());
  {
    // Found without regard to case, named as the caller wrote it.
    QyDbObjectPointer<QyDbLinetypeTableRecord> record(id, QyDb::kForRead);
    CString stored;
    record->getNameEx(stored);
    EXPECT_EQ(stored, CString(_T("Mine")));
  }

  EXPECT_TRUE(KvDraw::LoadLinetypeFromFile(second, _T("mine"), database, false).isNull());
  ExpectDashes(Dashes(id), {1.0, -0.5});

  // The CAD API's callback reaches the same loader.
  KvDrawIKvArx callback;
  QyDbObjectId written;
  EXPECT_EQ(callback.LoadLinetypeFromFile(written, _T("MINE"), second, database, true), id);
  EXPECT_EQ(written, id);
  ExpectDashes(Dashes(id), {3.0, -1.0, 0.5, -1.0});
  QyDbObjectPointer<QyDbLinetypeTableRecord> record(id, QyDb::kForRead);
  CString comments;
  record->commentsEx(comments);
  EXPECT_EQ(comments, CString(_T("Second")));
}

TEST_F(StaticLinetypes, LoadingAllAddsEveryLinetypeAndReplacesOnlyWhenAsked) {
  WriteStandardFile();
  if (IsSkipped()) return;
  EXPECT_TRUE(KvDraw::LoadAllLinetypeFromFile(standardFile, database, true));
  for (const auto& [name, dashes] : standard) {
    SCOPED_TRACE(name);
    ExpectDashes(Dashes(Find(database, CString(name.c_str()))), dashes);
  }
  // Every one is there now: nothing more to add.
  EXPECT_FALSE(KvDraw::LoadAllLinetypeFromFile(standardFile, database, false));
  EXPECT_TRUE(KvDraw::LoadAllLinetypeFromFile(standardFile, database, true));
}

TEST_F(StaticLinetypes, FailuresLeaveTheirReasonAndANullId) {
  const CString file =
      WriteLin("errors.lin", "*GOOD,Good\nA,1,-1\n*BROKEN,Broken\nA,1,[\"T\",STANDARD,Q=2],-1\n");
  const CString missing = CString(folder->File("missing.lin").c_str());
  struct Case {
    const char* what;
    CString file;
    CString name;
    CString error;
  } cases[] = {
      {"unreadable file", missing, _T("GOOD"), _T("加载线型文件 ") + missing + _T("失败")},
      {"name not in the file", file, _T("ABSENT"), _T("文件中没有\"ABSENT\"线型数据")},
      {"definition gives no linetype", file, _T("broken"), _T("文件broken中线型数据无效")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kv::ErrObj().Clear();
    EXPECT_TRUE(KvDraw::LoadLinetypeFromFile(c.file, c.name, database, false).isNull());
    EXPECT_EQ(KvDraw::GetLastError(), c.error);
  }
  EXPECT_TRUE(KvDraw::LoadLinetypeFromFile(file, _T(""), database, false).isNull());
  EXPECT_FALSE(KvDraw::LoadAllLinetypeFromFile(missing, database, true));
  EXPECT_TRUE(Find(database, _T("BROKEN")).isNull());
}

TEST_F(StaticLinetypes, TheGivenDatabaseReceivesTheLinetypeNotTheWorkingOne) {
  COcxDlg* second = Make();
  ASSERT_NE(second, nullptr);
  QyDbDatabase* working = Kv::qydbHostApplicationServices()->workingDatabase();
  QyDbDatabase* other =
      KvDraw::GetDatabase(second) == working ? database : KvDraw::GetDatabase(second);
  ASSERT_NE(other, working);
  ASSERT_NE(other, nullptr);
  const CString file = WriteLin("one.lin", "*ONLYHERE,Given\nA,1,-1\n*ALSOHERE,Given\nA,2,-2\n");

  const QyDbObjectId id = KvDraw::LoadLinetypeFromFile(file, _T("ONLYHERE"), other, false);
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(id.database(), other);
  EXPECT_EQ(Find(other, _T("ONLYHERE")), id);
  EXPECT_TRUE(Find(working, _T("ONLYHERE")).isNull());
  // Replacing looks in the given database too.
  EXPECT_EQ(KvDraw::LoadLinetypeFromFile(file, _T("ONLYHERE"), other, true), id);

  EXPECT_TRUE(KvDraw::LoadAllLinetypeFromFile(file, other, false));
  EXPECT_FALSE(Find(other, _T("ALSOHERE")).isNull());
  EXPECT_TRUE(Find(working, _T("ALSOHERE")).isNull());
}

// The record read back after a reload: every dash plain, nothing of the text dash left.
TEST_F(StaticLinetypes, AReloadLeavesNothingOfTheOldPattern) {
  const CString marked = WriteLin("marked.lin", kMarked);
  const CString plain = WriteLin("plain.lin", kPlainMarked);
  const QyDbObjectId id = KvDraw::LoadLinetypeFromFile(marked, _T("MARKED"), database, false);
  ASSERT_FALSE(id.isNull()) << CStringA(KvDraw::GetLastError()).GetString();
  {
    QyDbObjectPointer<QyDbLinetypeTableRecord> record(id, QyDb::kForRead);
    const TCHAR* text = nullptr;
    ASSERT_EQ(record->textAt(0, text), Qycore::eOk) << "the first file carries a text";
  }
  ASSERT_EQ(KvDraw::LoadLinetypeFromFile(plain, _T("MARKED"), database, true), id);
  QyDbObjectPointer<QyDbLinetypeTableRecord> record(id, QyDb::kForRead);
  ASSERT_EQ(record->numDashes(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TCHAR* text = nullptr;
    EXPECT_NE(record->textAt(i, text), Qycore::eOk);
    EXPECT_EQ(record->shapeNumberAt(i), 0);
    EXPECT_TRUE(record->shapeStyleAt(i).isNull());
    EXPECT_EQ(record->shapeScaleAt(i), 1.0);
    EXPECT_EQ(record->shapeRotationAt(i), 0.0);
    EXPECT_EQ(record->shapeOffsetAt(i).x, 0.0);
    EXPECT_EQ(record->shapeOffsetAt(i).y, 0.0);
  }
  ExpectDashes(Dashes(id), {2.0, -0.25, 0.75});
}

// What ezdxf reads of the linetype's pattern: the element codes with their values.
constexpr const char* kLtypeReader = R"PY(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
lt = d.linetypes.get(sys.argv[2])
tags = lt.pattern_tags.tags
print('complex', int(lt.pattern_tags.is_complex_type()))
print('dashes', sum(1 for t in tags if t.code == 49))
for t in tags:
    if t.code in (9, 74, 75, 340, 46, 50, 44, 45):
        print(t.code, t.value)
)PY";

TEST_F(StaticLinetypes, TheSavedLinetypeOfAReloadHoldsNoneOfTheOldShapes) {
  if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  ASSERT_FALSE(
      KvDraw::LoadLinetypeFromFile(WriteLin("m.lin", kMarked), _T("MARKED"), database, false)
          .isNull());
  ASSERT_FALSE(
      KvDraw::LoadLinetypeFromFile(WriteLin("p.lin", kPlainMarked), _T("MARKED"), database, true)
          .isNull());
  const std::string path = folder->File("reloaded.dxf");
  ASSERT_NE(KvDraw::SaveDwg(control, CString(path.c_str()), nullptr, 409, nullptr, nullptr), 0);
  const std::string script = folder->Write("ltype.py", kLtypeReader);
  std::istringstream read(
      kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path + " MARKED"));
  std::string key;
  std::string value;
  std::vector<std::string> elements;
  int complex = -1, dashes = -1;
  while (read >> key >> value) {
    if (key == "complex")
      complex = std::stoi(value);
    else if (key == "dashes")
      dashes = std::stoi(value);
    // A plain dash may carry a 74 of 0; anything else is an element.
    else if (!(key == "74" && value == "0"))
      elements.push_back(key + "=" + value);
  }
  EXPECT_EQ(complex, 0);
  EXPECT_EQ(dashes, 3);
  EXPECT_TRUE(elements.empty()) << elements.front();
}

// An erased record of the name is the one replaced, and it is handed back usable again.
TEST_F(StaticLinetypes, ReplacingAnErasedLinetypeBringsItBack) {
  const CString file = WriteLin("gone.lin", "*GONE,Gone\nA,1,-1\n");
  const QyDbObjectId id = KvDraw::LoadLinetypeFromFile(file, _T("GONE"), database, false);
  ASSERT_FALSE(id.isNull());
  {
    QyDbObjectPointer<QyDbLinetypeTableRecord> record(id, QyDb::kForWrite);
    ASSERT_EQ(record->erase(), Qycore::eOk);
  }
  EXPECT_EQ(KvDraw::LoadLinetypeFromFile(file, _T("GONE"), database, true), id);
  EXPECT_EQ(Find(database, _T("GONE")), id);
  QyDbObjectPointer<QyDbLinetypeTableRecord> record(id, QyDb::kForRead);
  ASSERT_EQ(record.openStatus(), Qycore::eOk);
  EXPECT_FALSE(record->isErased());
}

// Pattern files through the static face: every pattern as a hatch, one pattern by its exact
// name, none for a name the file lacks.
TEST_F(StaticLinetypes, PatternFilesGiveOneHatchPerPattern) {
  const std::string path = folder->Write(
      "two.pat", "*LINES,Plain lines\n0, 0,0, 0,1\n*CROSS,Crossed\n0, 0,0, 0,1\n90, 0,0, 0,1\n");
  const CString file(path.c_str());
  std::vector<CString> names, descriptions;
  std::vector<QyDbHatch*> hatches;
  ASSERT_TRUE(KvDraw::LoadPattern(file, names, descriptions, hatches));
  EXPECT_EQ(names, (std::vector<CString>{_T("LINES"), _T("CROSS")}));
  EXPECT_EQ(descriptions, (std::vector<CString>{_T("Plain lines"), _T("Crossed")}));
  ASSERT_EQ(hatches.size(), 2u);
  EXPECT_EQ(hatches[1]->numPatternDefinitions(), 2);
  for (QyDbHatch* hatch : hatches) delete hatch;

  std::unique_ptr<QyDbHatch> cross(KvDraw::LoadPatternDefinition(file, _T("CROSS")));
  ASSERT_NE(cross, nullptr);
  EXPECT_EQ(cross->numPatternDefinitions(), 2);
  EXPECT_EQ(KvDraw::LoadPatternDefinition(file, _T("ABSENT")), nullptr);
  EXPECT_EQ(KvDraw::LoadPatternDefinition(CString(folder->File("none.pat").c_str()), _T("CROSS")),
            nullptr);
}

}  // namespace
