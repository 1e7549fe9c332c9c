/*
 * Gives the button the resource manager's pick bitmap, looked up at each AutoLoad call, or null
 * without a manager.
 */
#include "drawcore/ui/QyUiPickButton.h"

#include "drawcore/commands/KvResourcesManager.h"
#include "drawcore/core/KvDrawData.h"

IMPLEMENT_DYNCREATE(QyUiPickButton, CMFCButton)

void QyUiPickButton::AutoLoad() {
  KvResourcesManager* resources = KvDrawData::Get().resourcesManager;
  SetImage(resources != nullptr ? resources->PickButtonBitmap() : nullptr, false, nullptr, FALSE,
           nullptr);
}
