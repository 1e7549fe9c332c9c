#pragma once
// The write-block command's dialog owner: the dialog has nothing to apply or reset.
#include "plugins/cadtools/CKvWriteBlockDialog.h"
#include "plugins/cadtools/KvDialogControl.h"

class KvWriteBlock : public KvDialogControl<CKvWriteBlockDialog> {
 public:
  using KvDialogControl::KvDialogControl;
  void apply() override {}
  void reset() override {}
};
