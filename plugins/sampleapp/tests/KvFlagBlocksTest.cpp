// Flags placed from an ezdxf flag drawing in the modules' folder: one block per file under a
// safe name, references tagged "FlagBh", bare file names only, the text of the nearest flag
// within 50 units, and the tags kept through a DXF save and reopen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "plugins/sampleapp/KvSignatures.h"
#include "plugins/sampleapp/tests/SampleAppDrawingTest.h"
#include "plugins/sampleapp/SampleAppRegistration.h"
#include "platform/testing/PythonCheck.h"

namespace {

// argv 1 the drawing the flags go into (two circles far apart keep the view over all of it),
// argv 2 the flag drawing: a pole and a pennant.
constexpr const char* kDrawingScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
m.add_circle((-200, -200), 1)
m.add_circle((1000, 200), 1)
d.saveas(sys.argv[1])
f = ezdxf.new('R2010')
p = f.modelspace()
p.add_line((0, 0), (0, 6))
p.add_line((0, 6), (4, 5))
p.add_line((4, 5), (0, 4))
f.saveas(sys.argv[2])
)PY";

// The flags of the saved drawing as ezdxf reads them: a line per INSERT, its block name and
// its "FlagBh" data. A drawing of a version before 2007 carries characters beyond its code page
// as "\U+" escapes, which ezdxf hands on as they stand in extended data: they are decoded here.
constexpr const char* kReadScript = R"PY(
import sys, ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode
sys.stdout.reconfigure(encoding='utf-8')
d = ezdxf.readfile(sys.argv[1])
print('audit errors %d' % len(d.audit().errors))
print('FlagBh registered' if 'FlagBh' in d.appids else 'FlagBh not registered')
for e in d.modelspace().query('INSERT'):
    if e.has_xdata('FlagBh'):
        items = ';'.join('%d=%s' % (code, decode_dxf_unicode(value) if d.dxfversion < 'AC1021'
                                   else value) for code, value in e.get_xdata('FlagBh'))
        print('%s|%.3f,%.3f|%s' % (e.dxf.name, e.dxf.insert.x, e.dxf.insert.y, items))
)PY";

std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }

class FlagBlocks : public SampleAppDrawingTest {
 protected:
  void SetUp() override {
    SampleAppDrawingTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The flag drawing lies in the modules' folder under a name of this test's own, so that
    // tests running side by side never share one.
    static std::atomic<int> count{0};
    flagName = "kvflagtest-" + std::to_string(::getpid()) + "-" + std::to_string(++count) + ".dxf";
    flagPath = Narrow(KvDraw::GetOcxAppPath()) + "/" + flagName;
    const std::string path = MakeDrawing("drawings", kDrawingScript, "'" + flagPath + "'");
    ASSERT_TRUE(std::filesystem::exists(flagPath));
    ShowWhole();
    ReadDrawing(path);
  }
  void TearDown() override {
    std::error_code ignored;
    if (!flagPath.empty()) std::filesystem::remove(flagPath, ignored);
    SampleAppDrawingTest::TearDown();
  }

  static bool Call(const TCHAR* function, const CString& fields, CString* answer = nullptr) {
    KvResbuf input, output;
    input.AddString(fields.GetString());
    const bool done = Kv::CallCustomFunction(function, &input, &output);
    if (answer != nullptr) *answer = output.GetCount() > 0 ? output.AtString(0) : CString();
    return done;
  }
  bool Insert(const wchar_t* text, double x, double y) const {
    CString fields;
    fields.Format(_T("\"%s\",\"%s\",%.6f,%.6f"), CString(flagName.c_str()).GetString(), text, x, y);
    return Call(_T("InsertFlag"), fields);
  }
  // The flag text at the point, or "-" when there is none.
  static CString FlagAt(double x, double y) {
    CString fields, answer;
    fields.Format(_T("%.6f,%.6f"), x, y);
    return Call(_T("GetFlagBh"), fields, &answer) ? answer : CString(_T("-"));
  }
  std::vector<QyDbObjectId> References() const {
    std::vector<QyDbObjectId> ids;
    for (const QyDbObjectId& id : ModelSpace()) {
      QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
      if (reference.openStatus() == Qycore::eOk) ids.push_back(id);
    }
    return ids;
  }
  int EntitiesOfBlock(const QyDbObjectId& block) const {
    QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForRead);
    QyDbBlockTableRecordIterator* iterator = nullptr;
    if (record.openStatus() != Qycore::eOk ||
        record->newIterator(iterator, true, true) != Qycore::eOk)
      return -1;
    int count = 0;
    for (; !iterator->done(); iterator->step(true, true)) ++count;
    delete iterator;
    return count;
  }
  CString FullPath() const {
    CString path;
    path.Format(_T("%s\\%s"), KvDraw::GetOcxAppPath().GetString(),
                CString(flagName.c_str()).GetString());
    return path;
  }

  std::string flagName, flagPath;
};

// Two flags of one file share one block, named by a safe base name and a hash of the path, not
// by the path; a later flag of the file reuses it without reading the file again.
TEST_F(FlagBlocks, FlagsOfOneFileShareOneSafelyNamedBlock) {
  ASSERT_TRUE(Insert(L"F-1", 10, 20));
  ASSERT_TRUE(Insert(L"F-2", -30, 40));
  std::filesystem::remove(flagPath);
  ASSERT_TRUE(Insert(L"F-3", 60, 0)) << "the block is in the drawing already";
  const std::vector<QyDbObjectId> references = References();
  ASSERT_EQ(references.size(), 3u);
  QyDbObjectId block;
  for (const QyDbObjectId& id : references) {
    QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
    if (block.isNull()) block = reference->blockTableRecord();
    EXPECT_EQ(reference->blockTableRecord(), block);
    EXPECT_DOUBLE_EQ(reference->scaleFactors().sx, 1.0);
    EXPECT_DOUBLE_EQ(reference->rotation(), 0.0);
  }
  QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForRead);
  ASSERT_EQ(record.openStatus(), Qycore::eOk);
  CString name;
  record->getNameEx(name);
  EXPECT_EQ(name, sampleapp::SignatureBlockName(FullPath()));
  EXPECT_LT(name.FindOneOf(_T("/\\:")), 0) << Narrow(name);
  EXPECT_EQ(EntitiesOfBlock(block), 3) << "the flag drawing's three lines";
  EXPECT_EQ(FlagAt(10, 20), CString(L"F-1"));
  EXPECT_EQ(FlagAt(-30, 40), CString(L"F-2"));
}

// Only a bare name of a file in the modules' folder is read; anything else, and a missing
// coordinate, places nothing.
TEST_F(FlagBlocks, OnlyBareFileNamesOfTheModulesFolderAreRead) {
  const std::string outside = folder->File("outside.dxf");
  std::filesystem::copy_file(flagPath, outside);
  const std::string climbing =
      "../" + std::filesystem::path(Narrow(KvDraw::GetOcxAppPath())).filename().string() + "/" +
      flagName;
  const struct Case {
    const char* name;
    CString fields;
  } cases[] = {
      {"an absolute path", CString(("\"" + outside + "\",\"X\",0,0").c_str())},
      {"a path that climbs back into the folder",
       CString(("\"" + climbing + "\",\"X\",0,0").c_str())},
      {"a folder part", CString(("\"./" + flagName + "\",\"X\",0,0").c_str())},
      {"a backslash folder part", CString(("\"sub\\\\" + flagName + "\",\"X\",0,0").c_str())},
      {"the folder above", _T("\"..\",\"X\",0,0")},
      {"no name", _T("\"\",\"X\",0,0")},
      {"a missing file", _T("\"kvflagtest-none.dxf\",\"X\",0,0")},
      {"no y", CString(("\"" + flagName + "\",\"X\",0").c_str())},
      {"a y that is no number", CString(("\"" + flagName + "\",\"X\",0,\"up\"").c_str())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Call(_T("InsertFlag"), c.fields));
  }
  EXPECT_TRUE(References().empty());
  KvResbuf none, output;
  EXPECT_FALSE(Kv::CallCustomFunction(_T("InsertFlag"), &none, &output));
  EXPECT_TRUE(Insert(L"X", 0, 0)) << "the same file by its bare name";
}

TEST_F(FlagBlocks, TheNearestFlagWithATextWithinFiftyUnitsAnswers) {
  ASSERT_TRUE(Insert(L"lone", 0, 0));
  ASSERT_TRUE(Insert(L"near", 300, 10));
  ASSERT_TRUE(Insert(L"far", 300, 20));
  ASSERT_TRUE(Insert(L"untagged", 600, 5));
  ASSERT_TRUE(Insert(L"next", 600, 15));
  // The nearer reference at 600 carries an integer where the text belongs.
  for (const QyDbObjectId& id : References()) {
    QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForWrite);
    if (!reference->position().isEqualTo(QyGePoint3d(600, 5, 0))) continue;
    resbuf* data = Kv::qyutBuildList(1001, _T("FlagBh"), 1070, 7, 1000, _T("hidden"), 0);
    ASSERT_EQ(reference->setXData(data), Qycore::eOk);
    Kv::qyutRelRb(data);
  }
  const double d49 = 49 / std::sqrt(2.0), d51 = 51 / std::sqrt(2.0);
  const struct Case {
    const char* name;
    double x, y;
    const wchar_t* text;
  } cases[] = {
      {"49 units away", d49, d49, L"lone"},
      {"51 units away, inside the search square", d51, d51, L"-"},
      {"51 units along an axis", 51, 0, L"-"},
      {"at 10 and 20 units", 300, 0, L"near"},
      {"an integer first is passed over", 600, 0, L"next"},
      {"nothing near", 800, 0, L"-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FlagAt(c.x, c.y), CString(c.text));
  }
  CString answer;
  EXPECT_FALSE(Call(_T("GetFlagBh"), _T("0"), &answer)) << "no y";
  EXPECT_FALSE(Call(_T("GetFlagBh"), _T("\"a\",0"), &answer)) << "an x that is no number";
}

TEST_F(FlagBlocks, FlagTextsSurviveADxfSaveAndReopen) {
  ASSERT_TRUE(Insert(L"甲-1", 5, 5));
  ASSERT_TRUE(Insert(L"B 2", 200, 100));
  const std::string saved = folder->File("flags.dxf");
  ASSERT_EQ(KvDraw::SaveDwg(control, CString(saved.c_str()), nullptr, 409, nullptr, nullptr), 1);
  const std::string script = folder->Write("read.py", kReadScript);
  const std::string name = Narrow(sampleapp::SignatureBlockName(FullPath()));
  const std::string listed = kvtest::CommandOutput("/usr/bin/python3 " + script + " " + saved);
  EXPECT_NE(listed.find(name + "|5.000,5.000|1000=甲-1\n"), std::string::npos) << listed;
  EXPECT_NE(listed.find(name + "|200.000,100.000|1000=B 2\n"), std::string::npos) << listed;
  EXPECT_NE(listed.find("audit errors 0\nFlagBh registered\n"), std::string::npos) << listed;
  ReadDrawing(saved);
  EXPECT_EQ(References().size(), 2u);
  EXPECT_EQ(FlagAt(6, 4), CString(L"甲-1"));
  EXPECT_EQ(FlagAt(210, 90), CString(L"B 2"));
}

}  // namespace
