#pragma once
// Command ids of the control's bars. Every window of the process draws its tool bar, menu bar
// and pop-up ids from one counter per kind, so that ids stay apart within their ranges; a counter
// that would leave its range starts again lower in it (reported to the debugger only), and ids
// are reused from there. Redo and undo items of every bar share two fixed ids.
namespace KvBarIds {

constexpr int kFirstBarCommand = 3024;
constexpr int kLastBarCommand = 18054;
constexpr int kRedo = 6124;
constexpr int kUndo = 6125;

constexpr int kToolBarFirst = 3024;
constexpr int kToolBarEnd = 6024;
constexpr int kToolBarWrap = 4024;
constexpr int kMenuBarFirst = 7024;
constexpr int kMenuBarEnd = 11024;
constexpr int kMenuBarWrap = 9024;
constexpr int kPopupFirst = 12024;
constexpr int kPopupEnd = 17024;
constexpr int kPopupWrap = 12024;
// Entries the pop-up extender adds and the object-snap menu's entries.
constexpr int kExtenderFirst = 17025;
constexpr int kExtenderLast = 18024;
constexpr int kSnapMenuFirst = 18025;
constexpr int kSnapMenuLast = 18054;

// Whether the control routes the id as a bar command.
constexpr bool IsBarCommand(int id) { return id >= kFirstBarCommand && id <= kLastBarCommand; }

}  // namespace KvBarIds

// One process-wide id counter.
class KvBarIdCounter {
 public:
  // The counters of tool bar buttons, menu-bar items and pop-up items.
  static KvBarIdCounter& ToolBars();
  static KvBarIdCounter& MenuBar();
  static KvBarIdCounter& Popups();

  KvBarIdCounter(int first, int end, int wrap, const wchar_t* wrapText);
  KvBarIdCounter(const KvBarIdCounter&) = delete;
  KvBarIdCounter& operator=(const KvBarIdCounter&) = delete;

  int Current() const { return m_current; }
  // The id of an item of the kind: the fixed redo and undo ids, else the counter's value.
  int IdFor(int kind) const;
  // Moves on by one; at the end of the range, starts again at the wrap id.
  void Advance();
  // Back to the first id (a reload).
  void Reset() { m_current = m_first; }

 private:
  const int m_first;
  const int m_end;
  const int m_wrap;
  const wchar_t* m_wrapText;
  int m_current;
};
