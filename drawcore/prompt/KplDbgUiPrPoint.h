#pragma once
// A point asked on the command line, with a rubber band from the base point when one is set.
// Points are in the current user coordinate system, as the input functions give them.
#include "drawcore/prompt/KplDbgUiPrBase.h"
#include "geometry/api/QyGePoint3d.h"

class QyEdGetPointWorldDraw;

class KplDbgUiPrPoint : public KplDbgUiPrBase {
 public:
  explicit KplDbgUiPrPoint(const TCHAR* prompt, const TCHAR* keyWords = nullptr)
      : KplDbgUiPrBase(prompt, keyWords) {}
  // With a base point: the rubber band runs from it while the point is asked.
  KplDbgUiPrPoint(const TCHAR* prompt, const TCHAR* keyWords, const QyGePoint3d& basePoint)
      : KplDbgUiPrBase(prompt, keyWords), m_base(basePoint), m_hasBase(true) {}

  void setBasePt(const QyGePoint3d& point) {
    m_base = point;
    m_hasBase = true;
  }
  int go() override;
  const QyGePoint3d& value() const { return m_value; }
  // What the caller draws at the cursor while the point is asked (null: nothing).
  void setWorldDraw(QyEdGetPointWorldDraw* draw) { m_draw = draw; }
  // The same; the prompt does not own it.
  void setUserDraw(QyEdGetPointWorldDraw* draw) { m_draw = draw; }

 private:
  QyGePoint3d m_base;
  bool m_hasBase = false;
  QyGePoint3d m_value;
  QyEdGetPointWorldDraw* m_draw = nullptr;
};
