/*
 * Runs the dialog that creates one attribute definition in the current space. OnInitDialog adds
 * lists and pick buttons to the template's controls and loads the remembered values, OnCommand
 * keeps enabled states and numbers in order while the user works, OnOK turns the fields into a
 * definition, and DestroyWindow saves the fields before the controls go. Two tables of profile
 * keys and control ids drive both loading and saving. m_quiet holds back command handling while
 * the dialog fills itself, and m_saved limits saving to one pass.
 */
#include "plugins/cadtools/CattdefDialog.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/global/KvGlobalGeometry.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttributeDefinition.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/prompt/KplDbgUiPrAngleDef.h"
#include "drawcore/prompt/KplDbgUiPrPoint.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"
#include "platform/win/ShellExecute.h"
#include "plugins/cadtools/CPlayInsertText.h"
#include "plugins/cadtools/CadToolsCommands.h"
#include "plugins/cadtools/CadToolsResources.h"

namespace cadtools {
namespace {

using D = CattdefDialog;

constexpr const wchar_t* kSection = L"KvCADCloud";

// LoadSettings and SaveSettings both walk the table, so a new row is enough to make a box persist.
// Changing a key loses the value already stored under it.
struct CheckSetting {
  const wchar_t* key;
  UINT id;
};
// The remembered check boxes; "固定" is always checked and not among them.
constexpr CheckSetting kChecks[] = {
    {L"是否使用上一次的设置", D::kAlignBelow},
    {L"多行", D::kMultiLine},
    {L"锁定位置", D::kLockPosition},
    {L"预设", D::kPreset},
    {L"验证", D::kVerify},
    {L"不可见", D::kInvisible},
    {L"注释", D::kAnnotative},
    {L"是否在屏幕上选点", D::kOnScreen},
};

// The fallback serves when the profile has no value and, in a row with number set, when the text
// fails IsValidNumber. Such a fallback must pass that check itself: CheckNumber writes it into the
// edit, which raises EN_CHANGE again, and an invalid one would repeat this without end.
struct TextSetting {
  const wchar_t* key;
  UINT id;
  const wchar_t* fallback;
  bool number;
};
constexpr TextSetting kTexts[] = {
    {L"插入点X", D::kX, L"0", true},
    {L"插入点Y", D::kY, L"0", true},
    {L"插入点Z", D::kZ, L"0", false},
    {L"文字高度", D::kHeight, L"200", true},
    {L"边界宽度", D::kBoundaryWidth, L"1", true},
    {L"旋转", D::kRotation, L"0", true},
};
// Kept apart from kTexts because the value comes from a list's selected entry.
constexpr const wchar_t* kStyleKey = L"文字样式";

// Null means the control's text is not checked as a number, because it has no row or, like kZ, a
// row that says so.
const TextSetting* NumberField(UINT id) {
  for (const TextSetting& field : kTexts)
    if (field.id == id && field.number) return &field;
  return nullptr;
}

double Number(const CString& text) { return std::wcstod(text.GetString(), nullptr); }

// -3.14159 becomes -3.14. The result has a form IsValidNumber accepts, so the check on EN_CHANGE
// leaves a picked value in place.
CString TwoPlaces(double value) {
  CString text;
  text.Format(_T("%.2lf"), value);
  return text;
}

}  // namespace

// The template has to be registered before DoModal looks for it.
CattdefDialog::CattdefDialog() : CMdUiDialog(IDD) { RegisterCadToolsTemplates(); }

CattdefDialog::~CattdefDialog() = default;

bool CattdefDialog::IsValidNumber(const CString& text) {
  const int length = text.GetLength();
  if (length == 0) return false;
  int at = text[0] == _T('-') ? 1 : 0;
  // A lone minus has nothing after it and is refused.
  if (at == length) return false;
  bool point = false;
  for (int i = at; i < length; ++i) {
    const TCHAR c = text[i];
    if (c == _T('.')) {
      // Only index 0 is barred to the point: .5 is refused, while 0.5, -.5 and 5. pass. A second
      // point, as in 1.2.3, is refused too.
      if (point || i == 0) return false;
      point = true;
    } else if (c < _T('0') || c > _T('9')) {
      return false;
    }
  }
  return true;
}

BOOL CattdefDialog::OnInitDialog() {
  CMdUiDialog::OnInitDialog();
  // Filling the edits raises EN_CHANGE; with this set, OnCommand drops such notifications, so
  // nothing reacts to half-loaded fields.
  m_quiet = true;
  MakeLists();
  // MakeLists has to come first, since kJustify does not exist until then. kVerify, kZ and kPrompt
  // get their final state further down; the others stay disabled.
  for (UINT id : {kLockPosition, kMultiLine, kAnnotative, kZ, kJustify, kVerify, kPrompt, kConstant,
                  kBoundaryWidth})
    Enable(id, false);
  SetChecked(kConstant, true);
  // Makes a square button 4 pixels to the right of its edit and as high: an edit from x 300 to 400
  // and y 50 to 70 gets a button from x 404 to 424. The rectangle is converted because child
  // windows are placed in client coordinates. A failed creation gives an empty pointer, which
  // DestroyWindow allows for.
  auto make = [this](UINT id, UINT field) {
    RECT place{0, 0, 20, 20};
    if (const CWnd* edit = GetDlgItem(static_cast<int>(field))) {
      edit->GetWindowRect(&place);
      ScreenToClient(&place);
      const LONG side = place.bottom - place.top;
      place.left = place.right + 4;
      place.right = place.left + side;
    }
    auto button = std::make_unique<QyUiPickButton>();
    if (button->Create(_T(""), WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, this, id) == FALSE)
      return std::unique_ptr<QyUiPickButton>();
    button->AutoLoad();
    return button;
  };
  m_pickHeight = make(kPickHeight, kHeight);
  m_pickWidth = make(kPickWidth, kBoundaryWidth);
  m_pickRotation = make(kPickRotation, kRotation);
  Enable(kPickWidth, false);
  // The calls that follow read the boxes set here. The pick buttons must exist by then as well,
  // since ApplyAlignBelow switches two of them.
  LoadSettings();
  Enable(kPrompt, !Checked(kConstant));
  ApplyAlignBelow();
  ApplyOnScreen();
  m_quiet = false;
  return TRUE;
}

// The lists sit where their frames in the template are.
void CattdefDialog::MakeLists() {
  // The frame of list 15094 is control 25094. Its height covers the opened list too, because a
  // drop-down combo box takes its drop-down size from the height it is created with.
  auto place = [this](UINT id) {
    RECT rect{0, 0, 100, 80};
    if (const CWnd* frame = GetDlgItem(static_cast<int>(id + kFrameOffset))) {
      frame->GetWindowRect(&rect);
      ScreenToClient(&rect);
    }
    return rect;
  };
  constexpr DWORD kList = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL;
  (void)m_justify.Create(kList | CBS_DROPDOWN, place(kJustify), this, kJustify);
  (void)m_styles.Create(kList | CBS_DROPDOWNLIST, place(kTextStyle), this, kTextStyle);
}

void CattdefDialog::LoadSettings() {
  for (const CheckSetting& check : kChecks)
    SetChecked(check.id, WinGetProfileInt(kSection, check.key, 0) != 0);
  for (const TextSetting& field : kTexts) {
    CString text(WinGetProfileString(kSection, field.key, field.fallback).c_str());
    // A stored height of 12a is replaced by 200; kZ is shown as it was stored.
    if (field.number && !IsValidNumber(text)) text = field.fallback;
    SetText(field.id, text);
  }
  FillTextStyles(CString(WinGetProfileString(kSection, kStyleKey, L"").c_str()));
}

void CattdefDialog::FillTextStyles(const CString& remembered) {
  CComboBox* list = &m_styles;
  QyDbDatabase* database = Kv::qydbCurDwg();
  if (database == nullptr) return;
  std::vector<CString> names;
  QyDbObjectPointer<QyDbTextStyleTable> table(database->textStyleTableId(), QyDb::kForRead);
  QyDbSymbolTableIterator* it = nullptr;
  if (table.openStatus() == Qycore::eOk && table->newIterator(it) == Qycore::eOk) {
    // The caller owns the iterator; walk deletes it at the end of the block, while the table is
    // still open.
    std::unique_ptr<QyDbSymbolTableIterator> walk(it);
    for (; !it->done(); it->step()) {
      QyDbSymbolTableRecord* record = nullptr;
      if (it->getRecord(record, QyDb::kForRead, false) != Qycore::eOk) continue;
      CString name;
      (void)record->getNameEx(name);
      // A record stays open until it is closed, so this comes before the next step.
      record->close();
      names.push_back(name);
    }
  }
  // The list is made without CBS_SORT, so this is the order the user sees.
  std::sort(names.begin(), names.end(),
            [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
  for (const CString& name : names) (void)list->AddString(name.GetString());
  // A remembered style that this drawing lacks selects the first entry. An empty list ends with no
  // selection, which SaveSettings tests for.
  const int found = list->FindStringExact(-1, remembered.GetString());
  (void)list->SetCurSel(found >= 0 ? found : 0);
}

void CattdefDialog::SaveSettings() {
  // Only the first pass writes, however often DestroyWindow runs. The flag is not reset, so one
  // object saves for one run; AttributeDefinitionCommand makes a new dialog each time.
  if (m_saved) return;
  m_saved = true;
  for (const CheckSetting& check : kChecks)
    (void)WinWriteProfileInt(kSection, check.key, Checked(check.id) ? 1 : 0);
  for (const TextSetting& field : kTexts)
    (void)WinWriteProfileString(kSection, field.key, Text(field.id).GetString());
  CString style;
  if (m_styles.GetSafeHwnd() != nullptr && m_styles.GetCurSel() >= 0)
    m_styles.GetLBText(m_styles.GetCurSel(), style);
  (void)WinWriteProfileString(kSection, kStyleKey, style.GetString());
}

void CattdefDialog::ApplyAlignBelow() {
  // Disabling only stops input: OnOK still reads the height, the rotation and the invisible flag
  // from these controls.
  const bool free = !Checked(kAlignBelow);
  for (UINT id :
       {kPreset, kVerify, kInvisible, kTextStyle, kHeight, kRotation, kPickHeight, kPickRotation})
    Enable(id, free);
}

void CattdefDialog::ApplyOnScreen() {
  // PickPosition still writes X and Y into the disabled edits.
  const bool typed = !Checked(kOnScreen);
  for (UINT id : {kX, kY, kZ}) Enable(id, typed);
}

// Runs at each text change, so clearing the height shows 200 at once. The write raises EN_CHANGE
// again, and that second pass finds valid text and stops.
void CattdefDialog::CheckNumber(UINT id) {
  const TextSetting* field = NumberField(id);
  if (field == nullptr || IsValidNumber(Text(id))) return;
  SetText(id, field->fallback);
}

BOOL CattdefDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  // Tested before m_quiet, so the flag cannot hold back OK or Cancel.
  if (id == IDOK || id == IDCANCEL) return CMdUiDialog::OnCommand(wParam, lParam);
  if (m_quiet) return TRUE;
  switch (id) {
    case kAlignBelow:
      ApplyAlignBelow();
      break;
    case kOnScreen:
      ApplyOnScreen();
      break;
    case kConstant:
      Enable(kPrompt, !Checked(kConstant));
      break;
    case kPickHeight:
      PickDistance(kHeight, _T("请选取高度"));
      break;
    case kPickWidth:
      PickDistance(kBoundaryWidth, _T("请选取宽度"));
      break;
    case kPickRotation:
      PickRotation();
      break;
    case kHelp: {
      const std::wstring address = WinGetProfileString(kSettingsSection, kHelpAddressKey, L"");
      if (!address.empty())
        (void)ShellExecuteW(nullptr, nullptr, address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
      break;
    }
    default:
      if (code == EN_CHANGE) CheckNumber(id);
      break;
  }
  return TRUE;
}

// The field takes the vertical distance between two points: (10, 5) and (40, 17) give 12.00, and
// the horizontal 30 plays no part. The second prompt runs only when the first gave a point.
void CattdefDialog::PickDistance(UINT field, const TCHAR* prompt) {
  BeginEditorCommand();
  double result = 0.0;
  KplDbgUiPrPoint first(prompt);
  if (first.go() == KplDbgUiPrBase::kValue) {
    KplDbgUiPrPoint second(prompt);
    second.setBasePt(first.value());
    if (second.go() == KplDbgUiPrBase::kValue)
      result = std::abs(second.value().y - first.value().y);
  }
  CompleteEditorCommand(TRUE);
  SetText(field, TwoPlaces(result));
}

void CattdefDialog::PickRotation() {
  BeginEditorCommand();
  KplDbgUiPrAngleDef angle(_T("请选择文字旋转角度"), _T(""), 0);
  // The outcome is kept in a flag so that CompleteEditorCommand runs either way before it is acted
  // on. A cancelled prompt leaves the rotation as it was.
  const bool given = angle.go() == KplDbgUiPrBase::kValue;
  CompleteEditorCommand(TRUE);
  if (given) SetText(kRotation, TwoPlaces(angle.value()));
}

bool CattdefDialog::PickPosition(QyDbAttributeDefinition& definition) {
  BeginEditorCommand();
  // Declared before the prompt that is given its address, so it outlives that prompt. It is built
  // on the definition, which is why OnOK sets text, height and rotation before calling here.
  CPlayInsertText image(&definition);
  KplDbgUiPrPoint point(_T("请选择点"));
  point.setWorldDraw(&image);
  const bool given = point.go() == KplDbgUiPrBase::kValue;
  CompleteEditorCommand(TRUE);
  if (!given) return false;
  // The prompt answers in user coordinates, while the definition is placed in world coordinates.
  // It keeps the full values; the fields get them rounded to two places.
  const QyGePoint3d at = KplDbgUtils::ucsToWcs(point.value(), nullptr);
  (void)definition.setPosition(at);
  (void)definition.setAlignmentPoint(at);
  SetText(kX, TwoPlaces(at.x));
  SetText(kY, TwoPlaces(at.y));
  return true;
}

void CattdefDialog::OnOK() {
  const CString tag = Text(kTag);
  if (tag.IsEmpty()) {
    (void)KvDraw::KvMessageBox(_T("标签为空！"), MB_OK, this);
    EndDialog(IDOK);
    return;
  }
  auto definition = std::make_unique<QyDbAttributeDefinition>();
  // On the baseline from its left end, so that the insertion point is the position itself
  // and stays where it is given when the definition is closed.
  (void)definition->setHorizontalMode(QyDb::kTextLeft);
  (void)definition->setVerticalMode(QyDb::kTextBase);
  (void)definition->setTag(tag.GetString());
  (void)definition->setTextString(Text(kDefault).GetString());
  (void)definition->setInvisible(Checked(kInvisible));
  (void)definition->setHeight(Number(Text(kHeight)));
  (void)definition->setWidthFactor(Number(Text(kBoundaryWidth)));
  (void)definition->setRotation(Number(Text(kRotation)));
  bool place = true;
  if (Checked(kOnScreen)) {
    place = PickPosition(*definition);
  } else {
    const QyGePoint3d at(Number(Text(kX)), Number(Text(kY)), 0.0);
    (void)definition->setPosition(at);
    (void)definition->setAlignmentPoint(at);
  }
  // Ownership passes to the drawing only when the add succeeds, and release then keeps the
  // unique_ptr from deleting the object. After a cancelled pick or a failed add the definition is
  // deleted on return.
  if (place && KplDbgUtils::addToCurrentSpaceAndClose(definition.get()) == Qycore::eOk)
    (void)definition.release();
  EndDialog(IDOK);
}

// Either way the dialog closes, the fields are remembered.
BOOL CattdefDialog::DestroyWindow() {
  // Saving reads the controls, so it comes before any of them is destroyed; without a window there
  // is nothing to read.
  if (GetSafeHwnd() != nullptr) SaveSettings();
  for (auto* button : {&m_pickHeight, &m_pickWidth, &m_pickRotation}) {
    if (*button) (*button)->DestroyWindow();
    button->reset();
  }
  (void)m_justify.DestroyWindow();
  (void)m_styles.DestroyWindow();
  return CMdUiDialog::DestroyWindow();
}

// A missing control, or one that is not a button, counts as unchecked. The helpers below pass over
// a missing control too, so callers need no test of their own.
bool CattdefDialog::Checked(UINT id) const {
  const auto* button = dynamic_cast<const CButton*>(GetDlgItem(static_cast<int>(id)));
  return button != nullptr && button->GetCheck() == BST_CHECKED;
}

void CattdefDialog::SetChecked(UINT id, bool checked) {
  if (auto* button = dynamic_cast<CButton*>(GetDlgItem(static_cast<int>(id))))
    button->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

CString CattdefDialog::Text(UINT id) const {
  const CWnd* item = GetDlgItem(static_cast<int>(id));
  return item != nullptr ? item->GetWindowText() : CString();
}

void CattdefDialog::SetText(UINT id, const CString& text) {
  if (CWnd* item = GetDlgItem(static_cast<int>(id))) item->SetWindowText(text.GetString());
}

void CattdefDialog::Enable(UINT id, bool enable) {
  if (CWnd* item = GetDlgItem(static_cast<int>(id))) item->EnableWindow(enable ? TRUE : FALSE);
}

UiDialogTemplate CattdefDialog::Template() {
  constexpr DWORD kShown = WS_VISIBLE;
  constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
  constexpr DWORD kCheck = kField | BS_AUTOCHECKBOX;
  constexpr DWORD kEdit = kField | WS_BORDER | ES_AUTOHSCROLL;
  // Shared by the labels and group boxes, which are not looked up by id.
  constexpr UINT kLabel = 0xFFFF;
  UiDialogTemplate t;
  t.id = IDD;
  t.caption = _T("属性定义");
  // DS_SETFONT puts the face and size below into effect. Item positions are in dialog units, which
  // derive from the font, so changing it rescales the whole layout.
  t.style = DS_SETFONT;
  t.face = _T("宋体");
  t.pointSize = 9;
  t.cx = 330;
  t.cy = 250;
  // The Tab key follows the order of the items. The two frames have style 0 and stay hidden, as
  // MakeLists needs only their rectangles; the pick buttons are absent because OnInitDialog
  // creates them.
  t.items = {
      {_T("BUTTON"), kLabel, _T("模式"), kShown | BS_GROUPBOX, 7, 7, 130, 100},
      {_T("BUTTON"), kInvisible, _T("不可见"), kCheck, 14, 20, 80, 10},
      {_T("BUTTON"), kConstant, _T("固定"), kCheck, 14, 33, 80, 10},
      {_T("BUTTON"), kVerify, _T("验证"), kCheck, 14, 46, 80, 10},
      {_T("BUTTON"), kPreset, _T("预设"), kCheck, 14, 59, 80, 10},
      {_T("BUTTON"), kLockPosition, _T("锁定位置"), kCheck, 14, 72, 80, 10},
      {_T("BUTTON"), kMultiLine, _T("多行"), kCheck, 14, 85, 80, 10},
      {_T("BUTTON"), kLabel, _T("插入点"), kShown | BS_GROUPBOX, 7, 112, 130, 80},
      {_T("BUTTON"), kOnScreen, _T("在屏幕上指定"), kCheck, 14, 124, 100, 10},
      {_T("STATIC"), kLabel, _T("X:"), kShown, 14, 140, 12, 8},
      {_T("EDIT"), kX, _T(""), kEdit, 30, 138, 100, 12},
      {_T("STATIC"), kLabel, _T("Y:"), kShown, 14, 156, 12, 8},
      {_T("EDIT"), kY, _T(""), kEdit, 30, 154, 100, 12},
      {_T("STATIC"), kLabel, _T("Z:"), kShown, 14, 172, 12, 8},
      {_T("EDIT"), kZ, _T(""), kEdit, 30, 170, 100, 12},
      {_T("BUTTON"), kLabel, _T("属性"), kShown | BS_GROUPBOX, 143, 7, 180, 60},
      {_T("STATIC"), kLabel, _T("标记："), kShown, 150, 20, 40, 8},
      {_T("EDIT"), kTag, _T(""), kEdit, 195, 18, 120, 12},
      {_T("STATIC"), kLabel, _T("提示："), kShown, 150, 35, 40, 8},
      {_T("EDIT"), kPrompt, _T(""), kEdit, 195, 33, 120, 12},
      {_T("STATIC"), kLabel, _T("默认："), kShown, 150, 50, 40, 8},
      {_T("EDIT"), kDefault, _T(""), kEdit, 195, 48, 120, 12},
      {_T("BUTTON"), kLabel, _T("文字设置"), kShown | BS_GROUPBOX, 143, 72, 180, 120},
      {_T("STATIC"), kLabel, _T("对正："), kShown, 150, 85, 50, 8},
      {_T("STATIC"), kJustify + kFrameOffset, _T(""), 0, 205, 83, 110, 80},
      {_T("STATIC"), kLabel, _T("文字样式："), kShown, 150, 101, 50, 8},
      {_T("STATIC"), kTextStyle + kFrameOffset, _T(""), 0, 205, 99, 110, 80},
      {_T("BUTTON"), kAnnotative, _T("注释行"), kCheck, 150, 116, 80, 10},
      {_T("STATIC"), kLabel, _T("文字高度："), kShown, 150, 132, 50, 8},
      {_T("EDIT"), kHeight, _T(""), kEdit, 205, 130, 90, 12},
      {_T("STATIC"), kLabel, _T("旋转："), kShown, 150, 148, 50, 8},
      {_T("EDIT"), kRotation, _T(""), kEdit, 205, 146, 90, 12},
      {_T("STATIC"), kLabel, _T("边界宽度："), kShown, 150, 164, 50, 8},
      {_T("EDIT"), kBoundaryWidth, _T(""), kEdit, 205, 162, 90, 12},
      {_T("BUTTON"), kAlignBelow, _T("在上一个属性定义下对齐"), kCheck, 7, 200, 150, 10},
      {_T("BUTTON"), IDOK, _T("确定"), kField | BS_DEFPUSHBUTTON, 160, 228, 50, 14},
      {_T("BUTTON"), IDCANCEL, _T("取消"), kField, 216, 228, 50, 14},
      {_T("BUTTON"), kHelp, _T("帮助"), kField, 272, 228, 50, 14},
  };
  return t;
}

void AttributeDefinitionCommand() {
  // A null manager skips push and pop but not the dialog. The inner block ends the dialog's life
  // while the plug-in's module is still pushed.
  QyApDocManager* manager = Kv::qyDocManager();
  if (manager != nullptr) manager->pushResourceHandle(CadToolsResources());
  {
    CattdefDialog dialog;
    (void)dialog.DoModal();
  }
  if (manager != nullptr) manager->popResourceHandle();
}

}  // namespace cadtools
