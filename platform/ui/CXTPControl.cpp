#include "platform/ui/CXTPControl.h"

#include <algorithm>

#include "platform/ui/CXTPImageManager.h"

int XTPTextWidth(const CString& text) {
  int width = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    const auto c = static_cast<unsigned>(text[i]);
    // The "&" of a mnemonic is not shown.
    if (c == '&') continue;
    width += c >= 0x2E80 ? 2 * XTPBarMetrics::kCharWidth : XTPBarMetrics::kCharWidth;
    if (width >= XTPBarMetrics::kMaxItemWidth) return XTPBarMetrics::kMaxItemWidth;
  }
  return width;
}

bool CXTPControl::ShowsIcon() const {
  // A caption-only button shows no icon, whatever the image manager holds.
  if (m_style == xtpButtonCaption) return false;
  return m_id != 0 && XTPImageManager()->GetImage(static_cast<UINT>(m_id)) != nullptr;
}

bool CXTPControl::ShowsCaption() const { return CaptionShown(ShowsIcon()); }

bool CXTPControl::CaptionShown(bool iconShown) const {
  switch (m_style) {
    case xtpButtonCaption:
    case xtpButtonIconAndCaption:
      return true;
    case xtpButtonIcon:
      // An icon-only button without its icon still shows what it is.
      return !iconShown;
    default:
      return !iconShown;
  }
}

CSize CXTPControl::GetSize() const {
  using namespace XTPBarMetrics;
  // The image manager is asked once: a bar's layout sizes every button.
  const bool icon = ShowsIcon();
  const bool caption = CaptionShown(icon) && !m_caption.IsEmpty();
  int width = 0;
  if (icon && caption) {
    width = kIconButtonWidth + kIconCaptionGap + XTPTextWidth(m_caption) + kCaptionPadding / 2;
  } else if (caption) {
    width = XTPTextWidth(m_caption) + kCaptionPadding;
  } else {
    width = kIconButtonWidth;
  }
  return CSize(std::clamp(width, kIconButtonWidth, kMaxItemWidth), kButtonHeight);
}
