#pragma once
// Per-user data protection, standing in for the system's protection of a user's secrets: bytes
// are sealed with AES-256-GCM under a random key that lives in a file only this user may read
// (mode 0600, "dataprotection.key" beside the application profile), made on first use. A blob
// opens only with that key: not for another user, not after the key file is gone, and not when
// any byte of it changed.
#include <string>

// The key file's place.
std::string WinDataProtectionKeyPath();

// The sealed form of the bytes; false (blob empty) when no key could be made or read.
bool WinProtectData(const std::string& plain, std::string& blob);

// The bytes a blob of WinProtectData holds; false (plain empty) for anything else.
bool WinUnprotectData(const std::string& blob, std::string& plain);
