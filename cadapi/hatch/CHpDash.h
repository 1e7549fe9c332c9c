#pragma once
// Dashed pattern lines. The dash pattern is anchored at parameter 0 of each line's own origin
// and repeats with the period (the sum of the absolute dash lengths); a dash that runs past
// the end of a filled interval carries over into the next one.
#include <cstdint>

#include "cadapi/hatch/CHpLineStyle.h"

class CHpDash : public CHpLineStyle {
 public:
  // Most periods one line may run through.
  static constexpr int32_t kMaxPeriods = 1000000;

  // The dashes (count at least 1) stay the caller's while the style lives; period > 0.
  CHpDash(const double* dashes, int32_t count, double period);

  // Puts the current dash at the first drawn dash of the period holding the crossing.
  void Start(double firstCrossing) override;
  // Moves to the next drawn (not negative) dash; false once the line has run through
  // kMaxPeriods periods.
  bool NextDrawnDash();
  bool EmitLine(const double direction[2], CHpInstance& line, bool& done) override;

  double DashStart() const { return m_dashStart; }
  double DashEnd() const { return m_dashEnd; }
  int32_t DashIndex() const { return m_index; }

 private:
  int32_t m_lastIndex;
  const double* m_dashes;
  int32_t m_periodCounter = 0;
  int32_t m_index = 0;
  double m_dashStart = 0.0;
  double m_dashEnd = 0.0;
  double m_period;
  double m_inversePeriod;
  // Start could not reach a drawn dash.
  bool m_failed = false;
};
