/*
 * Dresses a dialog as it is initialised, with the application icon in both sizes and the build
 * name in its title.
 */
#include "drawcore/core/CKvDrawDialog.h"

#include "cadapi/global/KvGlobalMisc.h"
#include "kernel/desktop/KvKernelSettings.h"

CKvDrawDialog::CKvDrawDialog(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent), m_hIcon(Kv::GetKvIcon()) {}

BOOL CKvDrawDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);
  // Text set after this replaces the whole title, build name included.
  CString title;
  GetWindowText(title);
  const CString build = Kv::GetBulidName();
  if (title.IsEmpty()) {
    SetWindowText(build);
  } else {
    CString text;
    text.Format(_T("%s-[%s]"), build.GetString(), title.GetString());
    SetWindowText(text);
  }
  return TRUE;
}
