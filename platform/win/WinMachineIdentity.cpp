#include "platform/win/WinMachineIdentity.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <utility>

namespace {

namespace fs = std::filesystem;

std::string FirstLine(const fs::path& path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return std::string();
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

std::vector<fs::path> SortedEntries(const fs::path& folder) {
  std::vector<fs::path> entries;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    entries.push_back(it->path());
  std::sort(entries.begin(), entries.end());
  return entries;
}

// The hardware address text "aa:bb:..." as bytes; empty when it is not one.
std::vector<unsigned char> ParseHardwareAddress(const std::string& text) {
  std::vector<unsigned char> bytes;
  size_t at = 0;
  while (at + 2 <= text.size()) {
    char* end = nullptr;
    const std::string pair = text.substr(at, 2);
    const long value = std::strtol(pair.c_str(), &end, 16);
    if (end != pair.c_str() + 2) return {};
    bytes.push_back(static_cast<unsigned char>(value));
    at += 2;
    if (at < text.size() && text[at] != ':') return {};
    ++at;
  }
  return bytes;
}

// The system's own readings, taken afresh at every call.
class SystemProvider : public WinMachineIdentityProvider {
 public:
  std::string MachineIdFile() override { return FirstLine("/etc/machine-id"); }

  std::vector<WinDiskInfo> FixedDisks() override {
    std::vector<WinDiskInfo> disks;
    for (const fs::path& block : SortedEntries("/sys/block")) {
      std::error_code error;
      // Only whole physical disks have a device; removable media are not fixed drives.
      if (!fs::exists(block / "device", error) || FirstLine(block / "removable") == "1") continue;
      WinDiskInfo disk;
      disk.name = block.filename().string();
      const fs::path device = fs::canonical(block / "device", error);
      disk.usb = !error && device.string().find("/usb") != std::string::npos;
      const std::string sectors = FirstLine(block / "size");
      disk.sizeKnown = !sectors.empty();
      disk.bytes = disk.sizeKnown ? std::strtoull(sectors.c_str(), nullptr, 10) * 512ULL : 0;
      disks.push_back(disk);
    }
    return disks;
  }

  std::vector<std::vector<unsigned char>> HardwareAddresses() override {
    std::vector<std::vector<unsigned char>> addresses;
    for (const fs::path& link : SortedEntries("/sys/class/net")) {
      if (link.filename() == "lo") continue;
      std::vector<unsigned char> bytes = ParseHardwareAddress(FirstLine(link / "address"));
      if (!bytes.empty()) addresses.push_back(std::move(bytes));
    }
    return addresses;
  }

  WinSystemVersion SystemVersion() override {
    WinSystemVersion version;
    utsname names{};
    if (::uname(&names) != 0) return version;
    version.known = true;
    version.name = std::string(names.sysname) + " " + names.release;
    char* end = nullptr;
    version.major = static_cast<int>(std::strtol(names.release, &end, 10));
    if (end != nullptr && *end == '.')
      version.minor = static_cast<int>(std::strtol(end + 1, nullptr, 10));
    version.x64 = std::string(names.machine) == "x86_64";
    return version;
  }
};

std::mutex& ProviderLock() {
  static std::mutex lock;
  return lock;
}

std::shared_ptr<WinMachineIdentityProvider>& Provider() {
  static std::shared_ptr<WinMachineIdentityProvider> provider = std::make_shared<SystemProvider>();
  return provider;
}

// Keeps a replaced provider alive while a caller still uses the reference it was given.
std::shared_ptr<WinMachineIdentityProvider>& InUse() {
  thread_local std::shared_ptr<WinMachineIdentityProvider> held;
  return held;
}

}  // namespace

WinMachineIdentityProvider& WinMachineIdentity() {
  std::lock_guard<std::mutex> hold(ProviderLock());
  InUse() = Provider();
  return *InUse();
}

WinMachineIdentityScope::WinMachineIdentityScope(
    std::shared_ptr<WinMachineIdentityProvider> provider) {
  std::lock_guard<std::mutex> hold(ProviderLock());
  m_previous = std::exchange(Provider(), std::move(provider));
}

WinMachineIdentityScope::~WinMachineIdentityScope() {
  std::lock_guard<std::mutex> hold(ProviderLock());
  Provider() = std::move(m_previous);
}
