#include "plugins/cadtools/CKvFeatureSettingDialog.h"

#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "platform/ui/CButton.h"
#include "platform/win/Profile.h"
#include "plugins/cadtools/CadToolsResources.h"
#include "plugins/cadtools/KvFeatureMatchTarget.h"

namespace cadtools {
namespace {

constexpr const wchar_t* kSection = L"CKvFeatureSettingDialog";

struct Word {
  UINT id;
  const TCHAR* text;
};
// The printing order of the active switches.
constexpr Word kWords[] = {
    {CKvFeatureSettingDialog::kColor, _T("颜色    ")},
    {CKvFeatureSettingDialog::kLayer, _T("图层    ")},
    {CKvFeatureSettingDialog::kLinetype, _T("线型    ")},
    {CKvFeatureSettingDialog::kLinetypeScale, _T("线型缩放    ")},
    {CKvFeatureSettingDialog::kLineWeight, _T("线宽    ")},
    {CKvFeatureSettingDialog::kTransparency, _T("透明度    ")},
    {CKvFeatureSettingDialog::kHatch, _T("填充    ")},
    {CKvFeatureSettingDialog::kText, _T("文字    ")},
    {CKvFeatureSettingDialog::kPolyline, _T("多段线    ")},
    {CKvFeatureSettingDialog::kDimension, _T("标注    ")},
};

uint64_t Switch(UINT id, bool on) { return (uint64_t{on ? 1u : 0u} << 32) | id; }

// The keyword answers nothing of its own: the selection ends with its status.
resbuf* NoAnswer(const TCHAR*) { return nullptr; }

CString ColourName(uint16_t index, const CString& kept) {
  switch (index) {
    case 0:
      return _T("随块");
    case 1:
      return _T("红色");
    case 2:
      return _T("黄色");
    case 3:
      return _T("绿色");
    case 4:
      return _T("青色");
    case 5:
      return _T("蓝色");
    case 6:
      return _T("洋红色");
    case 7:
      return _T("白色");
    case 256:
      return _T("随层");
    default:
      return kept;
  }
}

}  // namespace

CKvFeatureSettingDialog::CKvFeatureSettingDialog() : CDialog(IDD) {
  RegisterCadToolsTemplates();
  readSwitchesFromProfile();
}

CKvFeatureSettingDialog::~CKvFeatureSettingDialog() {
  if (m_source == 0) return;
  // The highlight flags need the entity open for write; nothing else of it changes.
  QyDbObjectPointer<QyDbEntity> source(QyDbObjectId().setFromOldId(m_source), QyDb::kForWrite);
  if (source.openStatus() == Qycore::eOk) (void)source->unhighlight();
}

void CKvFeatureSettingDialog::readSwitchesFromProfile() {
  m_switches.clear();
  for (UINT id = kColor; id <= kHatch; ++id) {
    CString name;
    name.Format(_T("%u"), id);
    m_switches.push_back(Switch(id, WinGetProfileInt(kSection, name.GetString(), 1) != 0));
  }
}

void CKvFeatureSettingDialog::writeSwitchesToProfile() {
  for (UINT id = kColor; id <= kHatch; ++id) {
    CString name;
    name.Format(_T("%u"), id);
    (void)WinWriteProfileInt(kSection, name.GetString(), isChecked(id) ? 1 : 0);
  }
}

void CKvFeatureSettingDialog::readSwitchesFromChecks() {
  m_switches.clear();
  for (UINT id = kColor; id <= kHatch; ++id) {
    const auto* box = dynamic_cast<const CButton*>(GetDlgItem(static_cast<int>(id)));
    m_switches.push_back(Switch(id, box != nullptr && box->GetCheck() == BST_CHECKED));
  }
}

void CKvFeatureSettingDialog::setChecksFromSwitches() {
  for (UINT id = kColor; id <= kHatch; ++id)
    if (auto* box = dynamic_cast<CButton*>(GetDlgItem(static_cast<int>(id))))
      box->SetCheck(isChecked(id) ? BST_CHECKED : BST_UNCHECKED);
}

void CKvFeatureSettingDialog::disableUnsupported() {
  for (UINT id = kFirstUnsupported; id <= kThickness; ++id)
    if (CWnd* box = GetDlgItem(static_cast<int>(id))) box->EnableWindow(FALSE);
}

bool CKvFeatureSettingDialog::isChecked(UINT id) const {
  for (const uint64_t item : m_switches)
    if (static_cast<uint32_t>(item) == id) return (item >> 32) != 0;
  return false;
}

void CKvFeatureSettingDialog::printActive() const {
  CString words;
  for (const Word& word : kWords)
    if (isChecked(word.id)) words += word.text;
  (void)Kv::qyutPrintf(_T(" "));
  (void)Kv::qyutPrintf(_T("当前激活的设置：%s"), words.GetString());
}

BOOL CKvFeatureSettingDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  disableUnsupported();
  setChecksFromSwitches();
  ShowSourceValues();
  return TRUE;
}

void CKvFeatureSettingDialog::ShowSourceValues() {
  if (m_source == 0) return;
  QyDbObjectPointer<QyDbEntity> source(QyDbObjectId().setFromOldId(m_source), QyDb::kForRead);
  if (source.openStatus() != Qycore::eOk) return;
  const QyCmColor colour = source->color();
  m_swatchColour = RGB(colour.red(), colour.green(), colour.blue());
  auto set = [this](UINT id, const CString& text) {
    if (CWnd* label = GetDlgItem(static_cast<int>(id))) label->SetWindowText(text.GetString());
  };
  const CWnd* colourLabel = GetDlgItem(kColorName);
  set(kColorName, ColourName(source->colorIndex(),
                             colourLabel != nullptr ? colourLabel->GetWindowText() : CString()));
  set(kLayerName, source->layerEx());
  set(kLinetypeName, source->linetypeEx());
  CString number;
  number.Format(_T("%.3lf"), source->linetypeScale());
  set(kLinetypeScaleValue, number);
  const int weight = static_cast<int>(source->lineWeight());
  if (weight == -1)
    number = _T("随层");
  else if (weight == -2)
    number = _T("随块");
  else if (weight == -3)
    number = _T("默认");
  else
    number.Format(_T("%.3lf"), weight / 100.0);
  set(kLineWeightValue, number);
  number.Format(_T("%f"), static_cast<double>(source->transparency().alpha()));
  set(kTransparencyValue, number);
}

BOOL CKvFeatureSettingDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == kOk || id == IDOK) {
    readSwitchesFromChecks();
    printActive();
    writeSwitchesToProfile();
    EndDialog(IDOK);
    return TRUE;
  }
  if (id == kCancel || id == IDCANCEL) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

bool CKvFeatureSettingDialog::selectSource() {
  for (;;) {
    KplDbgSelSet set;
    set.setAllowSingleOnly(true, true);
    const KplDbgSelSet::SelSetStatus status =
        set.userSelect(_T("选择一个源对象"), nullptr, nullptr);
    if (status == KplDbgSelSet::kNone || status == KplDbgSelSet::kCanceled) return false;
    if (status != KplDbgSelSet::kSelected) continue;
    QyArray<QyDbObjectId> ids;
    set.asArray(ids);
    if (ids.isEmpty()) return false;
    m_source = ids[0].asOldId();
    // Only its highlight changes; the matches read it and never write it.
    QyDbObjectPointer<QyDbEntity> source(ids[0], QyDb::kForWrite);
    if (source.openStatus() == Qycore::eOk) (void)source->highlight();
    return true;
  }
}

void CKvFeatureSettingDialog::matchTarget(QyDbEntity& target) const {
  if (m_source == 0) return;
  const QyDbObjectId sourceId = QyDbObjectId().setFromOldId(m_source);
  if (sourceId == target.objectId()) return;
  QyDbObjectPointer<QyDbEntity> source(sourceId, QyDb::kForRead);
  if (source.openStatus() != Qycore::eOk) return;
  MatchProperties(*source.object(), target, [this](UINT id) { return isChecked(id); });
}

void CKvFeatureSettingDialog::targetLoop() {
  for (;;) {
    KplDbgSelSet set;
    set.setKeywordCallback(_T("S"), &NoAnswer);
    const KplDbgSelSet::SelSetStatus status =
        set.userSelect(_T("选择一个目标对象，或输入[S]进行设置："), nullptr, nullptr);
    if (status == KplDbgSelSet::kKeyword) {
      (void)Kv::qyutPrintf(_T("选择设置："));
      (void)DoModal();
      continue;
    }
    // The targets change only once their selection is confirmed.
    if (status == KplDbgSelSet::kSelected) {
      QyArray<QyDbObjectId> ids;
      set.asArray(ids);
      for (int i = 0; i < ids.length(); ++i) {
        QyDbObjectPointer<QyDbEntity> target(ids[i], QyDb::kForWrite);
        if (target.openStatus() == Qycore::eOk) matchTarget(*target.object());
      }
    }
    (void)Kv::qyutPrintf(_T("已结束"));
    return;
  }
}

UiDialogTemplate CKvFeatureSettingDialog::Template() {
  constexpr DWORD kShown = WS_VISIBLE;
  constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
  constexpr DWORD kCheck = kField | BS_AUTOCHECKBOX;
  UiDialogTemplate t;
  t.id = IDD;
  t.caption = _T("特性设置");
  t.style = DS_SETFONT;
  t.face = _T("宋体");
  t.pointSize = 9;
  t.cx = 280;
  t.cy = 200;
  struct Box {
    UINT id;
    const TCHAR* text;
  };
  const Box boxes[] = {
      {kColor, _T("颜色(C)")},      {kLayer, _T("图层(L)")},
      {kLinetype, _T("线型(I)")},   {kLinetypeScale, _T("线性比例(Y)")},
      {kLineWeight, _T("线宽(W)")}, {kTransparency, _T("透明度(R)")},
      {kThickness, _T("厚度(T)")},  {2014, _T("打印样式(S)")},
  };
  short y = 10;
  for (const Box& box : boxes) {
    t.items.push_back({_T("BUTTON"), box.id, box.text, kCheck, 10, y, 80, 10});
    y = static_cast<short>(y + 14);
  }
  t.items.push_back({_T("BUTTON"), kSwatch, _T(""), kShown, 95, 10, 12, 10});
  const UINT labels[] = {kColorName,          kLayerName,       kLinetypeName,
                         kLinetypeScaleValue, kLineWeightValue, kTransparencyValue};
  y = 10;
  for (const UINT id : labels) {
    t.items.push_back({_T("STATIC"), id, _T(""), kShown, 110, y, 60, 8});
    y = static_cast<short>(y + 14);
  }
  t.items.push_back({_T("STATIC"), 15071, _T("THICKNESS"), kShown, 110, y, 60, 8});
  t.items.push_back(
      {_T("STATIC"), 15072, _T("PRINTSTYLE"), kShown, 110, static_cast<short>(y + 14), 60, 8});
  const Box special[] = {
      {kDimension, _T("标注(D)")}, {kPolyline, _T("多段线(P)")}, {kText, _T("文字(X)")},
      {kHatch, _T("图案填充(H)")}, {2010, _T("表格(B)")},        {2011, _T("材质(M)")},
      {2012, _T("阴影显示(O)")},   {2013, _T("多重引线(U)")},    {2015, _T("视口(V)")},
  };
  y = 10;
  for (const Box& box : special) {
    t.items.push_back({_T("BUTTON"), box.id, box.text, kCheck, 185, y, 85, 10});
    y = static_cast<short>(y + 14);
  }
  t.items.push_back({_T("BUTTON"), kOk, _T("确定"), kField | BS_DEFPUSHBUTTON, 160, 180, 50, 14});
  t.items.push_back({_T("BUTTON"), kCancel, _T("取消"), kField, 220, 180, 50, 14});
  return t;
}

void FeatureMatch() {
  QyApDocManager* manager = Kv::qyDocManager();
  if (manager != nullptr) manager->pushResourceHandle(CadToolsResources());
  {
    CKvFeatureSettingDialog dialog;
    if (dialog.selectSource()) {
      dialog.printActive();
      dialog.targetLoop();
    }
  }
  if (manager != nullptr) manager->popResourceHandle();
}

void FeatureSetting() {
  QyApDocManager* manager = Kv::qyDocManager();
  if (manager != nullptr) manager->pushResourceHandle(CadToolsResources());
  {
    CKvFeatureSettingDialog dialog;
    (void)dialog.DoModal();
  }
  if (manager != nullptr) manager->popResourceHandle();
}

}  // namespace cadtools
