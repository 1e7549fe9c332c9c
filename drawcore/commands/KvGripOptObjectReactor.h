#pragma once
// The one transient reactor on every entity that shows grips: an erased entity loses its grips
// in every view of its document when it is closed.
#include "cadapi/runtime/QyDbObject.h"

class KvGripOptObjectReactor : public QyDbObjectReactor {
 public:
  // The process-wide instance.
  static KvGripOptObjectReactor* Instance();
  void objectClose(const QyDbObject* object) override;
};
