#pragma once
// Fetching a named file from a web folder: into a fresh temporary file, or into a chosen path of
// the per-user temporary folder. Both go through KvT::DownLoad, so only http and https are
// fetched and a failed transfer leaves no file behind.
#include "platform/win/CString.h"

namespace KvT {

// Fetches the address into a new temporary file and gives its path; empty when the transfer
// failed. The caller deletes the file.
CString DownLoad2(const CString& address);

// Fetches the address and puts the file at the local path, which must not exist yet: an existing
// file is never replaced (false). False, with nothing left behind, when the transfer failed.
bool DownLoad3(const CString& address, const CString& localPath);

// The text percent-encoded for one segment of an address: every byte of its UTF-8 form except
// letters, digits and "-._~" becomes "%XX".
CString UrlEncode(const CString& text);

}  // namespace KvT
