#pragma once
// Files: the Win32 calls, the path helpers, MFC's CFile and CStdioFile, and modules.
#include "platform/win/CFile.h"
#include "platform/win/CFileException.h"
#include "platform/win/CStdioFile.h"
#include "platform/win/FileApi.h"
#include "platform/win/Module.h"
#include "platform/win/WinPath.h"
