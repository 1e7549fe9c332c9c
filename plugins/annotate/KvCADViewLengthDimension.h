#pragma once
// Screen-sized labels of a chain's segments: each length with an underline, reading along its
// segment, 12 view pixels high at every zoom. Only the base record is filed: a label read back
// has no points and draws nothing.
#include "plugins/annotate/KvCADDimension.h"

class KvCADViewLengthDimension : public KvCADDimension {
  QYRX_DECLARE_MEMBERS(KvCADViewLengthDimension)
 public:
  KvCADViewLengthDimension();
  ~KvCADViewLengthDimension() override;

  const QyArray<QyGePoint3d>& points() const;
  void setPoints(const QyArray<QyGePoint3d>& points);

  // The underlines with the draw's own lines and the texts with theirs; true.
  bool worldDraw(QyGiWorldDraw* draw) override;
  // Per segment its underline (a line) and its text, owned by the caller: what worldDraw draws.
  void makeLabels(QyArray<void*>& entitySet) const;

 private:
  QyArray<QyGePoint3d> m_points;
};
