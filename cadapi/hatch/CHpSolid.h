#pragma once
// Continuous pattern lines: every filled interval is one piece.
#include "cadapi/hatch/CHpLineStyle.h"

class CHpSolid : public CHpLineStyle {
 public:
  // Emits the interval at the current crossing and moves to the next one.
  bool EmitLine(const double direction[2], CHpInstance& line, bool& done) override;
};
