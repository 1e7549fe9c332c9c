/*
 * Builds the plug-in's dialog layouts and one small picture in memory and registers them under the
 * plug-in's own module handle, in place of a compiled resource script. Three layouts are written
 * out here as functions that return a template; the other dialogs supply theirs through Template()
 * or through the cut and attribute-edit registration functions. RegisterCadToolsTemplates gathers
 * them all and does its work only once. Control ids come from the dialog classes' enums, so a
 * layout and the code that handles it share the same numbers.
 */
#include "plugins/cadtools/CadToolsResources.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/UiResources.h"
#include "plugins/cadtools/CAppSetDialog.h"
#include "plugins/cadtools/CCompareDialog.h"
#include "plugins/cadtools/CKvAboutDialog.h"
#include "plugins/cadtools/CKvFeatureSettingDialog.h"
#include "plugins/cadtools/CInsertAttriDefDialog.h"
#include "plugins/cadtools/CKvWriteBlockDialog.h"
#include "plugins/cadtools/CattdefDialog.h"
#include "plugins/cadtools/CQuickCommandSetDailog.h"
#include "plugins/cadtools/KvAttEditResources.h"
#include "plugins/cadtools/cut/KvCutResources.h"

namespace cadtools {
namespace {

// For labels and group boxes: visible, but passed over by the Tab key. Controls the user works
// with take kField, which adds the tab stop.
constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kRadio = kField | 0x0009;  // an automatic radio button
// One id shared by many controls, so none of them can be found by it. A control whose text or
// state the dialog must reach needs an id of its own.
constexpr UINT kLabel = 0xFFFF;

// The layout keeps a margin of 7 in a width of 300, so the right edges meet at 293: 7 + 286 for
// the wide groups, 153 + 140 for the object group and 243 + 50 for the cancel button. A change to
// the width means moving all of these.
UiDialogTemplate WriteBlock() {
  using D = CKvWriteBlockDialog;
  UiDialogTemplate t;
  t.id = D::IDD;
  t.caption = _T("写块");
  t.style = DS_SETFONT;
  t.face = _T("宋体");
  t.pointSize = 9;
  t.cx = 300;
  t.cy = 250;
  // The height of 80 given to the combo boxes counts the opened list, not just the closed field:
  // the block list starts at y 18, and the radio button below it at y 32.
  t.items = {
      {_T("BUTTON"), D::kSourceGroup, _T("源"), kShown | BS_GROUPBOX, 7, 7, 286, 40},
      {_T("BUTTON"), D::kSourceBlock, _T("块(B):"), kRadio, 14, 19, 50, 10},
      {_T("COMBOBOX"), D::kBlockList, _T(""), kField | CBS_DROPDOWN, 70, 18, 120, 80},
      {_T("BUTTON"), D::kSourceDrawing, _T("整个图形(E)"), kRadio, 14, 32, 70, 10},
      {_T("BUTTON"), D::kSourceObjects, _T("对象(0)"), kRadio, 100, 32, 60, 10},
      {_T("BUTTON"), D::kBaseGroup, _T("基点"), kShown | BS_GROUPBOX, 7, 52, 140, 90},
      {_T("STATIC"), D::kPickPointLabel, _T("拾取点(K)"), kShown, 36, 66, 60, 8},
      {_T("STATIC"), kLabel, _T("X:"), kShown, 14, 84, 10, 8},
      {_T("EDIT"), D::kBaseX, _T(""), kField | WS_BORDER | ES_AUTOHSCROLL, 28, 82, 110, 12},
      {_T("STATIC"), kLabel, _T("Y:"), kShown, 14, 102, 10, 8},
      {_T("EDIT"), D::kBaseY, _T(""), kField | WS_BORDER | ES_AUTOHSCROLL, 28, 100, 110, 12},
      {_T("STATIC"), kLabel, _T("Z:"), kShown, 14, 120, 10, 8},
      {_T("EDIT"), D::kBaseZ, _T(""), kField | WS_BORDER | ES_AUTOHSCROLL, 28, 118, 110, 12},
      {_T("BUTTON"), D::kObjectGroup, _T("基点"), kShown | BS_GROUPBOX, 153, 52, 140, 90},
      {_T("STATIC"), D::kSelectLabel, _T("选择对象(T)"), kShown, 182, 66, 60, 8},
      {_T("BUTTON"), D::kRetain, _T("保留(R):"), kRadio, 160, 84, 80, 10},
      {_T("BUTTON"), D::kConvert, _T("转换为块(C)"), kRadio, 160, 100, 80, 10},
      {_T("BUTTON"), D::kDelete, _T("从图形中删除(D)"), kRadio, 160, 116, 90, 10},
      {_T("STATIC"), D::kPicture, _T(""), kShown, 160, 128, 12, 12},
      {_T("STATIC"), D::kTargetLabel, _T("未选定目标"), kShown, 176, 130, 80, 8},
      {_T("BUTTON"), D::kTargetGroup, _T("目标"), kShown | BS_GROUPBOX, 7, 148, 286, 72},
      {_T("STATIC"), D::kFileLabel, _T("文件名和路径(F):"), kShown, 14, 160, 80, 8},
      {_T("COMBOBOX"), D::kFileList, _T(""), kField | CBS_DROPDOWN, 14, 172, 240, 80},
      {_T("BUTTON"), D::kBrowse, _T("..."), kField, 260, 171, 26, 14},
      {_T("STATIC"), D::kUnitsLabel, _T("插入单位(U):"), kShown, 14, 192, 60, 8},
      {_T("COMBOBOX"), D::kUnitsList, _T(""), kField | CBS_DROPDOWNLIST, 80, 190, 120, 80},
      {_T("BUTTON"), IDOK, _T("确定"), kField | BS_DEFPUSHBUTTON, 186, 228, 50, 14},
      {_T("BUTTON"), IDCANCEL, _T("取消"), kField, 243, 228, 50, 14},
  };
  return t;
}

// The three frame items have style 0 and so stay hidden; they mark the areas inside the group
// boxes. The lists themselves, with the ids 9301 to 9303, are not in this template, so the
// dialog's code has to create them. Moving a group box means moving its frame too.
UiDialogTemplate QuickCommands() {
  using D = CQuickCommandSetDailog;
  UiDialogTemplate t;
  t.id = D::IDD;
  t.caption = _T("命令行快捷命令设置");
  t.style = DS_SETFONT;
  t.face = _T("宋体");
  t.pointSize = 9;
  t.cx = 420;
  t.cy = 240;
  // The alias frame is shorter than the other two to leave room for the add and delete buttons: it
  // ends at 18 + 120 = 138, the buttons run from 144 to 158, and their group box closes at 167.
  t.items = {
      {_T("BUTTON"), kLabel, _T("分类"), kShown | BS_GROUPBOX, 7, 7, 90, 200},
      {_T("STATIC"), D::kCategoryFrame, _T(""), 0, 12, 18, 80, 184},
      {_T("BUTTON"), kLabel, _T("命令列表"), kShown | BS_GROUPBOX, 102, 7, 200, 200},
      {_T("STATIC"), D::kCommandFrame, _T(""), 0, 107, 18, 190, 184},
      {_T("BUTTON"), kLabel, _T("快捷命令"), kShown | BS_GROUPBOX, 307, 7, 106, 160},
      {_T("STATIC"), D::kAliasFrame, _T(""), 0, 312, 18, 96, 120},
      {_T("BUTTON"), D::kAdd, _T("增加(&A)"), kField, 312, 144, 45, 14},
      {_T("BUTTON"), D::kDelete, _T("删除(&D)"), kField, 362, 144, 45, 14},
      {_T("BUTTON"), D::kExport, _T("导出设置文件(&E)"), kField, 7, 216, 80, 14},
      {_T("BUTTON"), D::kImport, _T("导入设置文件(&I)"), kField, 92, 216, 80, 14},
      {_T("BUTTON"), D::kRestore, _T("恢复默认设置(&R)"), kField, 177, 216, 80, 14},
      {_T("BUTTON"), IDOK, _T("确定(&O)"), kField | BS_DEFPUSHBUTTON, 307, 216, 50, 14},
      {_T("BUTTON"), IDCANCEL, _T("取消(&C)"), kField, 363, 216, 50, 14},
  };
  return t;
}

UiDialogTemplate AppSettings() {
  using D = CAppSetDialog;
  // Added to the id of each hidden frame that stands for a control the template does not hold. The
  // plain id, such as kViewColor, thus stays unused here and is free for that control; without the
  // offset the two would share one id.
  constexpr UINT F = D::kFrameOffset;
  constexpr DWORD kEdit = kField | WS_BORDER | ES_AUTOHSCROLL;
  constexpr DWORD kCheck = kField | BS_AUTOCHECKBOX;
  UiDialogTemplate t;
  t.id = D::IDD;
  t.caption = _T("设置");
  t.style = DS_SETFONT;
  t.face = _T("宋体");
  t.pointSize = 9;
  t.cx = 330;
  t.cy = 260;
  // Frames with style 0 are hidden and only reserve a place. The cursor size frame runs from 130
  // to 270, between the labels that end at 128 and start at 274. The pick box picture and its
  // frame cover the same rectangle on purpose of position, so they have to be moved together. The
  // log folder field is disabled: it shows a path but takes no typing.
  t.items = {
      {_T("STATIC"), kLabel, _T("视区背景色："), kShown, 10, 12, 60, 8},
      {_T("STATIC"), D::kViewColor + F, _T(""), 0, 72, 9, 60, 14},
      {_T("STATIC"), kLabel, _T("布局背景色："), kShown, 170, 12, 60, 8},
      {_T("STATIC"), D::kLayoutColor + F, _T(""), 0, 232, 9, 60, 14},
      {_T("STATIC"), kLabel, _T("光标位置："), kShown, 10, 32, 60, 8},
      {_T("BUTTON"), D::kIconAtOrigin, _T("图纸坐标原点"), kRadio, 72, 31, 70, 10},
      {_T("BUTTON"), D::kIconLowerLeft, _T("左下角"), kRadio, 150, 31, 60, 10},
      {_T("STATIC"), kLabel, _T("光标大小："), kShown, 10, 52, 60, 8},
      {_T("EDIT"), D::kCursorSizeText, _T(""), kEdit, 72, 50, 30, 12},
      {_T("STATIC"), kLabel, _T("最小"), kShown, 108, 52, 20, 8},
      {_T("STATIC"), D::kCursorSize + F, _T(""), 0, 130, 49, 140, 14},
      {_T("STATIC"), kLabel, _T("无限长"), kShown, 274, 52, 30, 8},
      {_T("STATIC"), kLabel, _T("靶框大小："), kShown, 10, 74, 60, 8},
      {_T("STATIC"), D::kPickBox + F, _T(""), 0, 72, 71, 150, 14},
      {_T("STATIC"), D::kPickBoxPicture, _T(""), kShown, 240, 66, 40, 40},
      {_T("STATIC"), D::kPickBoxFrame, _T(""), 0, 240, 66, 40, 40},
      {_T("STATIC"), kLabel, _T("shx字体搜素目录："), kShown, 10, 114, 70, 8},
      {_T("EDIT"), D::kShxFolder, _T(""), kEdit, 82, 112, 180, 12},
      {_T("BUTTON"), D::kChooseFolder, _T("选择路径"), kField, 268, 111, 50, 14},
      {_T("BUTTON"), D::kGrouping, _T("支持对象编组"), kCheck, 10, 134, 90, 10},
      {_T("BUTTON"), D::kLayoutPaper, _T("是否绘制图纸背景"), kCheck, 110, 134, 100, 10},
      {_T("STATIC"), kLabel, _T("批注小数位："), kShown, 10, 154, 60, 8},
      {_T("STATIC"), D::kDecimals + F, _T(""), 0, 72, 152, 40, 80},
      {_T("STATIC"), kLabel, _T("批注文字大小(像素):"), kShown, 130, 154, 80, 8},
      {_T("EDIT"), D::kTextHeight, _T(""), kEdit, 212, 152, 40, 12},
      {_T("STATIC"), kLabel, _T("日志保存路径："), kShown, 10, 174, 60, 8},
      {_T("EDIT"), D::kLogFolder, _T(""), kShown | WS_BORDER | WS_DISABLED, 72, 172, 246, 12},
      {_T("BUTTON"), D::kEnableLog, _T("启用日志"), kCheck, 10, 194, 60, 10},
      {_T("BUTTON"), D::kOnlineEntities, _T("自动在线加载天正自定义实体"), kCheck, 80, 194, 140,
       10},
      {_T("BUTTON"), D::kOk, _T("确定"), kField | BS_DEFPUSHBUTTON, 150, 238, 50, 14},
      {_T("BUTTON"), D::kApply, _T("应用"), kField, 207, 238, 50, 14},
      {_T("BUTTON"), D::kCancel, _T("取消"), kField, 264, 238, 50, 14},
  };
  return t;
}

// The mark beside "未选定目标": a yellow warning triangle with a dark exclamation mark on white,
// which the dialog leaves out when it draws the picture.
UiImage NoTargetPicture() {
  // The side fixes the hard-coded rows and columns below: the middle lies between columns 7 and 8,
  // and another side would need new numbers.
  constexpr int kSide = 16;
  constexpr uint32_t kWhite = 0xFFFFFFFFu, kYellow = 0xFFFFD200u, kEdge = 0xFF806000u,
                     kMark = 0xFF202020u;
  UiImage image;
  image.width = kSide;
  image.height = kSide;
  // Every pixel starts white, so whatever the triangle does not cover is background.
  image.pixels.assign(kSide * kSide, kWhite);
  // Pixels are stored row by row, so (7, 5) is at 5 * 16 + 7 = 87. Nothing checks the range: x and
  // y must be from 0 to 15.
  auto set = [&](int x, int y, uint32_t pixel) {
    image.pixels[static_cast<size_t>(y) * kSide + static_cast<size_t>(x)] = pixel;
  };
  // Rows 1-14: the triangle widens by one pixel on each side every second row.
  for (int y = 1; y <= 14; ++y) {
    // Integer division gives the rows in pairs: rows 1 and 2 have half 1 and cover columns 7 and
    // 8, row 3 has half 2 and covers 6 to 9, and row 14 has half 7 and covers 1 to 14, all of it
    // edge colour as the base line.
    const int half = (y + 1) / 2;
    for (int x = 8 - half; x < 8 + half; ++x)
      set(x, y, (x == 8 - half || x == 7 + half || y == 14) ? kEdge : kYellow);
  }
  // The mark is drawn after the triangle, which would otherwise paint over it. It starts at row 5,
  // where the triangle covers columns 5 to 10 and the two dark columns still have yellow on both
  // sides; row 11 stays yellow to part the stroke from its dot.
  for (int y = 5; y <= 10; ++y) set(7, y, kMark), set(8, y, kMark);
  set(7, 12, kMark);
  set(8, 12, kMark);
  return image;
}

}  // namespace

// The module is looked up by the address of this very function, so the handle is that of the
// module this code is linked into, whichever program has loaded it. EditQuickCommands pushes the
// same handle before it opens its dialog, and the templates are registered under it.
HINSTANCE CadToolsResources() {
  static const HINSTANCE own = reinterpret_cast<HINSTANCE>(
      WinModuleFromAddress(reinterpret_cast<const void*>(&CadToolsResources)));
  return own;
}

// The static's initializer does the work on the first call, and later calls find it done. The
// functions called inside must not call this one again, since entering a static's initialization a
// second time from within itself is undefined.
void RegisterCadToolsTemplates() {
  static const bool registered = [] {
    UiRegisterDialogTemplate(CadToolsResources(), WriteBlock());
    UiRegisterDialogTemplate(CadToolsResources(), QuickCommands());
    UiRegisterDialogTemplate(CadToolsResources(), AppSettings());
    UiRegisterDialogTemplate(CadToolsResources(), CCompareDialog::Template());
    UiRegisterDialogTemplate(CadToolsResources(), CKvAboutDialog::Template());
    UiRegisterDialogTemplate(CadToolsResources(), CattdefDialog::Template());
    UiRegisterDialogTemplate(CadToolsResources(), CInsertAttriDefDialog::Template());
    UiRegisterDialogTemplate(CadToolsResources(), CKvFeatureSettingDialog::Template());
    (void)UiAddBitmapResource(CadToolsResources(), kNoTargetBitmap, NoTargetPicture());
    // These two register their own sets of templates, so a new cut or attribute-edit dialog is
    // added there and not in this list.
    RegisterCutTemplates();
    RegisterAttEditTemplates();
    return true;
  }();
  (void)registered;
}

}  // namespace cadtools
