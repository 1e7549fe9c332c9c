#pragma once
// Files named by web addresses, fetched into temporary files of the per-user temporary folder.
// Only http and https addresses are fetched, and a redirection is followed only to another of
// them. Addresses may carry credentials and tokens (a user part, a query), so what is logged or
// made into a file name of an address is cut down first.
#include "platform/win/CString.h"

namespace KvT {

// Whether the path is an http or https address (the scheme in any case) with something after
// the scheme.
bool IsWebPath(const CString& path);

// Fetches the address into a new temporary file (created exclusively, mode 0600, keeping the
// extension of the address's file name) and gives its path. False, with no file left behind,
// for an address that is not http or https, a failed or timed-out transfer, an HTTP error status
// or a body over 1 GB. The caller deletes the file.
bool DownLoad(const CString& address, CString& localFile);

// A new empty file of the temporary folder named "<prefix><process>-<n>", created exclusively
// (mode 0600), for the caller to fill and delete; empty when none could be made.
CString GetTmpFileNameEx(const CString& prefix);

// The address as it may be written to a log: the user part, the query and the fragment left
// out ("http://user:key@host/a.png?token=1" gives "http://host/a.png").
CString WebPathForLog(const CString& address);

// The bare file name at the end of the address's path, without query or fragment; empty when
// there is no name usable in a folder (none, ".", "..", or one holding a backslash).
CString WebPathFileName(const CString& address);

}  // namespace KvT
