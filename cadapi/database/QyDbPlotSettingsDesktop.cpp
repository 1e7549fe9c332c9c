// The members of the plot settings that only the desktop family declares.
#include "cadapi/database/QyDbPlotSettings.h"

#include "cadapi/runtime/KvResbufNode.h"

using Qycore::ErrorStatus;

ErrorStatus QyDbPlotSettings::addToPlotSettingsDict(QyDbDatabase* /*database*/) {
  // Plot settings have no dictionary of their own here: the call is refused, but a resident
  // object still counts as touched.
  if (!objectId().isNull()) modifyStep();
  return Qycore::eInvalidInput;
}

ErrorStatus QyDbPlotSettings::getPlotSettingsName(TCHAR*& name) const {
  assertReadEnabled();
  name = nullptr;
  Kv::qyutNewString(m_plotImp->m_plotSettingsName.GetString(), &name);
  return Qycore::eOk;
}

ErrorStatus QyDbPlotSettings::getPlotSettingsName(const TCHAR*& name) const {
  assertReadEnabled();
  name = m_plotImp->m_plotSettingsName.GetString();
  return Qycore::eOk;
}

ErrorStatus QyDbPlotSettings::setPlotSettingsName(const TCHAR* name) {
  modifyStep();
  m_plotImp->m_plotSettingsName = name != nullptr ? name : _T("");
  return Qycore::eOk;
}
