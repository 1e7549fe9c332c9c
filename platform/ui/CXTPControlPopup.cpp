#include "platform/ui/CXTPControlPopup.h"

#include "platform/ui/CMenu.h"
#include "platform/ui/CXTPPopupBar.h"

CXTPControlPopup::CXTPControlPopup()
    : CXTPControl(xtpControlPopup), m_popup(std::make_unique<CXTPPopupBar>()) {}

CXTPControlPopup::~CXTPControlPopup() = default;

void CXTPControlPopup::ToMenu(CMenu& menu) const {
  const CXTPControls& controls = *m_popup->GetControls();
  bool first = true;
  for (int i = 0; i < controls.GetCount(); ++i) {
    const CXTPControl* control = controls.GetAt(i);
    if (!control->IsVisible()) continue;
    if (control->GetBeginGroup() && !first) menu.AppendMenu(MF_SEPARATOR);
    first = false;
    const UINT grey = control->GetEnabled() ? 0 : MF_GRAYED;
    if (const auto* popup = dynamic_cast<const CXTPControlPopup*>(control)) {
      popup->ToMenu(*menu.AppendPopupMenu(control->GetCaption().GetString(), grey));
    } else {
      menu.AppendMenu(MF_STRING | grey, static_cast<UINT_PTR>(control->GetID()),
                      control->GetCaption().GetString());
    }
  }
}
