#pragma once
// What plug-ins see of a document's input point manager: registering and removing monitors.
// Desktop family only.
#include "cadapi/runtime/QyDbTypes.h"

class QyEdInputPointMonitor;

class QyEdInputPointManager {
 public:
  virtual ~QyEdInputPointManager() = default;
  virtual Qycore::ErrorStatus addPointMonitor(QyEdInputPointMonitor* monitor) = 0;
  virtual Qycore::ErrorStatus removePointMonitor(QyEdInputPointMonitor* monitor) = 0;
};
