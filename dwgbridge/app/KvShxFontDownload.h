#pragma once
// SHX fonts a drawing lacks fetched from its web folder (or the kernel's font address) into the
// per-user temporary folder, where later reads find them again.
#include "platform/win/CString.h"

// The local copy of the font: the file of that name in the per-user temporary folder when it is
// there, else one fetched from "<base>/<name>" with the name URL-encoded; empty when font
// download is off, there is no base, the name is not a bare file name or the fetch fails. The
// base is the kernel's font address when it has one, else the web folder.
CString KvDownloadShxFont(const CString& webFolder, const CString& fileName);
