#pragma once
// The jig of the comment in a cloud circle: drawn as the leader comment, with a round cloud.
#include "plugins/cadtools/KvCADAnnoArrowWorldDraw.h"

namespace cadtools {

class KvCADAnnoCircleWorldDraw : public KvCADAnnoArrowWorldDraw {
 public:
  bool buildComment(QyDbMText* text) override;
};

}  // namespace cadtools
