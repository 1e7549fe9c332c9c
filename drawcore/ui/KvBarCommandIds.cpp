/*
 * Numbers bar items from three process-wide counters, each built on first use with its own range.
 * IdFor only reads the current id, so the caller must Advance after using it; redo and undo take
 * fixed ids outside the three ranges.
 */
#include "drawcore/ui/KvBarCommandIds.h"

#include "base/core/KvDebug.h"
#include "drawcore/ui/BarItem.h"

KvBarIdCounter& KvBarIdCounter::ToolBars() {
  static KvBarIdCounter counter(KvBarIds::kToolBarFirst, KvBarIds::kToolBarEnd,
                                KvBarIds::kToolBarWrap,
                                L"命令的id一直在增加，已经达到最大值 kEndCmdId");
  return counter;
}

KvBarIdCounter& KvBarIdCounter::MenuBar() {
  static KvBarIdCounter counter(KvBarIds::kMenuBarFirst, KvBarIds::kMenuBarEnd,
                                KvBarIds::kMenuBarWrap,
                                L"Memu Bar 命令的id一直在增加，已经达到最大值 kEndCmdId");
  return counter;
}

KvBarIdCounter& KvBarIdCounter::Popups() {
  static KvBarIdCounter counter(KvBarIds::kPopupFirst, KvBarIds::kPopupEnd, KvBarIds::kPopupWrap,
                                L"Memu Bar 命令的id一直在增加，已经达到最大值 kEndCmdId");
  return counter;
}

KvBarIdCounter::KvBarIdCounter(int first, int end, int wrap, const wchar_t* wrapText)
    : m_first(first), m_end(end), m_wrap(wrap), m_wrapText(wrapText), m_current(first) {}

int KvBarIdCounter::IdFor(int kind) const {
  if (kind == kBarItemRedo) return KvBarIds::kRedo;
  if (kind == kBarItemUndo) return KvBarIds::kUndo;
  return m_current;
}

// For tool bars 6023 is the last id: the next step reports and goes to 4024, so 3024 to 4023 are
// not handed out again until Reset.
void KvBarIdCounter::Advance() {
  if (++m_current < m_end) return;
  Kv::BugObj().OutInfoBegin(L"File:%s,Line:%d", KvDebug::ProcFilePath(__FILE__).GetString(),
                            __LINE__);
  Kv::BugObj().OutInfoEndNoFormat(m_wrapText);
  m_current = m_wrap;
}
