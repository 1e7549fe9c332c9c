#pragma once
// The start-up's settings: the settings object made with a table no file fills, its two passes
// over the control's shared record, and its drop at the end of the start-up. KvDraw::InitKvDraw
// installs it as the control's settings service.
#include <memory>

#include "drawcore/core/CKvInISet.h"
#include "drawcore/core/KvDrawServices.h"

class KvDrawStartSettings : public KvStartSettings {
 public:
  static KvDrawStartSettings& Get();

  void MakeAndRunFirstPass() override;
  // Nothing when no settings object was made.
  void RunSecondPass() override;
  void Drop() override;
  // The settings object between its making and its drop; null otherwise.
  CKvInISet* Settings() const { return m_settings.get(); }

 private:
  std::unique_ptr<CKvInISet> m_settings;
};
