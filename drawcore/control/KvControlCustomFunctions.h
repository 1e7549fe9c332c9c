#pragma once
// The bodies of the control's custom functions that the control itself serves; the start-up
// adds each name whose body is given here to the group "KvDraw".
#include "drawcore/core/KvDrawServices.h"

class KvControlCustomFunctions : public KvCustomFunctions {
 public:
  Function Body(const CString& name) override;

  // "Kv_EncryptString": item 0 of the input, a non-empty text, enciphered into the control's
  // hexadecimal text form and appended to the output; false when there is nothing to give.
  static bool EncryptString(const KvResbuf* input, KvResbuf* output);

  // The control's one service object.
  static KvControlCustomFunctions& Get();
};
