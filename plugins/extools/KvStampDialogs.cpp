/*
 * Runs each dialog modally and copies its answer out only on OK, so the caller's variable
 * otherwise keeps its value.
 */
#include "plugins/extools/KvStampDialogs.h"

#include "drawcore/control/KvDraw.h"
#include "plugins/extools/CInPasswordDialog.h"
#include "plugins/extools/CInScaleDialog.h"
#include "plugins/extools/ExToolsResources.h"

namespace extools {

bool AskStampScale(double& scale) {
  // Declared before the dialog, so it is destroyed after it and covers the dialog's whole life.
  ResourceScope resources;
  CInScaleDialog dialog(KvDraw::GetKvDrawWnd(nullptr));
  dialog.m_scale = 1.0;
  if (dialog.DoModal() != IDOK) return false;
  scale = dialog.m_scale;
  return true;
}

bool AskStampPassword(CString& password) {
  ResourceScope resources;
  CInPasswordDialog dialog(KvDraw::GetKvDrawWnd(nullptr));
  if (dialog.DoModal() != IDOK) return false;
  password = dialog.m_password;
  return true;
}

}  // namespace extools
