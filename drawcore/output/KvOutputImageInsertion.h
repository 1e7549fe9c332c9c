#pragma once
// The image insertion the control installs for the command rows below it.
#include "drawcore/core/KvDrawServices.h"

class KvOutputImageInsertion : public KvImageInsertion {
 public:
  static KvOutputImageInsertion& Get();
  void InsertImageCommand() override;
};
