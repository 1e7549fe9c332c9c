#pragma once
// The command line and view of a document while a command runs: everything is left to the
// defaults, so the command's own message cycle decides. Desktop family only.
#include "kernel/desktop/IMessagePorc.h"

class KvDocArx;

class QyRuningMsgProcStrategy : public IMessagePorc {
 public:
  explicit QyRuningMsgProcStrategy(KvDocArx* document);
};
