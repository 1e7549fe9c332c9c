// Values in the host application's profile, under the control's section unless a call names
// another. Without an application object there is no user profile: reads give their defaults
// and writes keep nothing.
#include "drawcore/control/KvDraw.h"

#include "drawcore/core/KvDrawData.h"
#include "platform/ui/CWinApp.h"
#include "platform/win/Crt.h"
#include "platform/win/Format.h"
#include "platform/win/Profile.h"

namespace {

std::wstring Section(const wchar_t* section) {
  return section != nullptr ? std::wstring(section)
                            : std::wstring(KvDrawData::Get().profileSection.GetString());
}

}  // namespace

void KvDraw::InitProfileSection(const CString& section) {
  KvDrawData::Get().profileSection = section;
}

double KvDraw::GetProfileDouble(const CString& entry, double defaultValue, const wchar_t* section) {
  const CString text =
      GetProfileStringW(entry, CString(WinFormatC(L"%f", defaultValue).c_str()), section);
  return _wtof(text);
}

void KvDraw::SetProfileDouble(const CString& entry, double value, const wchar_t* section) {
  SetProfileString(entry, CString(WinFormatC(L"%f", value).c_str()), section);
}

int KvDraw::GetProfileIntW(const CString& entry, int defaultValue, const wchar_t* section) {
  if (AfxGetApp() == nullptr) return defaultValue;
  return WinGetProfileInt(Section(section), entry.GetString(), defaultValue);
}

void KvDraw::SetProfileInt(const CString& entry, int value, const wchar_t* section) {
  if (AfxGetApp() != nullptr) WinWriteProfileInt(Section(section), entry.GetString(), value);
}

CString KvDraw::GetProfileStringW(const CString& entry, const CString& defaultValue,
                                  const wchar_t* section) {
  if (AfxGetApp() == nullptr) return defaultValue;
  return CString(
      WinGetProfileString(Section(section), entry.GetString(), defaultValue.GetString()).c_str());
}

void KvDraw::SetProfileString(const CString& entry, const CString& value, const wchar_t* section) {
  if (AfxGetApp() != nullptr)
    WinWriteProfileString(Section(section), entry.GetString(), value.GetString());
}

int KvDraw::GetProfileBOOL(const CString& entry, int defaultValue, const wchar_t* section) {
  return GetProfileIntW(entry, defaultValue != 0 ? 1 : 0, section) == 1 ? 1 : 0;
}

void KvDraw::SetProfileBOOL(const CString& entry, int value, const wchar_t* section) {
  SetProfileInt(entry, value != 0 ? 1 : 0, section);
}
