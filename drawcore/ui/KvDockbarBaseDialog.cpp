#include "drawcore/ui/KvDockbarBaseDialog.h"

#include "drawcore/core/KvDrawPanelKeys.h"

IMPLEMENT_DYNAMIC(KvDockbarBaseDialog, CDialog)

KvDockbarBaseDialog::KvDockbarBaseDialog(UINT templateId, CWnd* parent)
    : KvDrawResizingDialog(templateId, parent) {}

KvDockbarBaseDialog::~KvDockbarBaseDialog() = default;

bool KvDockbarBaseDialog::getMinTrackSize(long& /*width*/) const { return false; }

BOOL KvDockbarBaseDialog::PreTranslateMessage(MSG* msg) {
  return KvDrawPanelKeys::PreTranslateMessage(*this, msg);
}
