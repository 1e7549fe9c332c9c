#include "cadapi/global/KvDraftingSettings.h"

#include <cwchar>
#include <string>
#include <utility>

#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "platform/win/Format.h"
#include "platform/win/Profile.h"

namespace {

const wchar_t* const kSection = L"KvArx50";

bool ReadSwitch(const wchar_t* key, int absent) {
  return WinGetProfileInt(kSection, key, absent) == 1;
}

void WriteSwitch(const wchar_t* key, bool on) { WinWriteProfileInt(kSection, key, on ? 1 : 0); }

double ReadNumber(const wchar_t* key, const wchar_t* absent) {
  const std::wstring text = WinGetProfileString(kSection, key, absent);
  return std::wcstod(text.c_str(), nullptr);
}

void WriteNumber(const wchar_t* key, double value) {
  WinWriteProfileString(kSection, key, WinFormat(L"%lf", value));
}

}  // namespace

namespace Kv {

bool GetDynInput() { return ReadSwitch(L"KvDynInputSet", 0); }
void SetDynInput(bool on) { WriteSwitch(L"KvDynInputSet", on); }
bool GetDynTrace() { return ReadSwitch(L"KvDynTraceSet", 1); }
void SetDynTrace(bool on) { WriteSwitch(L"KvDynTraceSet", on); }
int GetAutoOsnap() { return WinGetProfileInt(kSection, L"KvDynAutoOsnapSet", 0); }
void SetAutoOsnap(int bits) { WinWriteProfileInt(kSection, L"KvDynAutoOsnapSet", bits); }
double GetPolarAng() { return ReadNumber(L"KvPolarAngSet", L"45"); }
void SetPolarAng(double angle) { WriteNumber(L"KvPolarAngSet", angle); }

QyGePoint2d GetSnapUnit() {
  return QyGePoint2d(ReadNumber(L"KvSnapUnitSetX", L"10"), ReadNumber(L"KvSnapUnitSetY", L"10"));
}

void SetSnapUnit(const QyGePoint2d& unit) {
  WriteNumber(L"KvSnapUnitSetX", unit.x);
  WriteNumber(L"KvSnapUnitSetY", unit.y);
}

bool GetGridMode() { return ReadSwitch(L"KvGridModeSet", 0); }
void SetGridMode(bool on) { WriteSwitch(L"KvGridModeSet", on); }

void TakeDraftingSettings(KvDabebaseSystemVariable& variables) {
  resbuf value{};
  value.restype = KvRb::kLong;
  const std::pair<LPCTSTR, int32_t> integers[] = {{_T("DYNINPUT"), GetDynInput() ? 1 : 0},
                                                  {_T("DYNTRACE"), GetDynTrace() ? 1 : 0},
                                                  {_T("GRIDMODE"), GetGridMode() ? 1 : 0},
                                                  {_T("AUTOSNAP"), GetAutoOsnap()}};
  for (const auto& [name, number] : integers) {
    value.resval.rlong = number;
    variables.SetSysVar(name, &value, false);
  }
  value.restype = KvRb::kReal;
  value.resval.rreal = GetPolarAng();
  variables.SetSysVar(_T("POLARANG"), &value, false);
  const QyGePoint2d unit = GetSnapUnit();
  value.restype = KvRb::kPoint2d;
  value.resval.rpoint[0] = unit.x;
  value.resval.rpoint[1] = unit.y;
  value.resval.rpoint[2] = 0.0;
  variables.SetSysVar(_T("SNAPUNIT"), &value, false);
}

}  // namespace Kv
