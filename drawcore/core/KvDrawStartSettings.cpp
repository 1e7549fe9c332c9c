/*
 * Keeps one settings object from the first pass until the drop, so that the second pass works on
 * the same object.
 */
#include "drawcore/core/KvDrawStartSettings.h"

KvDrawStartSettings& KvDrawStartSettings::Get() {
  static KvDrawStartSettings settings;
  return settings;
}

void KvDrawStartSettings::MakeAndRunFirstPass() {
  m_settings = std::make_unique<CKvInISet>();
  m_settings->FirstPass();
}

void KvDrawStartSettings::RunSecondPass() {
  if (m_settings != nullptr) m_settings->SecondPass();
}

void KvDrawStartSettings::Drop() { m_settings.reset(); }
