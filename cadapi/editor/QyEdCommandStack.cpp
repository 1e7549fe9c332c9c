#include "cadapi/editor/QyEdCommandStack.h"

#include "cadapi/database/QyDbBlockTable.h"

#include "cadapi/editor/QyEditor.h"
#include "cadapi/runtime/KvResbuf.h"
#include "platform/win/Debug.h"

namespace {
QyRxObject* NewCommand() { return new QyEdCommand(); }
QyRxObject* NewCommandStack() { return new QyEdCommandStack(); }

CString Upper(const TCHAR* text) {
  CString s(text ? text : _T(""));
  s.MakeUpper();
  return s;
}

void Fill(QyEdCommand& command, const TCHAR* groupName, const CString& globalName,
          const TCHAR* localName, int32_t flags, QyRxFunctionPtr function) {
  command.SetGroupName(groupName ? groupName : _T(""));
  command.SetGlobalName(globalName.GetString());
  command.SetLocalName(localName ? localName : _T(""));
  command.SetCommandFlags(flags);
  command.SetFunctionAddr(function);
}

}  // namespace

QYRX_DEFINE_MEMBERS(QyEdCommand, QyRxObject, NewCommand)
QYRX_DEFINE_MEMBERS(QyEdCommandStack, QyRxObject, NewCommandStack)

QyEdCommand::QyEdCommand() : m_imp(new QyEdCommandImp) {}

QyEdCommand::QyEdCommand(const QyEdCommand& other)
    : QyRxObject(other), m_imp(new QyEdCommandImp(*other.m_imp)) {}

QyEdCommand& QyEdCommand::operator=(const QyEdCommand& other) {
  if (this != &other) *m_imp = *other.m_imp;
  return *this;
}

QyEdCommand::~QyEdCommand() { delete m_imp; }

class QyEdCommandIteratorImp {
 public:
  std::map<CString, QyEdCommand*>::const_iterator end;
  std::map<CString, QyEdCommand*>::const_iterator current;
};

QyEdCommandIterator::~QyEdCommandIterator() { delete m_imp; }

bool QyEdCommandIterator::done() const { return m_imp->current == m_imp->end; }

bool QyEdCommandIterator::next() {
  if (m_imp->current == m_imp->end) return false;
  ++m_imp->current;
  return m_imp->current != m_imp->end;
}

const QyEdCommand* QyEdCommandIterator::command() const {
  return done() ? nullptr : m_imp->current->second;
}

const TCHAR* QyEdCommandIterator::commandGroup() const {
  return done() ? _T("") : m_imp->current->second->groupName();
}

namespace {
// Every entity a block record appends joins the running command's new entities.
void RecordNewEntity(const QyDbObjectId& entity) {
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  if (stack != nullptr) stack->imp()->newEntities.push_back(entity);
}
const bool s_recorderInstalled = (Kv::SetNewEntityRecorder(&RecordNewEntity), true);
}  // namespace

QyEdCommandStack::QyEdCommandStack() : m_imp(new QyEdCommandStackImp) {}

QyEdCommandStack::~QyEdCommandStack() {
  // The argument lists belong to the runner's scopes while a command runs.
  Kv::qyutRelRb(m_imp->returnArgs);
  for (auto& [name, command] : m_imp->commands) delete command;
  delete m_imp;
}

#ifndef KV_SERVER_FAMILY
Qycore::ErrorStatus QyEdCommandStack::addCommand(const wchar_t* groupName,
                                                 const wchar_t* globalName,
                                                 const wchar_t* localName, int32_t flags,
                                                 QyRxFunctionPtr function, QyEdCommand** out,
                                                 const wchar_t* exData) {
#else
Qycore::ErrorStatus QyEdCommandStack::addCommand(const char* groupName, const char* globalName,
                                                 int32_t flags, QyRxFunctionPtr function,
                                                 QyEdCommand** out) {
  return addCommand(groupName, globalName, globalName, flags, function, out);
}

Qycore::ErrorStatus QyEdCommandStack::addCommand(const char* groupName, const char* globalName,
                                                 const char* localName, int32_t flags,
                                                 QyRxFunctionPtr function, QyEdCommand** out) {
#endif
  const CString key = Upper(globalName);
  QyEdCommand*& slot = m_imp->commands[key];
  // An existing record is overwritten in place, so pointers to it stay good.
  if (!slot) slot = new QyEdCommand();
  Fill(*slot, groupName, key, localName, flags, function);
#ifndef KV_SERVER_FAMILY
  slot->setExData(exData);
#endif
  if (out) *out = slot;
  return Qycore::eOk;
}

const QyEdCommand* QyEdCommandStack::lookupGlobalCmd(const TCHAR* name) const {
  auto it = m_imp->commands.find(Upper(name));
  return it == m_imp->commands.end() ? nullptr : it->second;
}

const QyEdCommand* QyEdCommandStack::lookupLocalCmd(const TCHAR* name) const {
  const CString wanted(name ? name : _T(""));
  for (const auto& [key, command] : m_imp->commands)
    if (CString(command->localName()) == wanted) return command;
  return nullptr;
}

Qycore::ErrorStatus QyEdCommandStack::removeCmd(const TCHAR* groupName, const TCHAR* globalName) {
  const CString key = Upper(globalName);
  if (!key.IsEmpty()) {
    auto it = m_imp->commands.find(key);
    if (it != m_imp->commands.end()) {
      delete it->second;
      m_imp->commands.erase(it);
    }
    return Qycore::eOk;
  }
  const CString group(groupName ? groupName : _T(""));
  for (auto it = m_imp->commands.begin(); it != m_imp->commands.end();) {
    if (CString(it->second->groupName()) == group) {
      delete it->second;
      it = m_imp->commands.erase(it);
    } else {
      ++it;
    }
  }
  return Qycore::eOk;
}

Qycore::ErrorStatus QyEdCommandStack::removeGroup(const TCHAR* groupName) {
  return removeCmd(groupName, _T(""));
}

QyEdCommandIterator* QyEdCommandStack::iterator() const {
  auto* imp = new QyEdCommandIteratorImp;
  imp->end = m_imp->commands.end();
  imp->current = m_imp->commands.begin();
  return new QyEdCommandIterator(imp);
}

void QyEdCommandStack::MoveEntityLists() {
  if (m_imp->newEntities.empty()) return;
  m_imp->lastCommandEntities = m_imp->newEntities;
  m_imp->newEntities.clear();
}

QyEdCommandStackImpSetCommandParam::QyEdCommandStackImpSetCommandParam(QyEdCommandStack* stack,
                                                                       resbuf* args,
                                                                       const CString& name)
    : m_stack(stack) {
  if (!m_stack) {
    Kv::qyutRelRb(args);
    return;
  }
  m_stack->imp()->commandArgs = args;
  m_stack->imp()->currentCommandName = name;
}

QyEdCommandStackImpSetCommandParam::~QyEdCommandStackImpSetCommandParam() {
  if (!m_stack) return;
  Kv::qyutRelRb(m_stack->imp()->commandArgs);
  m_stack->imp()->commandArgs = nullptr;
  m_stack->imp()->currentCommandName.Empty();
}

QyEdCommandStackImpSetCommandFunParam::QyEdCommandStackImpSetCommandFunParam(
    QyEdCommandStack* stack, resbuf* args)
    : m_stack(stack) {
  if (!m_stack) {
    Kv::qyutRelRb(args);
    return;
  }
  m_outer = m_stack->imp()->functionArgs;
  m_stack->imp()->functionArgs = args;
}

QyEdCommandStackImpSetCommandFunParam::~QyEdCommandStackImpSetCommandFunParam() {
  if (!m_stack) return;
  Kv::qyutRelRb(m_stack->imp()->functionArgs);
  m_stack->imp()->functionArgs = m_outer;
}

namespace Kv {

Qycore::ErrorStatus AddCustomFunction(const TCHAR* groupName, const TCHAR* functionName,
                                      KvCustomFunction function, int32_t flags) {
  QyEdCommandStack* stack = qyedRegCmds();
  if (!stack || !groupName || !*groupName || !functionName || !*functionName || !function)
    return Qycore::eInvalidInput;
  auto& functions = stack->imp()->customFunctions;
  const CString name(functionName);
  if (functions.count(name)) return Qycore::eInvalidInput;
  functions[name] = KvCustomFunctionRecord{function, CString(groupName), name, flags};
  return Qycore::eOk;
}

Qycore::ErrorStatus RemoveCustomFunction(const TCHAR* groupName, const TCHAR* functionName) {
  QyEdCommandStack* stack = qyedRegCmds();
  if (!stack) return Qycore::eOk;
  const CString group(groupName ? groupName : _T(""));
  auto& functions = stack->imp()->customFunctions;
  for (auto it = functions.begin(); it != functions.end();) {
    const bool match = it->second.groupName == group &&
                       (!functionName || it->second.functionName == CString(functionName));
    it = match ? functions.erase(it) : std::next(it);
  }
  return Qycore::eOk;
}

bool CallCustomFunction(const CString& functionName, const KvResbuf* input, KvResbuf* output) {
  QyEdCommandStack* stack = qyedRegCmds();
  const KvCustomFunctionRecord* record = nullptr;
  if (stack) {
    auto it = stack->imp()->customFunctions.find(functionName);
    if (it != stack->imp()->customFunctions.end()) record = &it->second;
  }
  if (!record) {
    // The debugger line is wide in both families, so that its own text arrives intact.
    const CStringW name(functionName);
    CStringW line;
    line.Format(L"自定义函数:%s,不存在....", name.GetString());
    OutputDebugStringW(line.GetString());
    return false;
  }
  KvResbuf emptyInput;
  KvResbuf emptyOutput;
  return record->function(input ? input : &emptyInput, output ? output : &emptyOutput);
}

}  // namespace Kv
