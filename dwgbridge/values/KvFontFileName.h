#pragma once
// Font and drawing names a drawing hands over are used to form paths (the module's font
// folder, the temporary folder) and download addresses. Only a bare file name may be used so:
// no folder separator of either kind, no drive or stream colon, not "." or "..", no control
// character. Font downloads and referenced-drawing downloads both ask this one check.
#include <string_view>

#include "platform/win/CString.h"

bool KvIsBareFileName(std::string_view utf8);
bool KvIsBareFileName(LPCTSTR name);
// Whether the path names a file that is there (a folder is not one): a download is fetched only
// when no file of its name is in place yet.
bool KvIsExistingFile(const CString& path);
