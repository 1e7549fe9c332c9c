#pragma once
// The command half of the class library's message maps: tables of command ids (single ids are
// ranges of one) with their handlers, and of state requests with theirs. Windows, documents and
// the application carry one each, and the frames route an id through them in turn.
#include <functional>
#include <vector>

#include "platform/ui/CCmdUI.h"
#include "platform/win/WinTypes.h"

class CCmdTarget {
 public:
  using CommandHandler = std::function<void(UINT id)>;
  using UpdateHandler = std::function<void(CCmdUI* ui)>;

  CCmdTarget() = default;
  virtual ~CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  // ON_COMMAND_RANGE and ON_UPDATE_COMMAND_UI_RANGE; the first entry that holds an id answers it.
  void OnCommandRange(UINT first, UINT last, CommandHandler handler);
  void OnUpdateCommandUIRange(UINT first, UINT last, UpdateHandler handler);
  void OnCommand(UINT id, CommandHandler handler) { OnCommandRange(id, id, std::move(handler)); }
  void OnUpdateCommandUI(UINT id, UpdateHandler handler) {
    OnUpdateCommandUIRange(id, id, std::move(handler));
  }

  // Without ui, runs the id's command; with ui, answers its state: the update handler, else an
  // id with a command is enabled. FALSE when this target has neither for the id. Routing
  // targets override it to ask others before or after themselves.
  virtual BOOL OnCmdMsg(UINT id, CCmdUI* ui);

 protected:
  // This target's own tables only.
  BOOL OnOwnCmdMsg(UINT id, CCmdUI* ui);

 private:
  struct CommandEntry {
    UINT first;
    UINT last;
    CommandHandler handler;
  };
  struct UpdateEntry {
    UINT first;
    UINT last;
    UpdateHandler handler;
  };
  std::vector<CommandEntry> m_commands;
  std::vector<UpdateEntry> m_updates;
};

// A state request that only records the answer: the frames use it for menus and keys, and tests
// read it.
class UiCmdUIState : public CCmdUI {
 public:
  explicit UiCmdUIState(UINT id) : CCmdUI(id) {}
  void Enable(BOOL on = TRUE) override { enabled = on != FALSE; }
  void SetCheck(int check = 1) override { checked = check; }
  void SetText(LPCTSTR value) override { text = value ? value : _T(""); }

  bool enabled = false;
  int checked = 0;
  CString text;
};
