// Command text in the server family, which runs the command at once and keeps the arguments in
// a member of its own; the desktop family's requests go through the document's command runner.
#include "cadapi/editor/QyApDocManagerImp.h"

#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/runtime/KvResbufNode.h"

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
  if (command != nullptr && command->functionAddr() != nullptr) command->functionAddr()();
  return Qycore::eOk;
}
