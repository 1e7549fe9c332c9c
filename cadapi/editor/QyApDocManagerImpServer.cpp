// Command text in the server family, which runs the command at once and keeps the arguments in
// a member of its own; the desktop family's requests go through the document's command runner.
#include "cadapi/editor/QyApDocManagerImp.h"

#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/RqDisplayManager.h"

namespace {
// The command flag of the commands whose changes the viewer is sent.
constexpr int32_t kTrackedCommand = 0x4;
}  // namespace

Qycore::ErrorStatus QyApDocManagerImp::sendStringToExecute(QyApDocument*, const TCHAR* text, bool,
                                                           bool, bool, resbuf* arguments, bool,
                                                           bool) {
  Kv::qyutRelRb(m_arguments);
  m_arguments = arguments;
  CString name = text != nullptr ? text : "";
  name.MakeUpper();
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  const QyEdCommand* command =
      stack != nullptr ? stack->lookupGlobalCmd(name.GetString()) : nullptr;
  if (command == nullptr || command->functionAddr() == nullptr) return Qycore::eOk;
  // A command registered with bit 0x4 is tracked: the display-change collector starts empty,
  // records the main drawing's changes while the command runs and sends them when it ends.
  const bool tracked = (command->commandFlags() & kTrackedCommand) != 0;
  if (!tracked) {
    command->functionAddr()();
    return Qycore::eOk;
  }
  RqDisplayManager::getInstance()->commandWillStart();
  // A command that fails half-way (a write assertion throws) still ends its span when the
  // exception leaves: the changes made so far are sent, and later commands are not recorded as
  // part of it.
  struct EndsTheSpan {
    ~EndsTheSpan() { RqDisplayManager::getInstance()->commandEnded(); }
  } endsTheSpan;
  command->functionAddr()();
  return Qycore::eOk;
}
