/*
 * Changes only what an empty input means: the inherited go calls onEmpty, which stores the default
 * and answers kValue, so callers read value() as for a typed distance.
 */
#pragma once
// A distance prompt whose empty input takes the default distance.
#include "drawcore/prompt/KplDbgUiPrDist.h"

class KplDbgUiPrDistDef : public KplDbgUiPrDist {
 public:
  KplDbgUiPrDistDef(const TCHAR* prompt, const TCHAR* keyWords, int kind, double defaultDistance)
      : KplDbgUiPrDist(prompt, keyWords, kind), m_default(defaultDistance) {}
  KplDbgUiPrDistDef(const TCHAR* prompt, const TCHAR* keyWords, int kind,
                    const QyGePoint3d& basePoint, double defaultDistance)
      : KplDbgUiPrDist(prompt, keyWords, kind, basePoint), m_default(defaultDistance) {}

 protected:
  // The default is not checked against the kind: a default of 0 is returned even when the kind
  // refuses a typed zero.
  int onEmpty() override {
    setValue(m_default);
    return kValue;
  }

 private:
  double m_default;
};
