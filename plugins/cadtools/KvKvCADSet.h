#pragma once
// The annotation settings the public helpers ask for, read from the application profile once
// and kept until a save of new values clears them.
#include "cadshell/public/IKvKvCADSet.h"

class KvKvCADSet : public IKvKvCADSet {
 public:
  static KvKvCADSet& Instance();
  int GetPzDecimalPlaces() override;
  double GetPzTextHeight() override;
  // After new values are saved, so that the next question reads the profile again.
  static void ResetCaches();

 private:
  static int s_decimalPlaces;
  static double s_textHeight;
};
