/*
 * Runs a batch conversion from timer messages, one source per tick, inside a dialog that owns a
 * second drawing control. OnInitDialog creates that control and arms a start timer; WindowProc
 * turns each file tick into OnFileTick, which calls ConvertOne and arms the next tick until the
 * list is used up and Finish reports. The position, the two result counts and the set of names
 * given out are members, so they carry over from tick to tick. The control that was current before
 * is made current again after creation and in the destructor.
 */
#include "plugins/cadtools/cut/CKvShowRateDialog.h"

#include <algorithm>

#include "cadapi/database/KvFileModules.h"
#include "cadapi/global/KvGlobalInput.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/ui/KvModifyTheColor.h"
#include "plugins/cadtools/CadToolsResources.h"

namespace {

CString NameAfterFolder(const CString& path) {
  const int slash = std::max(path.ReverseFind(_T('\\')), path.ReverseFind(_T('/')));
  return slash < 0 ? path : path.Mid(slash + 1);
}

// The same file whichever separators or case the two paths are written with.
bool SamePath(const CString& a, const CString& b) {
  // Works on copies in which both separators are "/" and runs of them shrink to one, because
  // ConvertOne joins folder and name with its own "/" and a folder ending in a separator yields a
  // double one.
  CString left = a;
  CString right = b;
  left.Replace(_T('\\'), _T('/'));
  right.Replace(_T('\\'), _T('/'));
  // One pass can leave a pair behind: "a///b" becomes "a//b" and then "a/b", so the replacement
  // repeats until it finds nothing.
  while (left.Replace(_T("//"), _T("/")) > 0) {
  }
  while (right.Replace(_T("//"), _T("/")) > 0) {
  }
  return left.CompareNoCase(right) == 0;
}

}  // namespace

CKvShowRateDialog::CKvShowRateDialog(bool blackWhite, const CString& folder,
                                     const std::vector<CString>& files, const CString& extension,
                                     const CString& password, CWnd* parent)
    : CDialog(IDD, parent),
      m_blackWhite(blackWhite),
      m_folder(folder),
      m_files(files),
      m_extension(extension),
      m_password(password) {
  cadtools::RegisterCadToolsTemplates();
}

// Frees the control first and then makes the earlier one current, so the freed handle is not left
// as the current one.
CKvShowRateDialog::~CKvShowRateDialog() {
  if (m_control != nullptr) (void)KvDraw::FreeKvDrawMem(m_control);
  if (m_previous != nullptr) (void)KvDraw::SetCurOcxHandle(m_previous);
}

CString CKvShowRateDialog::TargetName(const CString& source, const CString& extension,
                                      std::set<CString>& taken) {
  const CString name = NameAfterFolder(source);
  const int dot = name.ReverseFind(_T('.'));
  const CString stem = dot < 0 ? name : name.Left(dot);
  CString target = stem + _T(".") + extension;
  // The set holds lower-case names, so "plan.dwg" and then "b/Plan.dwg" with "pdf" give "plan.pdf"
  // and "Plan-1.pdf". The candidate keeps its own case; just the lookup is lowered.
  for (int n = 1; taken.count(CString(target).MakeLower()) != 0; ++n)
    target.Format(_T("%s-%d.%s"), stem.GetString(), n, extension.GetString());
  taken.insert(CString(target).MakeLower());
  return target;
}

BOOL CKvShowRateDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // A negative stored interval is raised to 0 before the cast, which would otherwise turn it into
  // a huge unsigned delay.
  m_tick = static_cast<UINT>(
      std::max(0, KvDraw::GetProfileIntW(kTickEntry, static_cast<int>(kDefaultTick), kSection)));
  RECT rect{0, 0, 200, 150};
  if (CWnd* frame = GetDlgItem(kFrame)) frame->GetClientRect(&rect);
  // Must be read before the control is created, since creation changes which one is current.
  m_previous = KvDraw::GetCurOcxHandle();
  m_control = static_cast<COcxDlg*>(KvDraw::DoInner2(&rect, this, nullptr));
  if (m_control != nullptr) {
    KvDraw::ShowToolBars(m_control, 0);
    KvDraw::ShowMenuBar(m_control, 0);
    KvDraw::ShowCommandWindow(m_control, 0);
    (void)KvDraw::SetDrawCoord(m_control, false);
  }
  // Making a control makes it current; the user's stays the one the commands work on.
  if (m_previous != nullptr) (void)KvDraw::SetCurOcxHandle(m_previous);
  CString caption;
  caption.Format(_T("正在准备转向%s"), m_extension.GetString());
  SetWindowText(caption);
  SetTimer(kStartTimer, 100, nullptr);
  return TRUE;
}

LRESULT CKvShowRateDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kStartTimer) {
    // WM_TIMER repeats until its timer is killed, so this makes the start a single event.
    KillTimer(kStartTimer);
    m_counter = 1;
    m_next = 0;
    SetTimer(kFileTimer, m_tick, nullptr);
    return 0;
  }
  if (message == WM_TIMER && wParam == kFileTimer) {
    // Stopped before the work and armed again by OnFileTick after it, so a conversion longer than
    // the interval cannot be entered a second time.
    KillTimer(kFileTimer);
    OnFileTick();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void CKvShowRateDialog::OnFileTick() {
  if (m_next >= m_files.size()) {
    Finish();
    return;
  }
  if (ConvertOne(m_files[m_next]))
    ++m_converted;
  else
    ++m_failures;
  ++m_counter;
  ++m_next;
  SetTimer(kFileTimer, m_tick, nullptr);
}

bool CKvShowRateDialog::ConvertOne(const CString& source) {
  // The name is reserved before any check, so a file that fails still keeps its name from later
  // ones in the batch.
  const CString target = TargetName(source, m_extension, m_taken);
  CString caption;
  caption.Format(_T("(%d/%d)正在从%s转到%s"), m_counter, static_cast<int>(m_files.size()),
                 NameAfterFolder(source).GetString(), target.GetString());
  SetWindowText(caption);
  CString path;
  path.Format(_T("%s/%s"), m_folder.GetString(), target.GetString());
  CString line;
  // Writing over the source would destroy the drawing being converted.
  if (SamePath(path, source)) {
    line.Format(_T("\n 文件%s不能转换到自身"), source.GetString());
    Kv::qyutPrompt(line);
    return false;
  }
  if (m_control == nullptr || KvDraw::ReadDwg(m_control, source, true, Qycore::kReadAll, nullptr,
                                              nullptr, 0, nullptr, false, 0) == 0) {
    line.Format(_T("\n 打开文件%s失败"), source.GetString());
    Kv::qyutPrompt(line);
    return false;
  }
  KvModifyTheColor colours;
  // Recolouring falls between reading and saving: it acts on the drawing held by this control and
  // reaches the target through SaveDwg.
  if (m_blackWhite) colours.Do(KvDraw::GetDatabase(m_control), true, nullptr);
  const int written =
      KvDraw::SaveDwg(m_control, path, m_password.IsEmpty() ? nullptr : m_password.GetString(), 409,
                      nullptr, nullptr);
  if (written == 0) {
    line.Format(_T("\n 保存文件%s失败"), path.GetString());
    Kv::qyutPrompt(line);
  }
  return written != 0;
}

void CKvShowRateDialog::Finish() {
  if (m_finished) return;
  m_finished = true;
  CString message = _T("转换完成！");
  if (m_failures > 0) message.AppendFormat(_T("%d个文件转换失败"), m_failures);
  KvDraw::KvMessageBox(message, MB_OK, nullptr);
}
