/*
 * Runs a control window's status bar: it builds the panes, shows coordinates or tips, lays a
 * progress bar over everything during long work, and reports drawing conversions in their own
 * pane. Create attaches the bar to the document's information face, whose notices arrive in
 * Update. Update either hands over to ShowProgress or hides the progress bar and writes the text
 * into the first pane. The destructor detaches again, so the document must outlive the bar.
 * Conversion progress takes a separate path through OnTzConvertProgress.
 */
#include "drawcore/ui/CKvDrawStatusBar.h"

#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawLanguage.h"
#include "drawcore/ui/CStatusBarInformationManager.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/display/KvDocBase.h"

namespace {

// The toggle panes with their resource texts and language keys, in their order.
struct TogglePane {
  UINT id;
  const wchar_t* text;
  const char* key;
};
constexpr TogglePane kToggles[] = {
    {CKvDrawStatusBar::kGridPane, L"栅格", "ID_GRID_BUTTON"},
    {CKvDrawStatusBar::kOrthoPane, L"正交", "ID_ORTHOMODE_BUTTON"},
    {CKvDrawStatusBar::kPolarPane, L"极轴", "ID_POLOARTRACE_BUTTON"},
    {CKvDrawStatusBar::kOsnapPane, L"对象捕捉", "ID_OSMODE_BUTTON"},
    {CKvDrawStatusBar::kTrackPane, L"对象追踪", "ID_DYNTRACE_BUTTON"},
    {CKvDrawStatusBar::kDynPane, L"DYN", nullptr},
};
constexpr TogglePane kLineWeight = {CKvDrawStatusBar::kLineWeightPane, L"线宽",
                                    "ID_LWDISPLAY_BUTTON"};
constexpr const wchar_t* kLinkText = L"提交软件问题或增加新功能";
constexpr const wchar_t* kConvertFormat = L"加载天正:%s";

// The last tip the status bars showed.
CString& RememberedTip() {
  // One string for the whole process, so all status bars share the same remembered tip.
  static CString tip;
  return tip;
}

class Guard {
 public:
  // Sets the flag for the scope and clears it on any way out, including an early return. It does
  // not restore an earlier value, so the flag must be false on entry.
  explicit Guard(bool& flag) : m_flag(flag) { m_flag = true; }
  ~Guard() { m_flag = false; }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  bool& m_flag;
};

const wchar_t* StageText(int stage) {
  switch (stage) {
    case 2:
      return L"计算Md5码.";
    case 3:
    case 5:
      return L"得到转换数据.";
    case 4:
      return L"转换数据";
    case 6:
      return L"处理天正对象.";
    case 7:
      return L"优化文件数据.";
    case 8:
      return L"创建转换数据.";
    case 9:
      return L"得到天正数据.";
    default:
      // Stages 0 and 1 have no text of their own and end up here with unknown stages.
      return L"";
  }
}

// Indexed by error kind minus one, so order and count must match the range test in
// GetTzConvertStatusText. The empty entries hold the places of kinds 4 and 15; removing one would
// shift the texts after it.
constexpr const wchar_t* kErrorTexts[] = {
    L"计算Md5码出错",
    L"没有需要加载的对象",
    L"保存数据文件出错",
    L"",
    L"创建转换数据出错",
    L"创建json数据出错",
    L"json格式出错",
    L"路径json格式出错",
    L"加密参数出错",
    L"服务器出错",
    L"服务器返回错误1",
    L"服务器返回错误2",
    L"服务器返回错误3",
    L"服务器返回错误4",
    L"",
    L"得到服务器文件出错",
    L"服务器出错2",
    L"服务器返回错误5",
    L"服务器返回错误6",
};

}  // namespace

CKvDrawStatusBar::CKvDrawStatusBar(KvDocBase* document, CStatusBarInformationManager* manager)
    : m_document(document), m_manager(manager) {}

CKvDrawStatusBar::~CKvDrawStatusBar() {
  // Detaching comes first, so the face no longer knows this observer while its windows go. The
  // progress bar is a child window and is destroyed before its parent.
  Detach();
  if (m_progress) m_progress->DestroyWindow();
  DestroyWindow();
}

void CKvDrawStatusBar::Detach() {
  // The flag makes a second call harmless and skips bars whose Create never reached the attach.
  if (!m_attached) return;
  m_attached = false;
  if (m_document != nullptr && m_document->GetInformationFace() != nullptr)
    m_document->GetInformationFace()->Detach(this);
}

int CKvDrawStatusBar::Create(CWnd* parent, bool visible) {
  if (!CXTPStatusBar::Create(parent, WS_CHILD | (visible ? WS_VISIBLE : 0), AFX_IDW_STATUS_BAR))
    return 0;
  RECT client{0, 0, 0, 0};
  GetClientRect(&client);
  auto progress = std::make_unique<CCustomProgressCtrl>();
  // A progress bar that cannot be made is dropped and Create still succeeds, but Update then
  // returns early and writes no text either.
  if (progress->Create(_T(""), WS_CHILD | WS_BORDER, client, this, kProgressId))
    m_progress = std::move(progress);
  AddPanes();
  if (m_document != nullptr && m_document->GetInformationFace() != nullptr) {
    // Attached last, when the panes that Update writes to already exist.
    m_document->GetInformationFace()->Attach(this);
    m_attached = true;
  }
  return 1;
}

void CKvDrawStatusBar::AddPanes() {
  // This pane must be added first: Update and Text() reach it by index 0, not by id.
  CXTPStatusBarPane* text = AddIndicator(kTextPane);
  text->SetStyle(SBPS_STRETCH | SBPS_NOBORDERS);
  text->SetWidth(kTextMinWidth);
  KvDrawLanguage* language = KvDrawLanguage::Instance();
  auto addToggle = [&](const TogglePane& toggle) {
    CXTPStatusBarPane* pane = AddIndicator(toggle.id);
    pane->SetButton(TRUE);
    CString caption = toggle.text;
    if (toggle.key != nullptr && language != nullptr) {
      const CStringW& replaced = language->GetString(toggle.key, L"", nullptr);
      // An empty translation keeps the built-in text, as does a toggle without a key, such as DYN.
      if (!replaced.IsEmpty()) caption = replaced;
    }
    // The pane is as wide as its text.
    pane->SetText(caption);
  };
  // The setting covers only the toggles of the table; the line weight pane is added either way.
  if (KvDrawData::Get().showStatusBarButton)
    for (const TogglePane& toggle : kToggles) addToggle(toggle);
  addToggle(kLineWeight);
  CXTPStatusBarPane* link = AddIndicator(kLinkPane);
  link->SetText(kLinkText);
  link->SetTextColor(kLinkColour);
  CXTPStatusBarPane* logo = AddIndicator(kLogoPane);
  logo->SetWidth(kLogoWidth);
  CXTPStatusBarPane* convert = AddIndicator(kConvertPane);
  convert->SetText(CString(L' ', 23));
  convert->SetWidth(kConvertWidth);
  // Hidden until stage 0 of a conversion shows it.
  convert->SetVisible(FALSE);
}

void CKvDrawStatusBar::FitProgress() {
  // WM_SIZE can arrive while the bar is being created, before the progress bar exists.
  if (!m_progress || m_progress->GetSafeHwnd() == nullptr) return;
  RECT client{0, 0, 0, 0};
  GetClientRect(&client);
  m_progress->MoveWindow(0, 0, client.right - client.left, client.bottom - client.top, TRUE);
}

LRESULT CKvDrawStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) FitProgress();
  if (message == WM_RBUTTONDOWN) {
    OnRightButton(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return 0;
  }
  // Only the three menu timers are taken here; other timers go on to the base class.
  if (message == WM_TIMER &&
      (wParam == kOsnapMenuTimer || wParam == kPolarMenuTimer || wParam == kGridMenuTimer)) {
    OnMenuTimer(wParam);
    return 0;
  }
  if (message == WM_COMMAND && OnMenuCommand(LOWORD(wParam))) return 0;
  return CXTPStatusBar::WindowProc(message, wParam, lParam);
}

void CKvDrawStatusBar::Update(CInformationFace* face) {
  // The m_updating test stops recursion: changing this document's own face or dispatching a paint
  // below could lead back here. The shutdown test comes before the document is touched.
  if (face == nullptr || m_updating || KvSystemEventManager::IsSystemDestroying()) return;
  if (m_document != nullptr && m_document->IsFastExit()) return;
  if (!m_progress || m_progress->GetSafeHwnd() == nullptr) return;
  const Guard guard(m_updating);
  CInformationFace* own = m_document != nullptr ? m_document->GetInformationFace() : nullptr;
  if (face->IsShowProgressBar() != 0) {
    // Another document's progress shows on this document's face too.
    if (own != nullptr && own != face) {
      own->ShowProgressBar(1);
      own->SetProgressBarRange(face->GetProgressBarRange());
      own->SetProgressBarPos(face->GetProgressBarPos());
    }
    ShowProgress(face);
    return;
  }
  // Ends the progress that was mirrored onto this document's face while another face was working.
  if (own != nullptr && own != face) own->ShowProgressBar(0);
  if (m_progress->IsWindowVisible()) m_progress->ShowWindow(SW_HIDE);
  const CString text = CStatusBarInformationManager::StatusText(face, RememberedTip(), m_manager);
  SetPaneText(0, text.GetString());
}

void CKvDrawStatusBar::ShowProgress(CInformationFace* face) {
  if (!m_progress->IsWindowVisible()) m_progress->ShowWindow(SW_SHOW);
  const int32_t range = static_cast<int32_t>(face->GetShowProgressBarRange());
  int32_t minimum = 0, maximum = 0;
  m_progress->GetRange32(minimum, maximum);
  // The range is set only when it differs, which avoids needless repaints, and before the
  // position, which the control would otherwise clamp to the old range.
  if (minimum != 0 || maximum != range) {
    m_progress->SetRange32(0, range);
    m_progress->Invalidate();
  }
  const int32_t position = static_cast<int32_t>(face->GetShowProgressBarPos());
  // An unchanged position skips the paint step below, so frequent notices stay cheap.
  if (m_progress->GetPos() == position) return;
  m_progress->SetPos(position);
  MSG pending{};
  // A long operation may not return to the message loop, so the bar's paint is dispatched by hand.
  // The first look leaves the message queued; if it belongs to another window, nothing is
  // dispatched.
  if (PeekMessage(&pending, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE) &&
      pending.hwnd == m_progress->GetSafeHwnd() &&
      PeekMessage(&pending, pending.hwnd, WM_PAINT, WM_PAINT, PM_REMOVE))
    DispatchMessage(&pending);
}

CString CKvDrawStatusBar::GetTzConvertStatusText(int stage, int error) {
  // A listed error wins over the stage: stage 4 with error 10 gives "服务器出错", with error 0 "转换数据".
  // Kinds 4 and 15 give an empty text, not the stage's, while error 20 falls back to the stage.
  if (error >= 1 && error <= 19) return kErrorTexts[error - 1];
  return StageText(stage);
}

void CKvDrawStatusBar::OnTzConvertProgress(int stage, int error, CString& finished) {
  // Cleared before any return, so the caller never reads a text left from an earlier call.
  finished.Empty();
  CXTPStatusBarPane* pane = FindPane(kConvertPane);
  if (pane == nullptr) return;
  const CString text = GetTzConvertStatusText(stage, error);
  if (stage == 0) {
    pane->SetVisible(TRUE);
  } else if (stage == 1) {
    pane->SetText(_T(""));
    pane->SetVisible(FALSE);
    // Stage 1 has no text itself, so only an error fills this: error 2 gives "加载天正:没有需要加载的对象",
    // while error 0 leaves it empty.
    if (!text.IsEmpty()) finished.Format(kConvertFormat, text.GetString());
  } else {
    CString shown;
    shown.Format(kConvertFormat, text.GetString());
    // Sets the text without showing the pane, so stage 0 must have come first for it to be seen.
    pane->SetText(shown);
  }
}
