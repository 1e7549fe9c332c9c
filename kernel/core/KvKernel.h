#pragma once
// The kernel's process-wide state as the rest of the system reads and changes it: the host
// interface, the active document, the folders, the run status, the code page, the log and the
// shared scratch block. Starting the kernel is kernel/startup's (KvKernelStart.h).
#include <functional>
#include <string>
#include <vector>

#include "kernel/core/KvKernelPlatform.h"

class IKernel;
class KvDocBase;
class KvShxFilesManage;
class KvSystemEventManager;
class KvTempMemoryBuffer;

namespace Kv {

// A state word kept for the host; the kernel only fixes the start value.
enum RunStatus : int32_t {
  kRunStatusStart = 1,
};

// The view background colour from the host; the bytes stay as they are without a host.
void GetViewColor(unsigned char& red, unsigned char& green, unsigned char& blue);

KvDocBase* ActiveDoc();
void SetActiveDoc(KvDocBase* doc);
// 936.
int SystemCodePage();
RunStatus GetRunStatus();
void SetRunStatus(RunStatus status);
// Never null.
KvTempMemoryBuffer* GetTempMemoryBuffer();
// Whether the SHX font manager is there: the kernel makes it when it starts and drops it when
// it ends. Code that may run outside that time asks first.
bool HasShxFilesManager();
// The SHX font manager; only while HasShxFilesManager holds (there is none to refer to before
// the kernel starts).
KvShxFilesManage& ShxFilesManager();
KvSystemEventManager& SystemEventManager();

// Stores the folder with every "\" turned into "/".
void InitWorkDir(const std::string& dir);
const std::string& getWorkDir();
const std::string& getBufferDir();
// The name of the font folder below the library folder.
void SetShxDir(std::string name);
// "<library folder>/<font folder>", or the folder the host named (Kv::SetShxFileDir); the text
// stays valid until the next call.
const char* GetShxFileDir();
// Further folders SHX fonts are looked for in when the font folder has none of the name, in the
// order added.
void AddExtShxPath(const std::string& folder);
void ClearExtShxPath();
const std::vector<std::string>& GetExtShxPaths();
// Appends the text to "<work folder>/KvLog.txt" (the work folder of the first write).
void WriteLog(const std::string& text);

// The colour the displays of paper layouts are painted in when their sheets are not drawn on
// a background of their own (0x00BBGGRR): grey unless set.
uint32_t GetLayoutBkColor();
void SetLayoutBkColor(uint32_t colour);

// The default cursor rectangle width that new documents copy.
float DefaultCursorRectWidth();
// The same default as a pick box width in whole pixels, and its setter (documents made later
// copy it); the default cross-hair length in pixels that new documents copy, 0 (across the whole
// view) unless set.
int CursorRectWidth();
void SetCursorRectWidth(int width);
int CursorCrossLong();
void SetCursorCrossLong(int length);

// Services that the server build keeps for its callers and that do nothing here.
void KvDrawExceptionInit();
void KvDrawExceptionUnInit();
void callMain(const std::function<void()>& fn, bool wait);
void callKvTip(const std::string& text);
void callKvTipUtf8(const std::string& text);
void hideKvTip();
// The value unchanged.
double MillimeterToPixels(double value);

}  // namespace Kv
