// The spreadsheets embedded in OLE frames written to ".xls" files: a frame holding a workbook
// that python3-xlwt made gives a file that olefile takes for a compound file with the
// workbook's "Workbook" stream; two frames of one second end "-1" and "-2"; a name already
// taken, by a file or a link, is never written over or through; the frame under a point,
// border included, and the first of two; no frames, an empty or a missing folder give nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/picture/QyDbOle2Frame.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/FileApi.h"
#include "platform/win/WinPath.h"
#include "plugins/sampleapp/KvExcelExport.h"
#include "plugins/sampleapp/SampleAppRegistration.h"

namespace {

// argv 1: the workbook to write, with a sheet of a text and a number, the text given in argv 2.
constexpr const char* kWorkbook = R"PY(
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet('表1')
sheet.write(0, 0, sys.argv[2])
sheet.write(1, 0, 42.5)
book.save(sys.argv[1])
)PY";

// For each file after argv 1: whether olefile takes it for a compound file, and whether its
// "Workbook" stream is that of the workbook in argv 1.
constexpr const char* kCheck = R"PY(
import sys, olefile
with olefile.OleFileIO(sys.argv[1]) as source:
    want = source.openstream('Workbook').read()
for name in sys.argv[2:]:
    ok = olefile.isOleFile(name)
    same = False
    if ok:
        with olefile.OleFileIO(name) as ole:
            same = ole.openstream('Workbook').read() == want
    print(int(ok), int(same))
)PY";

class ExcelExport : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    sampleapp::RegisterAll();
    if (kvtest::CommandOutput("/usr/bin/python3 -c 'import xlwt, olefile; print(1)'") != "1\n")
      GTEST_SKIP() << "python3-xlwt and python3-olefile are needed";
    COcxDlg* control = Make();
    ASSERT_NE(control, nullptr);
    KvDraw::SetCurOcxHandle(control);
    database = KvDraw::GetDatabase(control);
    const std::string script = folder->Write("book.py", kWorkbook);
    for (const char* text : {"first", "second"}) {
      const std::string path = folder->File(std::string(text) + ".xls");
      kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path + " " + text);
      books.push_back(path);
    }
    check = folder->Write("check.py", kCheck);
    out = folder->MakeFolder("out");
    // The temporary folder is the test's own: the search under a point writes every frame there
    // and names only the first, and tests running side by side must not meet in a shared one.
    temporaryScope = std::make_unique<kvtest::EnvironmentScope>("TMPDIR", folder->Path());
  }
  void TearDown() override {
    sampleapp::UnregisterFunctions();
    ControlTest::TearDown();
  }
  // A frame over (x1, y1)-(x2, y2) holding the bytes of the workbook file.
  void AddFrame(const std::string& book, double x1, double y1, double x2, double y2) {
    const std::string bytes = kvtest::ReadFile(book);
    ASSERT_FALSE(bytes.empty()) << book;
    auto* frame = new QyDbOle2Frame();
    frame->setCompoundDocument(reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int32_t>(bytes.size()));
    QyRectangle3d at;
    at.lowLeft = QyGePoint3d(x1, y1, 0);
    at.lowRight = QyGePoint3d(x2, y1, 0);
    at.upRight = QyGePoint3d(x2, y2, 0);
    at.upLeft = QyGePoint3d(x1, y2, 0);
    frame->setPosition(at);
    frame->setType(QyDbOle2Frame::kEmbedded);
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    ASSERT_EQ(space->appendAcDbEntity(frame), Qycore::eOk);
    frame->close();
  }
  // The check's line for each written file against the workbook.
  std::string Checked(const std::string& book, const std::vector<std::string>& files) {
    std::string command = "/usr/bin/python3 " + check + " " + book;
    for (const std::string& f : files) command += " '" + f + "'";
    return kvtest::CommandOutput(command);
  }
  static std::vector<std::string> Names(const KvResbuf& list) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < list.GetCount(); ++i) {
      CString name;
      if (list.AtString(i, name)) names.push_back(WinNativePath(name.GetString()));
    }
    return names;
  }
  static void Remove(const std::vector<std::string>& files) {
    for (const std::string& f : files) std::filesystem::remove(f);
  }

  QyDbDatabase* database = nullptr;
  std::unique_ptr<kvtest::EnvironmentScope> temporaryScope;
  std::vector<std::string> books;
  std::string check;
  std::string out;
};

TEST_F(ExcelExport, TwoFramesOfOneSecondGiveTwoWorkbooksEndingOneAndTwo) {
  AddFrame(books[0], 0, 0, 100, 50);
  AddFrame(books[1], 200, 0, 300, 50);
  const SYSTEMTIME now = {2026, 3, 0, 7, 23, 5, 9, 0};
  const CString folderName(out.c_str());
  std::vector<CString> names;
  ASSERT_TRUE(sampleapp::ExportFrames(nullptr, &folderName, names, &now));
  ASSERT_EQ(names.size(), 2u);
  // Year, month, day, minute and second without leading zeros; the hour is not in it.
  EXPECT_EQ(names[0], folderName + _T("/20263759-1.xls"));
  EXPECT_EQ(names[1], folderName + _T("/20263759-2.xls"));
  const std::string first = WinNativePath(names[0].GetString());
  const std::string second = WinNativePath(names[1].GetString());
  EXPECT_EQ(Checked(books[0], {first}), "1 1\n");
  EXPECT_EQ(Checked(books[1], {second}), "1 1\n");
  EXPECT_EQ(kvtest::ReadFile(first), kvtest::ReadFile(books[0])) << "the bytes as they are";

  // Taken names are passed over: a file is left as it was, a link is not written through.
  const std::string victim = folder->Write("victim.txt", "keep");
  std::filesystem::create_symlink(victim, out + "/20263759-3.xls");
  names.clear();
  ASSERT_TRUE(sampleapp::ExportFrames(nullptr, &folderName, names, &now));
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], folderName + _T("/20263759-4.xls"));
  EXPECT_EQ(names[1], folderName + _T("/20263759-5.xls"));
  EXPECT_EQ(kvtest::ReadFile(victim), "keep");
  EXPECT_EQ(Checked(books[0], {first}), "1 1\n") << "the first file is untouched";
}

// The functions: every frame to the temporary folder or to a given one, the frame under a
// point (its border counts; of two, the first); an empty or missing folder is refused and
// writes nothing, not even to the root folder.
TEST_F(ExcelExport, TheFunctionsWriteTheFramesAskedFor) {
  AddFrame(books[0], 0, 0, 100, 50);
  AddFrame(books[1], 50, 0, 300, 50);
  KvResbuf none, all;
  ASSERT_TRUE(Kv::CallCustomFunction(_T("sampleapp_GetExcel"), &none, &all));
  const std::vector<std::string> temporary = Names(all);
  ASSERT_EQ(temporary.size(), 2u);
  EXPECT_EQ(Checked(books[0], {temporary[0]}) + Checked(books[1], {temporary[1]}), "1 1\n1 1\n");
  EXPECT_EQ(std::filesystem::path(temporary[0]).parent_path(),
            std::filesystem::path(WinTempFolder()).parent_path());
  Remove(temporary);

  const struct {
    double x, y;
    int book;  // -1: none
  } points[] = {{100, 50, 0}, {75, 25, 0}, {300, 0, 1}, {301, 25, -1}, {150, 51, -1}};
  for (const auto& p : points) {
    KvResbuf in, found;
    in.AddPoint(QyGePoint3d(p.x, p.y, 0));
    EXPECT_EQ(Kv::CallCustomFunction(_T("WdrpFun_SearchExcel"), &in, &found), p.book >= 0)
        << p.x << " " << p.y;
    const std::vector<std::string> names = Names(found);
    ASSERT_EQ(names.size(), p.book >= 0 ? 1u : 0u);
    if (p.book >= 0) {
      EXPECT_EQ(Checked(books[static_cast<size_t>(p.book)], names), "1 1\n");
    }
    Remove(names);
  }

  KvResbuf into, written;
  into.AddString(CString(out.c_str()));
  ASSERT_TRUE(Kv::CallCustomFunction(_T("WdrpFun_SearchAllExcel"), &into, &written));
  ASSERT_EQ(Names(written).size(), 2u);
  EXPECT_EQ(std::filesystem::path(Names(written)[1]).parent_path(), std::filesystem::path(out));

  const std::string file = folder->Write("plain.txt", "x");
  for (const std::string& bad : {std::string(), out + "/missing", file}) {
    KvResbuf in, nothing;
    in.AddString(CString(bad.c_str()));
    EXPECT_FALSE(Kv::CallCustomFunction(_T("WdrpFun_SearchAllExcel"), &in, &nothing)) << bad;
    EXPECT_EQ(nothing.GetCount(), 0);
  }
  EXPECT_FALSE(Kv::CallCustomFunction(_T("WdrpFun_SearchAllExcel"), &none, nullptr));
  EXPECT_FALSE(std::filesystem::exists(out + "/missing"));
}

TEST_F(ExcelExport, ADrawingWithoutFramesGivesNothing) {
  KvResbuf none, point, folderItem, answers;
  point.AddPoint(QyGePoint3d(0, 0, 0));
  folderItem.AddString(CString(out.c_str()));
  EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_GetExcel"), &none, &answers));
  EXPECT_FALSE(Kv::CallCustomFunction(_T("WdrpFun_SearchExcel"), &point, &answers));
  EXPECT_FALSE(Kv::CallCustomFunction(_T("WdrpFun_SearchAllExcel"), &folderItem, &answers));
  EXPECT_EQ(answers.GetCount(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(out));
}

}  // namespace
