#pragma once
// The one transient reactor on every entity of an extended grip frame: an erased entity leaves
// the frames of every view of its document when it is closed.
#include "cadapi/runtime/QyDbObject.h"

class KvExGripOptObjectReactor : public QyDbObjectReactor {
 public:
  // The process-wide instance.
  static KvExGripOptObjectReactor* Instance();
  void objectClose(const QyDbObject* object) override;
};
