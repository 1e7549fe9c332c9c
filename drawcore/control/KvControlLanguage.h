#pragma once
// The language tables as the drawing system's start-up and shut-down reach them: the host's
// language selection (KvDraw::LoadLanguage) and the freeing of the control's table with every
// text it handed out.
#include "drawcore/core/KvDrawServices.h"

class KvControlLanguage : public KvStartLanguage {
 public:
  bool LoadLanguage(const CString& key, const CString& fileName) override;
  void FreeTables() override;

  // The control's one service object.
  static KvControlLanguage& Get();
};
