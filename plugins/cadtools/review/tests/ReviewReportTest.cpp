// The review report of a drawing's known marks: a page that tidy finds clean, one table a mark
// whose cells hold the mark's texts as text (markup in a comment stays text), a picture a mark
// named by its handle that Pillow opens and a headless Chromium shows, all in the user's
// folder; the page is opened once written.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/PythonCheck.h"
#include "platform/win/CodePage.h"
#include "platform/win/ShellExecute.h"
#include "plugins/cadtools/review/CKvLeadMarkEnt.h"
#include "plugins/cadtools/review/CKvPolygonalMarkEnt.h"
#include "plugins/cadtools/review/CKvViewMarkEnt.h"
#include "plugins/cadtools/review/KvMarkIdSets.h"
#include "plugins/cadtools/review/KvReviewReport.h"
#include "plugins/cadtools/review/tests/ReviewMarkFixture.h"

namespace {

using namespace CKvReviewcomments;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Per table, sorted (the page follows the set's order): reviewer, designer, number, comment,
// feedback and status cells, whether the comment holds an element, and whether Pillow opens
// the picture; then whether the pictures' names differ.
constexpr const char* kReadScript = R"PY(
import os, sys
from urllib.parse import unquote
from bs4 import BeautifulSoup
from PIL import Image
page = sys.argv[1]
soup = BeautifulSoup(open(page, encoding='utf-8').read(), 'html.parser')
print('charset', soup.find('meta').get('charset'))
names = []
lines = []
for t in soup.find_all('table'):
    rows = t.find_all('tr')
    first = [c.get_text() for c in rows[0].find_all(['td', 'th'])]
    rest = [r.find_all(['td', 'th'])[1] for r in rows[1:]]
    img = t.find('img')
    ok = False
    if img is not None:
        names.append(img['src'])
        with Image.open(os.path.join(os.path.dirname(page), unquote(img['src']))) as im:
            im.load()
            ok = im.size[0] > 0
    lines.append('|'.join([first[2], first[4], first[5]] + [c.get_text() for c in rest]) +
                 ' %s %s' % (rest[0].find(True) is not None, ok))
print('\n'.join(sorted(lines)))
print('distinct', len(set(names)) == len(names))
)PY";

class ReviewReport : public ReviewMarks {
 protected:
  void SetUp() override {
    ReviewMarks::SetUp();
    user = std::make_unique<kvtest::EnvironmentScope>("USERPROFILE", folder->Path());
  }
  void TearDown() override {
    user.reset();
    ReviewMarks::TearDown();
  }

  void Add(CKvBaseMark* mark, const wchar_t* comment, int number, int status) {
    mark->textBox().m_text = comment;
    mark->statusFlag().m_number = static_cast<std::uint8_t>(number);
    mark->statusFlag().m_statusKind = status;
    mark->m_reviewers.push_back(CString(L"李工"));
    mark->m_feedback = L"已改 & 复核";
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, mark), Qycore::eOk);
    mark->close();
    AddMarkId(id);
  }

  std::unique_ptr<kvtest::EnvironmentScope> user;
};

TEST_F(ReviewReport, OneTableAMarkWithItsTextsAndPicture) {
  if (!kvtest::HavePythonModule("bs4") || !kvtest::HavePythonModule("PIL"))
    GTEST_SKIP() << "python3-bs4 or python3-pil is missing";
  auto* view = new CKvViewMarkEnt();
  view->m_secondPoint = QyGePoint3d(40, 30, 0);
  view->m_cloudStep = 4;
  view->setLabelPoint(QyGePoint3d(60, 50, 0));
  Add(view, L"<b>x</b>", 7, 3);
  auto* lead = new CKvLeadMarkEnt();
  lead->m_firstPoint = QyGePoint3d(100, 0, 0);
  lead->m_secondPoint = QyGePoint3d(140, 20, 0);
  lead->setLabelPoint(QyGePoint3d(150, 40, 0));
  Add(lead, L"标注 \"缺失\"", 7, 1);
  auto* polygon = new CKvPolygonalMarkEnt();
  polygon->m_points = {{0, 100, 0}, {40, 100, 0}, {20, 140, 0}};
  polygon->m_cloudStep = 3;
  polygon->setLabelPoint(QyGePoint3d(50, 150, 0));
  Add(polygon, L"字高", 9, 0);

  WinShellRecorder shell;
  const CString page = OutputDrawingReport(control);
  ASSERT_FALSE(page.IsEmpty());
  const std::string path = WinWideToMultiByte(std::wstring_view(page.GetString()), CP_UTF8);
  EXPECT_EQ(std::filesystem::path(path).parent_path(),
            std::filesystem::path(folder->Path()) / "reviewreport");
  ASSERT_EQ(shell.Calls().size(), 1u) << "opened once, when written";
  if (std::filesystem::exists("/usr/bin/tidy")) {
    EXPECT_EQ(kvtest::CommandOutput("/usr/bin/tidy -q -e '" + path + "' 2>&1; echo rc=$?"),
              "rc=0\n");
  }
  const std::string script = folder->Write("read.py", kReadScript);
  EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 " + script + " '" + path + "'"),
            "charset utf-8\n"
            "李工|未命名|7|<b>x</b>|已改 & 复核|拒绝修改 False True\n"
            "李工|未命名|7|标注 \"缺失\"|已改 & 复核|未修改 False True\n"
            "李工|未命名|9|字高|已改 & 复核|已修改 False True\n"
            "distinct True\n");
  if (std::filesystem::exists("/usr/bin/chromium")) {
    // A copy of the page beside it says, once the browser has loaded it, which pictures it
    // shows (decoded with a size).
    std::string copy = Slurp(path);
    copy.insert(copy.rfind("</body>"),
                "<script>window.onload=()=>{document.body.dataset.shown=[...document.images]"
                ".map(i=>i.complete&&i.naturalWidth>0).join(',')}</script>");
    const std::string checked =
        (std::filesystem::path(path).parent_path() / "checked.html").string();
    {
      std::ofstream out(checked, std::ios::binary);
      out << copy;
    }
    // Root may not start the browser's sandbox; a user does.
    const std::string sandbox = geteuid() == 0 ? " --no-sandbox" : "";
    const std::string dom = kvtest::CommandOutput(
        "timeout 60 /usr/bin/chromium --headless --disable-gpu" + sandbox + " --user-data-dir='" +
        folder->File("browser") + "' --dump-dom 'file://" + checked + "' 2>/dev/null");
    EXPECT_NE(dom.find("data-shown=\"true,true,true\""), std::string::npos) << dom.substr(0, 300);
  }
}

// Without a file name the report is "空文档"; a drawing's report takes its base name.
TEST_F(ReviewReport, TheReportIsNamedAfterTheDrawing) {
  EXPECT_EQ(ReportBaseName(CString()), CString(L"空文档"));
  EXPECT_EQ(ReportBaseName(CString(L"/home/u/图纸/一层平面.dwg")), CString(L"一层平面"));
  EXPECT_EQ(ReportStatusText(4), CString(L"有争议"));
  EXPECT_EQ(ReportStatusText(9), CString());
}

}  // namespace
