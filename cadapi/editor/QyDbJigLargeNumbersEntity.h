#pragma once
// The base of drag previews too large to draw at once (many entities moved, turned or copied).
// A drag draws such an entity a step at a time and stops between steps when the mouse moves,
// so that the next position is served at once; the next sample starts over.
#include "cadapi/runtime/QyDbEntity.h"

class EntityWorldDrawOption;

class QyDbJigLargeNumbersEntity : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(QyDbJigLargeNumbersEntity)
 public:
  QyDbJigLargeNumbersEntity() = default;
  QyDbJigLargeNumbersEntity(const QyDbJigLargeNumbersEntity&) = delete;
  QyDbJigLargeNumbersEntity& operator=(const QyDbJigLargeNumbersEntity&) = delete;
  ~QyDbJigLargeNumbersEntity() override = default;

  // Goes back to the first step.
  virtual void ResetPos() {}
  // Draws the next step through the option; non-zero while more steps follow.
  virtual int DoSetpWorldDraw(EntityWorldDrawOption* /*option*/) { return 0; }
};
