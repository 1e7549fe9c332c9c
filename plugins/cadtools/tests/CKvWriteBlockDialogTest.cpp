// The write-block command: its dialog shows the write-block layout with its pick buttons and
// closes on either button, leaving the files beside it as they were.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/TempFolder.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/UiResources.h"
#include "plugins/cadtools/CKvWriteBlockDialog.h"
#include "plugins/cadtools/CadToolsCommands.h"

namespace {

// Opens the write-block dialog through its row in the command table, once for each closing button,
// and compares its texts, pick buttons and a few pixels with fixed values. The script has to stand
// before the command is called, because the call returns only when the script has ended the
// dialog.
QyRxFunctionPtr WriteBlockCommand() {
  for (const cadtools::CadToolsCommand& row : cadtools::CadToolsCommands())
    if (CString(row.name) == _T("Kv_WBlock")) return row.callback;
  // A missing row gives null, which the test asserts on before it calls the command.
  return nullptr;
}

struct ItemCase {
  UINT id;
  const TCHAR* text;
};

TEST(CadToolsWriteBlock, TheDialogShowsTheLayoutAndClosesOnEitherButtonWritingNothing) {
  const QyRxFunctionPtr command = WriteBlockCommand();
  ASSERT_NE(command, nullptr);
  const ItemCase items[] = {
      {15106, _T("源")},
      {15111, _T("块(B):")},
      {15112, _T("整个图形(E)")},
      {15113, _T("对象(0)")},
      {15115, _T("基点")},
      {15116, _T("基点")},
      {15117, _T("拾取点(K)")},
      {15118, _T("选择对象(T)")},
      {15119, _T("保留(R):")},
      {15120, _T("转换为块(C)")},
      {15121, _T("从图形中删除(D)")},
      {15123, _T("未选定目标")},
      {15105, _T("目标")},
      {15107, _T("文件名和路径(F):")},
      {15108, _T("插入单位(U):")},
      {3004, _T("...")},
      {IDOK, _T("确定")},
      {IDCANCEL, _T("取消")},
  };
  kvtest::TempFolder folder("cadtoolswblock");
  // Run from the scratch folder, so that anything written beside the program would show.
  const std::filesystem::path previous = std::filesystem::current_path();
  // The current folder belongs to the whole process, so it is put back before the test ends.
  std::filesystem::current_path(folder.Path());
  for (const int ending : {IDOK, IDCANCEL}) {
    CString caption;
    // Reset in each round, so a step that did not run cannot pass on the previous round's result.
    bool pickButtons = false;
    UiDialogScript script;
    script
        .Then([&](CDialog& d) {
          d.GetWindowText(caption);
          auto& dialog = static_cast<CKvWriteBlockDialog&>(d);
          // The dialog's own button objects must be the very windows found under ids 3005 and
          // 3006, not just exist.
          pickButtons = dialog.pickPointButton() != nullptr &&
                        dialog.pickObjectsButton() != nullptr &&
                        d.GetDlgItem(3005) == dialog.pickPointButton() &&
                        d.GetDlgItem(3006) == dialog.pickObjectsButton();
          for (const ItemCase& item : items) {
            CWnd* control = d.GetDlgItem(static_cast<int>(item.id));
            // An assertion in a lambda leaves only the lambda, not the test.
            ASSERT_NE(control, nullptr) << item.id;
            CString text;
            control->GetWindowText(text);
            EXPECT_EQ(text, CString(item.text)) << item.id;
          }
          // The "no target" mark sits at the top left of its frame, its white left out.
          RECT place;
          d.GetDlgItem(15122)->GetWindowRect(&place);
          // The picture is read in client coordinates, while GetWindowRect gives screen ones.
          d.ScreenToClient(&place);
          d.RedrawWindow();
          const UiImage shown = d.WindowPicture()->ToImage();
          const uint32_t corner = shown.At(place.left, place.top);
          const uint32_t mark = shown.At(place.left + 7, place.top + 7);
          const uint32_t triangle = shown.At(place.left + 5, place.top + 11);
          EXPECT_NE(corner & 0xFFFFFFu, 0xFFFFFFu);
          // The three channels together reach 765 for white; below 200 the pixel is dark.
          EXPECT_LT((mark >> 16 & 0xFF) + (mark >> 8 & 0xFF) + (mark & 0xFF), 200u);
          // The mask drops the alpha byte; what is left is yellow, red 255, green 210 and blue 0.
          EXPECT_EQ(triangle & 0xFFFFFFu, 0xFFD200u);
          // Picking and browsing do nothing.
          d.SendMessage(WM_COMMAND, 3004, 0);
          d.SendMessage(WM_COMMAND, 3005, 0);
        })
        .End(ending);
    command();
    // A dialog opened by the browse or pick command above would be counted here.
    EXPECT_EQ(script.Unexpected(), 0u);
    EXPECT_EQ(caption, CString(_T("写块")));
    EXPECT_TRUE(pickButtons);
  }
  std::filesystem::current_path(previous);
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
