#include "platform/ui/CXTPControlCustom.h"

#include <algorithm>

#include "platform/ui/CWnd.h"

CXTPControlCustom* CXTPControlCustom::CreateControlCustom(CWnd* window) {
  auto* control = new CXTPControlCustom();
  control->SetControl(window);
  return control;
}

CSize CXTPControlCustom::GetSize() const {
  if (m_window == nullptr || m_window->GetSafeHwnd() == nullptr) return CXTPControl::GetSize();
  RECT r{};
  m_window->GetWindowRect(&r);
  return CSize(std::clamp<int>(r.right - r.left, 1, XTPBarMetrics::kMaxItemWidth),
               std::max<int>(XTPBarMetrics::kButtonHeight, r.bottom - r.top));
}
