// The program's advanced-tools pane as the public plug-in sees it.
#include "cadshell/KvAdvancedToolsDialogToolbar.h"

#include <gtest/gtest.h>

namespace {

TEST(KvAdvancedToolsDialogToolbar, ListsTheAdvancedCommandsInOrder) {
  const KvCADDockingButton expected[] = {
      {L"浏览/绘图模式", L"KvC_SwitchEditMode", L"kvstatus.png"},
      {L"文字查找", L"Kv_FindText", L"findtext.png"},
      {L"导出PDF", L"KvCloud_ExportPdf", L"dwgtopdf.png"},
      {L"导出JPG", L"KvCloud_ExportJpg", L"dwgtojpg.png"},
      {L"DWG版本转换", L"KvCloud_SaveDwg", L"VersionTrans.png"},
      {L"图纸剪切", L"Kv_ShowDWGCUTDialog", L"dwgcut.png"},
      {L"图纸比较", L"Kv_ComPareDialog", L"compare.png"},
      {L"批量打印", L"KvC_BitchPrint", L""},
      {L"导入PDF", L"KvC_OpenPdf", L""},
      {L"布局输出到DWG", L"KvC_ExportLayoutToDWG", L""},
  };
  KvAdvancedToolsDialogToolbar toolbar;
  const auto& buttons = toolbar.GetButtons();
  // The sizes are compared with an assertion that ends the test, because the loop indexes both
  // lists with the same counter and a shorter expected list would be read past its end.
  ASSERT_EQ(buttons.size(), std::size(expected));
  // Position counts too: two buttons that swapped places fail at both indexes, and the trace
  // prints which ones.
  for (size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(buttons[i].caption, expected[i].caption);
    EXPECT_EQ(buttons[i].command, expected[i].command);
    EXPECT_EQ(buttons[i].image, expected[i].image);
  }
  EXPECT_EQ(toolbar.paneName(), CString(L"高级工具"));
  EXPECT_TRUE(toolbar.isDefaultShow());
}

TEST(KvAdvancedToolsDialogToolbar, MakesThePaneTwoHundredPixelsWideAndLeavesItsSide) {
  KvAdvancedToolsDialogToolbar toolbar;
  CRect rect(40, 10, 41, 300);
  XTPDockingPaneDirection side = xtpPaneDockRight;
  toolbar.getDefaultParam(rect, side);
  // The left edge stays and the right edge becomes 40 + 200 = 240, replacing the 41 passed in; top
  // 10 and bottom 300 are kept.
  EXPECT_EQ(rect, CRect(40, 10, 240, 300));
  EXPECT_EQ(side, xtpPaneDockRight);
}

}  // namespace
