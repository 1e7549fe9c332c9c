#include "cadapi/global/KvGlobalCommand.h"

#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/runtime/KvResbufNode.h"

namespace {

QyEdCommandStackImp* Stack() {
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  return stack != nullptr ? stack->imp() : nullptr;
}

// The field that holds the running command's arguments.
resbuf** ArgumentField(QyEdCommandStackImp* stack) {
  if (stack == nullptr) return nullptr;
  return stack->functionArgs != nullptr ? &stack->functionArgs : &stack->commandArgs;
}

int NoOperation() { return KvRb::kNormal; }

}  // namespace

namespace Kv {

resbuf* qyedGetArgs() {
  resbuf** field = ArgumentField(Stack());
  return field != nullptr ? *field : nullptr;
}

resbuf* qyedGetReleaseArgs() {
  resbuf** field = ArgumentField(Stack());
  if (field == nullptr) return nullptr;
  resbuf* list = *field;
  *field = nullptr;
  return list;
}

resbuf* qyedGetRetArgs() {
  QyEdCommandStackImp* stack = Stack();
  return stack != nullptr ? stack->returnArgs : nullptr;
}

resbuf* qyedGetRetArgsNeedFree() {
  QyEdCommandStackImp* stack = Stack();
  if (stack == nullptr) return nullptr;
  resbuf* list = stack->returnArgs;
  stack->returnArgs = nullptr;
  return list;
}

void qyedSetRetArgs(resbuf* list) {
  QyEdCommandStackImp* stack = Stack();
  if (stack == nullptr) {
    // Nobody could take it later.
    qyutRelRb(list);
    return;
  }
  if (stack->returnArgs != list) qyutRelRb(stack->returnArgs);
  stack->returnArgs = list;
}

CString qyedGetCommandName() {
  QyEdCommandStackImp* stack = Stack();
  return stack != nullptr ? stack->currentCommandName : CString();
}

int qyedRetVoid() { return NoOperation(); }
int qyedRetNil() { return NoOperation(); }
int qyedRetT() { return NoOperation(); }
int qyedRetInt(int) { return NoOperation(); }
int qyedRetReal(double) { return NoOperation(); }
int qyedRetPoint(const double[3]) { return NoOperation(); }
int qyedRetStr(const TCHAR*) { return NoOperation(); }
int qyedRetName(const int32_t[2], int) { return NoOperation(); }
int qyedRetVal(const resbuf*) { return NoOperation(); }
int qyedRetList(const resbuf*) { return NoOperation(); }
int qyedRedraw(const int32_t[2], int) { return NoOperation(); }
int qydbRegApp(const TCHAR*) { return NoOperation(); }

}  // namespace Kv
