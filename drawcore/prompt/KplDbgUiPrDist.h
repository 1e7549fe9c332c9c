#pragma once
// A distance typed or shown with two points (the first one the base point when it is set).
// The distance kind is a mask of what is refused: 1 a zero, 2 a negative value; so kind 3 asks
// for a positive distance and kind 0 takes any. An empty input answers 2.
#include "drawcore/prompt/KplDbgUiPrBase.h"
#include "geometry/api/QyGePoint3d.h"

class QyEdGetPointWorldDraw;

class KplDbgUiPrDist : public KplDbgUiPrBase {
 public:
  enum Kind { kAny = 0, kNoZero = 1, kNoNegative = 2 };

  KplDbgUiPrDist(const TCHAR* prompt, const TCHAR* keyWords, int kind)
      : KplDbgUiPrBase(prompt, keyWords), m_kind(kind) {}
  KplDbgUiPrDist(const TCHAR* prompt, const TCHAR* keyWords, int kind, const QyGePoint3d& basePoint)
      : KplDbgUiPrBase(prompt, keyWords), m_kind(kind) {
    setBasePt(basePoint);
  }

  void setBasePt(const QyGePoint3d& point) {
    m_base = point;
    m_hasBase = true;
  }
  int go() override;
  double value() const { return m_value; }
  // What the caller draws at the cursor while the distance is asked (null: nothing).
  void setWorldDraw(QyEdGetPointWorldDraw* draw) { m_draw = draw; }
  void setUserDraw(QyEdGetPointWorldDraw* draw) { m_draw = draw; }
  // Whether the last value was typed rather than shown with points.
  bool typed() const { return m_typed; }

 protected:
  // What an empty input answers.
  virtual int onEmpty() { return kEmpty; }
  void setValue(double value) { m_value = value; }

 private:
  int m_kind;
  QyGePoint3d m_base;
  bool m_hasBase = false;
  double m_value = 0.0;
  QyEdGetPointWorldDraw* m_draw = nullptr;
  bool m_typed = false;
};
