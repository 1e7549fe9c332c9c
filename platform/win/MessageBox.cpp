/*
 * Sends every message box through one function that settles the answer without a window of its
 * own. The public calls turn text and caption into UTF-8 and pass them to show(), which asks the
 * installed script first, then the asker, and otherwise writes to the debug sink and answers with
 * the default button. Script and asker are process-wide and guarded by one lock, while each
 * script's queue and record have their own. Scripts nest: a new one hides the one before until it
 * is destroyed, so they must end in reverse order of creation.
 */
#include "platform/win/MessageBox.h"

#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"

#include <cerrno>
#include <deque>
#include <mutex>
#include <utility>

// Held by shared pointer, so a box being answered on another thread can still record itself while
// the script object goes away.
struct WinMessageBoxScript::State {
  mutable std::mutex lock;
  std::deque<int> answers;
  std::vector<WinMessageBoxRecord> shown;
};

namespace {

struct Active {
  std::mutex lock;
  std::shared_ptr<WinMessageBoxScript::State> script;
  WinMessageBoxAsker asker = nullptr;
};

// Never destroyed, so a box shown while static objects are torn down at exit still finds a valid
// lock.
Active& active() {
  static Active* a = new Active;
  return *a;
}

int show(HWND owner, std::string text, std::string caption, UINT type) {
  std::shared_ptr<WinMessageBoxScript::State> script;
  WinMessageBoxAsker asker = nullptr;
  {
    // Both are copied and the lock is released before either is used. An asker may then show a box
    // or change the asker itself without deadlocking on this lock.
    std::lock_guard<std::mutex> guard(active().lock);
    script = active().script;
    asker = active().asker;
  }
  WinMessageBoxRecord record;
  record.text = std::move(text);
  record.caption = std::move(caption);
  record.type = type;
  record.answer = WinDefaultButton(type);
  if (script) {
    std::lock_guard<std::mutex> guard(script->lock);
    // With the queue empty the default button stays as the answer and `scripted` stays false,
    // which is what Unexpected() looks for.
    if (!script->answers.empty()) {
      record.answer = script->answers.front();
      script->answers.pop_front();
      record.scripted = true;
    }
    script->shown.push_back(record);
    return record.answer;
  }
  if (asker != nullptr)
    if (const int answer = asker(owner, record.text, record.caption, type); answer != 0)
      return answer;
  WinDebugWrite("[message box] " + record.caption + ": " + record.text);
  return record.answer;
}

std::string utf8(LPCSTR ansi) {
  // ANSI text goes through UTF-16 to reach UTF-8. Null gives an empty text.
  return ansi ? WinWideToMultiByte(WinMultiByteToWide(ansi, CP_ACP), CP_UTF8) : std::string();
}
std::string utf8(LPCWSTR wide) { return wide ? WinWideToMultiByte(wide, CP_UTF8) : std::string(); }

std::string appCaption() {
  const char* name = program_invocation_short_name;
  return name != nullptr ? name : "";
}

}  // namespace

int WinDefaultButton(UINT type) {
  static const int buttons[][3] = {
      {IDOK, 0, 0},                       // MB_OK
      {IDOK, IDCANCEL, 0},                // MB_OKCANCEL
      {IDABORT, IDRETRY, IDIGNORE},       // MB_ABORTRETRYIGNORE
      {IDYES, IDNO, IDCANCEL},            // MB_YESNOCANCEL
      {IDYES, IDNO, 0},                   // MB_YESNO
      {IDRETRY, IDCANCEL, 0},             // MB_RETRYCANCEL
      {IDCANCEL, IDTRYAGAIN, IDCONTINUE}  // MB_CANCELTRYCONTINUE
  };
  // MB_YESNO with MB_DEFBUTTON2 is 0x104: kind 4, index 1, so IDNO. An unknown kind is treated as
  // MB_OK, and an index without a button, such as the second of MB_OK, falls back to the first.
  UINT kind = type & MB_TYPEMASK;
  if (kind > 6) kind = 0;
  UINT index = (type & MB_DEFMASK) >> 8;
  if (index > 2 || buttons[kind][index] == 0) index = 0;
  return buttons[kind][index];
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  // Only a null caption becomes "Error"; an empty one stays empty.
  return show(owner, utf8(text), caption ? utf8(caption) : std::string("Error"), type);
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  return show(owner, utf8(text), caption ? utf8(caption) : std::string("Error"), type);
}

int AfxMessageBox(LPCSTR text, UINT type, UINT) {
  return show(nullptr, utf8(text), appCaption(), type);
}
int AfxMessageBox(LPCWSTR text, UINT type, UINT) {
  return show(nullptr, utf8(text), appCaption(), type);
}

WinMessageBoxAsker WinSetMessageBoxAsker(WinMessageBoxAsker asker) {
  std::lock_guard<std::mutex> guard(active().lock);
  // Handing back the previous asker lets the caller reinstall it later.
  return std::exchange(active().asker, asker);
}

WinMessageBoxScript::WinMessageBoxScript() : m_state(std::make_shared<State>()) {
  std::lock_guard<std::mutex> guard(active().lock);
  m_previous = active().script;
  active().script = m_state;
}

WinMessageBoxScript::~WinMessageBoxScript() {
  std::lock_guard<std::mutex> guard(active().lock);
  active().script = m_previous;
}

// Answers are used in the order queued; returning the script allows chained calls.
WinMessageBoxScript& WinMessageBoxScript::Answer(int button) {
  std::lock_guard<std::mutex> guard(m_state->lock);
  m_state->answers.push_back(button);
  return *this;
}

std::vector<WinMessageBoxRecord> WinMessageBoxScript::Shown() const {
  std::lock_guard<std::mutex> guard(m_state->lock);
  // A copy, so boxes shown later do not change what the caller holds.
  return m_state->shown;
}

std::vector<WinMessageBoxRecord> WinMessageBoxScript::Unexpected() const {
  std::lock_guard<std::mutex> guard(m_state->lock);
  std::vector<WinMessageBoxRecord> r;
  for (const auto& s : m_state->shown)
    if (!s.scripted) r.push_back(s);
  return r;
}

size_t WinMessageBoxScript::Pending() const {
  std::lock_guard<std::mutex> guard(m_state->lock);
  return m_state->answers.size();
}
