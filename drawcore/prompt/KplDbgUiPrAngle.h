#pragma once
// An angle typed in degrees or shown by the cursor's direction from the base point; the value
// is in radians. The angle kind is the distance prompt's mask of refusals (1 a zero, 2 a
// negative angle): kind 0 takes any angle. An empty input answers 2.
#include "drawcore/prompt/KplDbgUiPrBase.h"
#include "geometry/api/QyGePoint3d.h"

class QyEdGetPointWorldDraw;

class KplDbgUiPrAngle : public KplDbgUiPrBase {
 public:
  enum Kind { kAny = 0, kNoZero = 1, kNoNegative = 2 };

  KplDbgUiPrAngle(const TCHAR* prompt, const TCHAR* keyWords, int kind)
      : KplDbgUiPrBase(prompt, keyWords), m_kind(kind) {}

  // The rubber band's base.
  void setBasePt(const QyGePoint3d& point) {
    m_base = point;
    m_hasBase = true;
  }
  int go() override;
  double value() const { return m_value; }
  // What the caller draws at the cursor while the angle is asked (null: nothing).
  void setWorldDraw(QyEdGetPointWorldDraw* draw) { m_draw = draw; }

 protected:
  virtual int onEmpty() { return kEmpty; }
  void setValue(double value) { m_value = value; }

 private:
  int m_kind;
  QyGePoint3d m_base;
  bool m_hasBase = false;
  double m_value = 0.0;
  QyEdGetPointWorldDraw* m_draw = nullptr;
};
