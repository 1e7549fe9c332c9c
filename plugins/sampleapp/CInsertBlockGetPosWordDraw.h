#pragma once
// What a point prompt draws while a block is placed: the preview block reference, moved to the
// cursor (position), scaled by the cursor's distance (scale), or turned toward the cursor with
// a line from its position (rotation).
#include "cadapi/editor/QyEdGetPointWorldDraw.h"

class QyDbBlockReference;

class CInsertBlockGetPosWordDraw : public QyEdGetPointWorldDraw {
 public:
  enum Mode { kPosition = 0, kScale = 1, kRotation = 2 };
  // Scales above this are held there.
  static constexpr double kLargestScale = 100000.0;

  CInsertBlockGetPosWordDraw(QyDbBlockReference* preview, int mode)
      : m_preview(preview), m_mode(mode) {}
  ~CInsertBlockGetPosWordDraw() override = default;

  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override;
  void setCurrentPoint(const QyGePoint3d& point) override;

 private:
  QyDbBlockReference* m_preview;  // not owned
  int m_mode;
  double m_baseDistance = 1.0;
};
