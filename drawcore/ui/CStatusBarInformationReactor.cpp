#include "drawcore/ui/CStatusBarInformationReactor.h"

CStatusBarInformationReactor::~CStatusBarInformationReactor() = default;

void CStatusBarInformationReactor::ShowProgressBar(int /*show*/) {}

void CStatusBarInformationReactor::SetProgressBarRange(int /*range*/) {}

void CStatusBarInformationReactor::SetProgressBarPos(int /*pos*/) {}

void CStatusBarInformationReactor::SetProgressBarText(const wchar_t* /*text*/) {}

bool CStatusBarInformationReactor::CreateProgressBarText(double /*x*/, double /*y*/, double /*z*/,
                                                         CString& /*text*/) {
  return false;
}
