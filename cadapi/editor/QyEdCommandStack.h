#pragma once
// The command table: every module registers its commands here by global name (upper-cased)
// within its group, and its custom functions by exact name; the command runner finds commands
// here and plug-ins call each other's functions by name. The same object holds the lists of
// the command that is running: its arguments, the arguments of a directly called command, its
// return arguments, its name and the ids of the entities it and the previous command added.
//
// The server family names everything with narrow text, has no extra data on commands and adds
// a form of addCommand whose local name is the global one.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyDbTypes.h"
#include "cadapi/runtime/QyRxObject.h"
#include "platform/win/CString.h"

class KvResbuf;

using QyRxFunctionPtr = void (*)();
using KvCustomFunction = bool (*)(const KvResbuf* input, KvResbuf* output);

class QyEdCommandImp {
 public:
  bool undefined = false;
  int32_t flags = 3;
  QyRxFunctionPtr function = nullptr;
  CString localName;
  CString globalName;
  CString groupName;
#ifndef KV_SERVER_FAMILY
  // A copy of the plug-in's extra-data text (none when it gave none): the table outlives the
  // texts plug-ins register with.
  std::optional<std::wstring> exData;
#endif
};

class QyEdCommand : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyEdCommand)
 public:
  QyEdCommand();
  QyEdCommand(const QyEdCommand& other);
  QyEdCommand& operator=(const QyEdCommand& other);
  ~QyEdCommand() override;

  bool commandUndef() const { return m_imp->undefined; }
  void SetCommandUndef(bool undefined) { m_imp->undefined = undefined; }
  int32_t commandFlags() const { return m_imp->flags; }
  void SetCommandFlags(int32_t flags) { m_imp->flags = flags; }
  QyRxFunctionPtr functionAddr() const { return m_imp->function; }
  void SetFunctionAddr(QyRxFunctionPtr function) { m_imp->function = function; }
  const TCHAR* localName() const { return m_imp->localName.GetString(); }
  void SetLocalName(const TCHAR* name) { m_imp->localName = name; }
  const TCHAR* globalName() const { return m_imp->globalName.GetString(); }
  void SetGlobalName(const TCHAR* name) { m_imp->globalName = name; }
  const TCHAR* groupName() const { return m_imp->groupName.GetString(); }
  void SetGroupName(const TCHAR* name) { m_imp->groupName = name; }
#ifndef KV_SERVER_FAMILY
  const wchar_t* exData() const { return m_imp->exData ? m_imp->exData->c_str() : nullptr; }
  void setExData(const wchar_t* data) {
    if (data != nullptr)
      m_imp->exData = data;
    else
      m_imp->exData.reset();
  }
#endif

 private:
  QyEdCommandImp* m_imp;
};

struct KvCustomFunctionRecord {
  KvCustomFunction function = nullptr;
  CString groupName;
  CString functionName;
  int32_t flags = 0;
};

class QyEdCommandStackImp {
 public:
  std::map<CString, QyEdCommand*> commands;
  resbuf* commandArgs = nullptr;
  resbuf* functionArgs = nullptr;
  std::map<CString, KvCustomFunctionRecord> customFunctions;
  CString currentCommandName;
  std::vector<QyDbObjectId> newEntities;
  std::vector<QyDbObjectId> lastCommandEntities;
  resbuf* returnArgs = nullptr;
};

class QyEdCommandIteratorImp;

// Walks the commands in the order of their upper-cased global names. Made by the stack only;
// the caller deletes it.
class QyEdCommandIterator : public QyRxObject {
 public:
  ~QyEdCommandIterator() override;
  QyEdCommandIterator(const QyEdCommandIterator&) = delete;
  QyEdCommandIterator& operator=(const QyEdCommandIterator&) = delete;

  bool done() const;
  // Moves on; false once the end is reached.
  bool next();
  // Null and an empty group at the end.
  const QyEdCommand* command() const;
  const TCHAR* commandGroup() const;

 protected:
  friend class QyEdCommandStack;
  explicit QyEdCommandIterator(QyEdCommandIteratorImp* imp) : m_imp(imp) {}

 private:
  QyEdCommandIteratorImp* m_imp;
};

class QyEdCommandStack : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyEdCommandStack)
 public:
  QyEdCommandStack();
  ~QyEdCommandStack() override;

  // Registers the command, or overwrites the one of that global name in place (its address
  // stays valid); writes the record's address to `out` when given. Always eOk.
#ifndef KV_SERVER_FAMILY
  Qycore::ErrorStatus addCommand(const wchar_t* groupName, const wchar_t* globalName,
                                 const wchar_t* localName, int32_t flags, QyRxFunctionPtr function,
                                 QyEdCommand** out = nullptr, const wchar_t* exData = nullptr);
#else
  Qycore::ErrorStatus addCommand(const char* groupName, const char* globalName,
                                 const char* localName, int32_t flags, QyRxFunctionPtr function,
                                 QyEdCommand** out = nullptr);
  Qycore::ErrorStatus addCommand(const char* groupName, const char* globalName, int32_t flags,
                                 QyRxFunctionPtr function, QyEdCommand** out);
#endif
  // Any case of the global name.
  const QyEdCommand* lookupGlobalCmd(const TCHAR* name) const;
  // The first command, in name order, whose local name is exactly this one.
  const QyEdCommand* lookupLocalCmd(const TCHAR* name) const;
  // By global name whatever the group; with an empty name every command of the group.
  Qycore::ErrorStatus removeCmd(const TCHAR* groupName, const TCHAR* globalName);
  Qycore::ErrorStatus removeGroup(const TCHAR* groupName);
  QyEdCommandIterator* iterator() const;

  QyEdCommandStackImp* imp() const { return m_imp; }
  // At the start of a command: the new-entity ids become the last command's, when there are
  // any.
  void MoveEntityLists();

 private:
  QyEdCommandStack(const QyEdCommandStack&);
  QyEdCommandStack& operator=(const QyEdCommandStack&);
  QyEdCommandStackImp* m_imp;
};

// While a command runs with arguments: the stack holds the list and the command's name; the
// list is released and the name emptied when the scope ends.
class QyEdCommandStackImpSetCommandParam {
 public:
  QyEdCommandStackImpSetCommandParam(QyEdCommandStack* stack, resbuf* args, const CString& name);
  ~QyEdCommandStackImpSetCommandParam();
  QyEdCommandStackImpSetCommandParam(const QyEdCommandStackImpSetCommandParam&) = delete;
  QyEdCommandStackImpSetCommandParam& operator=(const QyEdCommandStackImpSetCommandParam&) = delete;

 private:
  QyEdCommandStack* m_stack;
};

// The same for a command called directly; a direct call inside another one gets the outer
// call's list back when it ends.
class QyEdCommandStackImpSetCommandFunParam {
 public:
  QyEdCommandStackImpSetCommandFunParam(QyEdCommandStack* stack, resbuf* args);
  ~QyEdCommandStackImpSetCommandFunParam();
  QyEdCommandStackImpSetCommandFunParam(const QyEdCommandStackImpSetCommandFunParam&) = delete;
  QyEdCommandStackImpSetCommandFunParam& operator=(const QyEdCommandStackImpSetCommandFunParam&) =
      delete;

 private:
  QyEdCommandStack* m_stack;
  resbuf* m_outer = nullptr;
};

namespace Kv {
// eInvalidInput for an empty group or name, a null callback or a name already taken (the
// first registration stays).
Qycore::ErrorStatus AddCustomFunction(const TCHAR* groupName, const TCHAR* functionName,
                                      KvCustomFunction function, int32_t flags);
// Every function of the group, or with a name only the one of that exact name.
Qycore::ErrorStatus RemoveCustomFunction(const TCHAR* groupName, const TCHAR* functionName);
// The callback's answer; a null input or output is replaced by an empty list that is thrown
// away afterwards. False, with a debugger line, when no function has the name.
bool CallCustomFunction(const CString& functionName, const KvResbuf* input, KvResbuf* output);
}  // namespace Kv
