#pragma once
// Tool bar and menu files from addresses run the commands they name, so an address is taken
// only from a host listed in the "BarFileHosts" setting (comma-separated, without regard to
// case; empty by default, so that no address is taken). A refused address is a failed fetch.
#include <memory>

#include "platform/win/CString.h"

class CDownLoadToTempFile;

namespace KvBarWebHosts {

// The host of an "http://", "https://" or "ftp://" address (lower-cased, without user part and
// port); empty for any other text.
CString HostOf(const CString& address);

// Whether the address's host is in the list.
bool IsAllowed(const CString& address, const CString& hosts);
// The same with the setting's list.
bool IsAllowed(const CString& address);

// The address fetched into a temporary file that lives as long as the object, when its host is
// allowed; null when it is not or the fetch failed.
std::unique_ptr<CDownLoadToTempFile> Fetch(const CString& address);

}  // namespace KvBarWebHosts
