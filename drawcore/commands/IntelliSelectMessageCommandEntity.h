#pragma once
// The rubber band of the window selection: the screen-aligned rectangle from the first corner to
// the cursor (drawing coordinates), drawn dashed while it is a crossing, as the selection will
// decide it. Never added to a database; it draws nothing until it knows its command.
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint2d.h"

class IntelliSelectMessageCommand;

class IntelliSelectMessageCommandEntity : public QyDbEntity {
 public:
  IntelliSelectMessageCommandEntity() = default;
  ~IntelliSelectMessageCommandEntity() override = default;

  bool worldDraw(QyGiWorldDraw* draw) override;

  QyGePoint2d firstCorner;
  QyGePoint2d secondCorner;
  IntelliSelectMessageCommand* command = nullptr;
};
