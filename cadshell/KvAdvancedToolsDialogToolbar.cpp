#include "cadshell/KvAdvancedToolsDialogToolbar.h"

namespace {

struct AdvancedTool {
  const wchar_t* caption;
  const wchar_t* command;
  const wchar_t* image;
};

// In the order the pane shows them; the last three have no picture of their own.
constexpr AdvancedTool kAdvancedTools[] = {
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

}  // namespace

KvAdvancedToolsDialogToolbar::KvAdvancedToolsDialogToolbar() {
  for (const AdvancedTool& tool : kAdvancedTools) AddButton(tool.caption, tool.command, tool.image);
}

void KvAdvancedToolsDialogToolbar::getDefaultParam(CRect& rect,
                                                   XTPDockingPaneDirection& direction) const {
  (void)direction;
  rect.right = rect.left + kPaneWidth;
}
