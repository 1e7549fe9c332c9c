#pragma once
// How the filled intervals of one line become drawn pieces: continuous, or broken into dashes.
class CHpInstance;

class CHpLineStyle {
 public:
  CHpLineStyle() = default;
  virtual ~CHpLineStyle() = default;
  CHpLineStyle(const CHpLineStyle&) = delete;
  CHpLineStyle& operator=(const CHpLineStyle&) = delete;

  // Prepares a line whose first crossing is at the parameter.
  virtual void Start(double firstCrossing) { (void)firstCrossing; }
  // Emits from the line's current crossing on; done is set once the line has no interval
  // left. False when an emission or the style fails.
  virtual bool EmitLine(const double direction[2], CHpInstance& line, bool& done) = 0;
};
