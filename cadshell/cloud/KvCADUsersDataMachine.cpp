// The machine identifier and the system name of the usage statistics, read through the
// machine identity provider of the platform layer.
#include <cstdio>

#include "cadshell/cloud/KvCADUsersData.h"
#include "platform/win/WinMachineIdentity.h"

namespace {

CString HexAddress(const std::vector<unsigned char>& bytes) {
  unsigned char six[6] = {0, 0, 0, 0, 0, 0};
  for (size_t i = 0; i < bytes.size() && i < 6; ++i) six[i] = bytes[i];
  CString text;
  text.Format(L"%02x%02x%02x%02x%02x%02x", six[0], six[1], six[2], six[3], six[4], six[5]);
  return text;
}

std::string WindowsName(const WinSystemVersion& version) {
  if (!version.known) return "invalid";
  const int major = version.major;
  const int minor = version.minor;
  if (version.ntNumbers) {
    if (major == 6 && minor == 3) return "Microsoft Windows 8.1";
    if (major == 10 && minor == 0) return "Microsoft Windows 10";
  }
  if (major < 4 || major > 6) return "invalid system";
  const bool server = !version.workstation;
  switch (major * 100 + minor) {
    case 400:
      return version.platform == 2 ? "Microsoft Windows NT 4.0" : "Microsoft Windows 95";
    case 410:
      return "Microsoft Windows 98";
    case 490:
      return "Microsoft Windows Me";
    case 500:
      return "Microsoft Windows 2000";
    case 501:
      return "Microsoft Windows XP";
    case 502:
      if (version.workstation && version.x64)
        return "Microsoft Windows XP Professional x64 Edition";
      return version.serverR2 ? "Microsoft Windows Server 2003 R2"
                              : "Microsoft Windows Server 2003";
    case 600:
      return server ? "Microsoft Windows Server 2008" : "Microsoft Windows Vista";
    case 601:
      return server ? "Microsoft Windows Server 2008 R2" : "Microsoft Windows 7";
    case 602:
      return server ? "Microsoft Windows Server 2012" : "Microsoft Windows 8";
    default:
      return "invalid";
  }
}

}  // namespace

std::string KvCADUsersData::GetWindowsName() {
  const WinSystemVersion version = WinMachineIdentity().SystemVersion();
  // A system that is not Windows has no name in the Windows table: its own name and release
  // are reported instead (plain ASCII, as the table's names are).
  if (version.known && !version.windows) return version.name;
  return WindowsName(version);
}

bool KvCADUsersData::GetDiskSizeId(CString& id) {
  WinMachineIdentityProvider& machine = WinMachineIdentity();
  const std::vector<WinDiskInfo> disks = machine.FixedDisks();
  if (disks.empty()) return false;
  id.Empty();
  int taken = 0;
  for (const WinDiskInfo& disk : disks) {
    if (disk.usb) continue;
    if (taken == 3) break;
    CString size = L"0.0";
    if (disk.sizeKnown) size.Format(L"%d", static_cast<int>(disk.bytes >> 30));
    if (taken > 0) id += L".";
    id += size;
    ++taken;
  }
  const WinSystemVersion version = machine.SystemVersion();
  CString system;
  system.Format(L".%d.%d.%d", version.platform, version.major, version.minor);
  id += system;
  return true;
}

std::vector<CString> KvCADUsersData::GetMacByAdapters() {
  std::vector<CString> list;
  for (const std::vector<unsigned char>& address : WinMachineIdentity().HardwareAddresses()) {
    if (address.empty() || address[0] == 0) break;
    list.push_back(HexAddress(address));
  }
  return list;
}

// There is no NetBIOS here: the machine's identifier file stands in for its one adapter, as
// its first twelve hexadecimal digits.
std::vector<CString> KvCADUsersData::GetMacByNetbios() {
  const std::string id = WinMachineIdentity().MachineIdFile();
  if (id.size() < 12) return {};
  CString text;
  for (size_t i = 0; i < 12; ++i) {
    const char c = id[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    if (!hex) return {};
    text += static_cast<wchar_t>(c);
  }
  return {text};
}

CString KvCADUsersData::GetMachineId() {
  CString id;
  if (GetDiskSizeId(id)) return id;
  std::vector<CString> list = GetMacByAdapters();
  if (list.empty()) list = GetMacByNetbios();
  CString joined;
  for (const CString& entry : list) joined += entry;
  return joined;
}
