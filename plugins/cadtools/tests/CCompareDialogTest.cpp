// The comparison panel in a started control's dock bar over two ezdxf drawings (an old one in
// the preview, a new one open): its rows and counts, the marks of a chosen row in both views'
// pixels and none while the panel is hidden, the columns at a given width, and a second read
// that drops the rows of the drawing it replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadshell/public/IKvKvCADPublic.h"
#include "cadshell/public/KvCADPublic.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CGridCtrl.h"
#include "platform/ui/CWinApp.h"
#include "platform/win/MessageBox.h"
#include "plugins/cadtools/CCompareDialog.h"
#include "plugins/cadtools/CadToolsCommands.h"
#include "plugins/cadtools/KvTabDrawCircle.h"
#include "plugins/cadtools/KvTabDrawMatrix.h"
#include "plugins/cadtools/tests/CadToolsFront.h"

namespace {

// argv: the old drawing, the new one. The new one moves the line by 50 along x, drops the text
// and adds a circle; the line keeps its handle.
constexpr const char* kDrawings = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
d.entitydb.handles.reset('20000')
m = d.modelspace()
line = m.add_line((0, 0), (25.4, -7.8))
text = m.add_text('GONE', height=2.5, dxfattribs={'insert': (100, 100)})
d.saveas(sys.argv[1])
line.translate(50, 0, 0)
m.delete_entity(text)
m.add_circle((200, 0), 5)
d.saveas(sys.argv[2])
)PY";

constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

using cadtoolstest::Front;
using cadtoolstest::RunCommand;

// The number of pixels of the colour in the control's view.
int Count(COcxDlg* control, COLORREF colour) {
  COcxDoc* document = control->GetDocument();
  KvViewData* view = KvDisplay::ViewData(document->DisplayHandle());
  if (view == nullptr) return -1;
  CDC* dc = document->GetViewDC();
  int n = 0;
  for (int y = 0; y < static_cast<int>(view->GetVylong()); ++y)
    for (int x = 0; x < static_cast<int>(view->GetVxlong()); ++x)
      if (dc->GetPixel(x, y) == colour) ++n;
  return n;
}

// A device context that keeps the ends of the lines drawn on it.
class LineEnds : public CDC {
 public:
  BOOL LineTo(int x, int y) override {
    ends.emplace_back(x, y);
    return TRUE;
  }
  std::vector<std::pair<long, long>> ends;
};

class ComparePanel : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    m_keptHandles = Kv::IsSupportEntHandle();
    Kv::SetIsSupportEntHandle(true);
    host = Make(RECT{0, 0, 900, 700});
    ASSERT_NE(host, nullptr);
    front.front = host;
    KvCADPublic::getInstance()->Regist(&front);
    const std::string script = folder->Write("drawings.py", kDrawings);
    oldPath = folder->File("old.dxf");
    newPath = folder->File("new.dxf");
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + oldPath + " " + newPath).c_str()),
              0);
    ASSERT_EQ(KvDraw::ReadDwg(host, CString(newPath.c_str()), false,
                              Qycore::kReadAll | Qycore::kReadKeepHandles, nullptr, nullptr, 0,
                              nullptr, false, 0),
              1);
    RunCommand(_T("Kv_ComPareDialog"));
    panel = dynamic_cast<CCompareDialog*>(
        KvDraw::GetDockbarDialog(RUNTIME_CLASS(CCompareDialog), host));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetSafeHwnd(), nullptr);
    ASSERT_NE(panel->previewControl(), nullptr);
  }
  void TearDown() override {
    KvCADPublic::getInstance()->Regist(nullptr);
    if (host != nullptr) Kv::SetIsSupportEntHandle(m_keptHandles);
    ControlTest::TearDown();
  }
  // Chooses the file in the panel's open dialog, as a person does.
  void Choose(const std::string& path) {
    UiDialogScript script;
    script.Then([&](CDialog& d) {
      static_cast<CFileDialog&>(d).UiSelectFile(CString(path.c_str()));
      d.EndDialog(IDOK);
    });
    panel->SendMessage(WM_COMMAND, CCompareDialog::kChoose, 0);
    EXPECT_EQ(script.Pending(), 0u);
  }
  // "position kind" per row.
  std::vector<std::wstring> Rows() {
    std::vector<std::wstring> rows;
    CMyListCtrl& list = panel->resultList();
    for (int i = 0; i < list.GetItemCount(); ++i)
      rows.push_back(std::wstring(list.GetItemText(i, 0).GetString()) + L" " +
                     list.GetItemText(i, 1).GetString());
    return rows;
  }
  bool StartEnabled() { return panel->GetDlgItem(CCompareDialog::kStart)->IsWindowEnabled() != 0; }
  void Pick(int row) {
    MyListEvent event;
    event.kind = MyListEvent::kSelChange;
    event.list = &panel->resultList();
    event.selectedItem = row;
    panel->SendMessage(kListEventMessage, reinterpret_cast<WPARAM>(&event), 0);
  }
  int RowOf(const wchar_t* kind) {
    const std::vector<std::wstring> rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].find(kind) != std::wstring::npos) return static_cast<int>(i);
    return -1;
  }

  Front front;
  // The chosen folder goes to the program's profile, which needs a program object.
  CWinApp app;
  COcxDlg* host = nullptr;
  CCompareDialog* panel = nullptr;
  std::string oldPath, newPath;

 private:
  bool m_keptHandles = false;
};

TEST_F(ComparePanel, ListsEachDifferenceOnceWithItsKindAndPositionAndCountsThem) {
  EXPECT_FALSE(StartEnabled());
  Choose(oldPath);
  EXPECT_TRUE(StartEnabled());
  EXPECT_EQ(KvDraw::GetProfileStringW(L"OpenDir", L"", L"Compare"),
            CString((folder->Path() + "/").c_str()));
  WinMessageBoxScript boxes;
  panel->SendMessage(WM_COMMAND, CCompareDialog::kStart, 0);
  // The old line's middle (12.7, -3.9) is cut to whole numbers, as is the dropped text's middle,
  // which hangs on the widths of the font the system finds: it is worked out from the text's own
  // extents. The added circle's row is its point nearest its middle.
  const int dropped = RowOf(L"删除");
  ASSERT_GE(dropped, 0);
  QyDbExtents box;
  {
    QyDbObjectPointer<QyDbEntity> text(panel->rowIds()[static_cast<size_t>(dropped)],
                                       QyDb::kForRead);
    ASSERT_EQ(text.openStatus(), Qycore::eOk);
    ASSERT_EQ(text->getGeomExtents(box), Qycore::eOk);
  }
  const int middleX = static_cast<int>((box.minPoint().x + box.maxPoint().x) / 2);
  const int middleY = static_cast<int>((box.minPoint().y + box.maxPoint().y) / 2);
  EXPECT_GT(middleX, 100);
  EXPECT_EQ(middleY, 101);
  const std::wstring droppedRow =
      L"(" + std::to_wstring(middleX) + L", " + std::to_wstring(middleY) + L") 删除";
  std::vector<std::wstring> rows = Rows();
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::wstring>{droppedRow, L"(12, -3) 修改", L"(205, 0) 增加"}));
  EXPECT_EQ(panel->rowIds().size(), 3u);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "发现删除1出、修改1处、增加1处");
  // The open drawing stays the one commands go to.
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), host);
}

TEST_F(ComparePanel, AChosenRowIsMarkedInBothViewsOnlyWhileThePanelIsShown) {
  Choose(oldPath);
  WinMessageBoxScript boxes;
  panel->SendMessage(WM_COMMAND, CCompareDialog::kStart, 0);
  COcxDlg* preview = panel->previewControl();
  EXPECT_EQ(Count(host, kCyan), 0);
  EXPECT_EQ(Count(preview, kYellow), 0);
  // An added entity's stored marks lie where the open drawing has it, which the preview, zoomed
  // to the dropped text before, does not show.
  const struct {
    const wchar_t* kind;
    bool inPreview;
  } rows[] = {{L"修改", true}, {L"删除", true}, {L"增加", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(CStringA(row.kind).GetString());
    Pick(RowOf(row.kind));
    KvDraw::UpdateDisplay(host);
    KvDraw::UpdateDisplay(preview);
    EXPECT_GT(Count(host, kCyan), 0);
    EXPECT_GT(Count(host, kYellow), 200);
    if (row.inPreview) {
      EXPECT_GT(Count(preview, kCyan), 0);
      EXPECT_GT(Count(preview, kYellow), 200);
    }
  }
  // Hidden: the marks stay set but draw nothing, in either view.
  RunCommand(_T("Kv_ComPareDialog"));
  EXPECT_EQ(KvDraw::IsShowDockbarDialog(RUNTIME_CLASS(CCompareDialog), host), 0);
  KvDraw::UpdateDisplay(host);
  KvDraw::UpdateDisplay(preview);
  EXPECT_EQ(Count(host, kCyan), 0);
  EXPECT_EQ(Count(host, kYellow), 0);
  EXPECT_EQ(Count(preview, kCyan), 0);
  EXPECT_EQ(Count(preview, kYellow), 0);
  RunCommand(_T("Kv_ComPareDialog"));
  KvDraw::UpdateDisplay(host);
  EXPECT_GT(Count(host, kYellow), 200);
}

TEST_F(ComparePanel, ReadingAnotherFileDropsTheRowsAndMarksOfTheDrawingItReplaces) {
  Choose(oldPath);
  WinMessageBoxScript boxes;
  panel->SendMessage(WM_COMMAND, CCompareDialog::kStart, 0);
  Pick(RowOf(L"删除"));
  ASSERT_NE(panel->hostRectangle(), nullptr);
  Choose(newPath);
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(panel->rowIds().empty());
  KvDraw::UpdateDisplay(host);
  EXPECT_EQ(Count(host, kCyan), 0);
  EXPECT_EQ(Count(host, kYellow), 0);
  // A drawing that cannot be read says so and leaves nothing to compare.
  boxes.Answer(IDOK);
  Choose(folder->File("missing.dxf"));
  EXPECT_FALSE(StartEnabled());
  ASSERT_FALSE(boxes.Shown().empty());
  EXPECT_EQ(boxes.Shown().back().text, "打开dwg文件" + folder->File("missing.dxf") + "失败");
}

TEST_F(ComparePanel, TheListsColumnsShareItsWidthTwoFifthsToThreeFifths) {
  CWnd& grid = panel->resultList().GetGridCtrl();
  RECT r;
  grid.GetWindowRect(&r);
  panel->ScreenToClient(&r);
  grid.MoveWindow(r.left, r.top, 203, r.bottom - r.top);
  RECT client;
  panel->GetClientRect(&client);
  panel->SendMessage(WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
  EXPECT_EQ(panel->resultList().GetGridCtrl().GetColumnWidth(0), 80);
  EXPECT_EQ(panel->resultList().GetGridCtrl().GetColumnWidth(1), 120);
  EXPECT_EQ(panel->resultList().GetGridCtrl().GetItemText(0, 0), CString(_T("坐标")));
  EXPECT_EQ(panel->resultList().GetGridCtrl().GetItemText(0, 1), CString(_T("修改说明")));
  EXPECT_EQ(panel->resultList().GetGridCtrl().GetItemFormat(0, 1) & DT_CENTER, DT_CENTER);
}

// Without a drawing in front the command switches nothing and says nothing.
TEST_F(ComparePanel, TheCommandWithoutADrawingInFrontDoesNothing) {
  ASSERT_EQ(KvDraw::IsShowDockbarDialog(RUNTIME_CLASS(CCompareDialog), host), 1);
  front.front = nullptr;
  WinMessageBoxScript boxes;
  RunCommand(_T("Kv_ComPareDialog"));
  EXPECT_EQ(KvDraw::IsShowDockbarDialog(RUNTIME_CLASS(CCompareDialog), host), 1);
  EXPECT_TRUE(boxes.Shown().empty());
}

// Each side is cut to whole units before it is halved; the outline runs upper left, lower left,
// lower right, upper right and back.
TEST_F(ComparePanel, TheMarksCentreOnWholeHalfSidesAndOutlineTheCornersInTurn) {
  const struct {
    double lowX, lowY, highX, highY;
    double x, y;
  } centres[] = {
      {10, 0, 10.6, 0.6, 10, 0},
      {10, -4, 13.9, 3.9, 11, -1},
      {-3.5, 2, 0, 7, -2.5, 4},
  };
  for (const auto& c : centres) {
    const QyGePoint3d centre = KvTabDrawCircle::CentreOf(
        {QyGePoint3d(c.lowX, c.highY, 0), QyGePoint3d(c.lowX, c.lowY, 0),
         QyGePoint3d(c.highX, c.highY, 0), QyGePoint3d(c.highX, c.lowY, 0)});
    EXPECT_DOUBLE_EQ(centre.x, c.x);
    EXPECT_DOUBLE_EQ(centre.y, c.y);
  }
  KvTabDrawMatrix mark(host);
  mark.m_corners = {QyGePoint3d(0, 40, 0), QyGePoint3d(0, 0, 0), QyGePoint3d(60, 40, 0),
                    QyGePoint3d(60, 0, 0)};
  mark.m_useStored = true;
  LineEnds dc;
  mark.Draw(&dc);
  EXPECT_TRUE(dc.ends.empty()) << "not shown yet";
  mark.m_shown = 1;
  mark.Draw(&dc);
  const auto At = [&](double x, double y) {
    const CPoint p = KvDraw::DocToViewCoord(host, QyGePoint3d(x, y, 0));
    return std::pair<long, long>(p.x, p.y);
  };
  EXPECT_EQ(dc.ends,
            (std::vector<std::pair<long, long>>{At(0, 0), At(60, 0), At(60, 40), At(0, 40)}));
  // The circle: 400 points round the centre and back, then the arrow's three lines.
  KvTabDrawCircle circle(host);
  circle.m_useStored = true;
  circle.m_shown = 1;
  LineEnds round;
  circle.Draw(&round);
  ASSERT_EQ(round.ends.size(), 403u);
  const auto [x, y] = At(0, 0);
  using Point = std::pair<long, long>;
  EXPECT_EQ(round.ends[0], Point(x + 1, y + 99));
  EXPECT_EQ(round.ends[399], Point(x, y + 100));
  EXPECT_EQ(round.ends[400], Point(x + 70, y + 71));
  EXPECT_EQ(round.ends[401], Point(x + 30, y + 20));
  EXPECT_EQ(round.ends[402], Point(x + 20, y + 31));
  // With the panel hidden neither draws.
  RunCommand(_T("Kv_ComPareDialog"));
  LineEnds hidden;
  mark.Draw(&hidden);
  circle.Draw(&hidden);
  EXPECT_TRUE(hidden.ends.empty());
}

}  // namespace
