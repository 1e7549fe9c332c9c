#include "cadapi/runtime/QyRxDynamicLinker.h"

bool QyRxDynamicLinkerImp::sendMessageToAll(unsigned message) {
  SendToAll(static_cast<int>(message));
  return true;
}
