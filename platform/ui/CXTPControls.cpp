#include "platform/ui/CXTPControls.h"

#include "platform/ui/CXTPControlButton.h"
#include "platform/ui/CXTPControlCustom.h"
#include "platform/ui/CXTPControlPopup.h"
#include "platform/ui/CXTPPopupBar.h"

CXTPControl* CXTPControls::Add(XTPControlType type, int id, LPCTSTR caption, int before) {
  CXTPControl* made = nullptr;
  switch (type) {
    case xtpControlPopup:
      made = new CXTPControlPopup();
      break;
    case xtpControlCustom:
      made = new CXTPControlCustom();
      break;
    default:
      made = new CXTPControlButton();
      break;
  }
  return Add(made, id, caption, before);
}

CXTPControl* CXTPControls::Add(CXTPControl* control, int id, LPCTSTR caption, int before) {
  if (control == nullptr) return nullptr;
  std::unique_ptr<CXTPControl> owned(control);
  owned->SetID(id);
  if (caption != nullptr) owned->SetCaption(caption);
  owned->SetParent(m_parent);
  const size_t at = before < 0 || static_cast<size_t>(before) > m_controls.size()
                        ? m_controls.size()
                        : static_cast<size_t>(before);
  m_controls.insert(m_controls.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
  return control;
}

CXTPControl* CXTPControls::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_controls[static_cast<size_t>(index)].get();
}

int CXTPControls::IndexOf(const CXTPControl* control) const {
  for (size_t i = 0; i < m_controls.size(); ++i)
    if (m_controls[i].get() == control) return static_cast<int>(i);
  return -1;
}

CXTPControl* CXTPControls::FindControl(int id, bool recursive) const {
  for (const auto& control : m_controls) {
    if (control->GetID() == id) return control.get();
    if (!recursive || control->GetType() != xtpControlPopup) continue;
    const auto* popup = static_cast<const CXTPControlPopup*>(control.get());
    if (CXTPControl* inner = popup->GetCommandBar()->GetControls()->FindControl(id, true))
      return inner;
  }
  return nullptr;
}

BOOL CXTPControls::Remove(CXTPControl* control) {
  const int at = IndexOf(control);
  if (at < 0) return FALSE;
  m_controls.erase(m_controls.begin() + at);
  return TRUE;
}
