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
  const bool has = m_id != 0 && XTPImageManager()->GetImage(static_cast<UINT>(m_id)) != nullptr;
  switch (m_style) {
    case xtpButtonIcon:
    case xtpButtonIconAndCaption:
      return has;
    case xtpButtonCaption:
      return false;
    default:
      return has;
  }
}

bool CXTPControl::ShowsCaption() const {
  switch (m_style) {
    case xtpButtonCaption:
    case xtpButtonIconAndCaption:
      return true;
    case xtpButtonIcon:
      // An icon-only button without its icon still shows what it is.
      return !ShowsIcon();
    default:
      return !ShowsIcon();
  }
}

CSize CXTPControl::GetSize() const {
  using namespace XTPBarMetrics;
  const bool icon = ShowsIcon();
  const bool caption = ShowsCaption() && !m_caption.IsEmpty();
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
