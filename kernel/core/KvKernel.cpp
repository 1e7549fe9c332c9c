/*
 * Free functions that let the rest of the system read and change the fields of the single
 * KernelData instance without seeing that class. Most forward straight to one field and take no
 * lock. The folder functions also normalise slashes before storing, and the log and font-folder
 * functions combine several fields. The layout background colour is the exception: it lives in a
 * variable of its own here, so it does not depend on KernelData.
 */
#include "kernel/core/KvKernel.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "kernel/core/IKernel.h"
#include "kernel/core/KernelData.h"
#include "kernel/core/KvLog.h"

namespace Kv {

void GetViewColor(unsigned char& red, unsigned char& green, unsigned char& blue) {
  IKernel* host = KernelData::Instance().m_host;
  if (host != nullptr) host->GetViewColor(red, green, blue);
}

namespace {
// The three colour bytes are equal (128 each), so this grey reads the same in either channel
// order.
uint32_t g_layoutBkColor = 0x808080;
}  // namespace

uint32_t GetLayoutBkColor() { return g_layoutBkColor; }

void SetLayoutBkColor(uint32_t colour) { g_layoutBkColor = colour; }

KvDocBase* ActiveDoc() { return KernelData::Instance().m_activeDoc; }

void SetActiveDoc(KvDocBase* doc) { KernelData::Instance().m_activeDoc = doc; }

int SystemCodePage() { return KernelData::Instance().m_codePage; }

RunStatus GetRunStatus() { return KernelData::Instance().m_runStatus; }

void SetRunStatus(RunStatus status) { KernelData::Instance().m_runStatus = status; }

KvTempMemoryBuffer* GetTempMemoryBuffer() { return KernelData::Instance().m_tempMemoryBuffer; }

bool HasShxFilesManager() { return KernelData::Instance().m_shxFilesManager != nullptr; }

KvShxFilesManage& ShxFilesManager() { return *KernelData::Instance().m_shxFilesManager; }

KvSystemEventManager& SystemEventManager() { return *KernelData::Instance().m_systemEventManager; }

void InitWorkDir(const std::string& dir) {
  std::string path = dir;
  // Only the separators change: "D:\work\" is stored as "D:/work/", with its last slash kept,
  // unlike in AddExtShxPath.
  std::replace(path.begin(), path.end(), '\\', '/');
  KernelData::Instance().m_workDir = path;
}

const std::string& getWorkDir() { return KernelData::Instance().m_workDir; }

const std::string& getBufferDir() { return KernelData::Instance().m_bufferDir; }

void SetShxDir(std::string name) { KernelData::Instance().m_shxDir = std::move(name); }

const char* GetShxFileDir() {
  // Static so that the returned pointer outlives the call; a caller that needs the text longer has
  // to copy it.
  static KvStringA folder;
  if (!KernelData::Instance().m_shxFileDir.empty()) {
    folder = KvStringA(KernelData::Instance().m_shxFileDir.c_str());
    return folder.c_str();
  }
  folder.Format("%s/%s", Kv::GetKvDrawPath(), KernelData::Instance().m_shxDir.c_str());
  return folder.c_str();
}

void AddExtShxPath(const std::string& folder) {
  if (folder.empty()) return;
  std::string path = folder;
  // Brings each entry to one form: "D:\fonts\shx\\" is stored as "D:/fonts/shx", while a lone "/"
  // stays. Duplicates are not looked for, so a folder added twice is listed twice.
  for (char& c : path)
    if (c == '\\') c = '/';
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  KernelData::Instance().m_extShxPaths.push_back(path);
}

void ClearExtShxPath() { KernelData::Instance().m_extShxPaths.clear(); }

const std::vector<std::string>& GetExtShxPaths() { return KernelData::Instance().m_extShxPaths; }

void WriteLog(const std::string& text) {
  KernelData& data = KernelData::Instance();
  // The log uses the work folder only until it has a file name, so InitWorkDir has to run before
  // the first write that should land there.
  data.m_log->Write(text, data.m_workDir);
}

float DefaultCursorRectWidth() { return KernelData::Instance().m_defaultCursorRectWidth; }

// Halves round away from zero: a default of 2.5 reads as 3.
int CursorRectWidth() {
  // A float holds the largest int only rounded up, beyond what an int holds.
  const long width = std::lround(KernelData::Instance().m_defaultCursorRectWidth);
  return static_cast<int>(std::clamp<long>(width, INT_MIN, INT_MAX));
}

void SetCursorRectWidth(int width) {
  // A float is exact for whole numbers up to 16777216; a width of 16777217 reads back as 16777216.
  KernelData::Instance().m_defaultCursorRectWidth = static_cast<float>(width);
}

int CursorCrossLong() { return KernelData::Instance().m_defaultCursorCrossLong; }

void SetCursorCrossLong(int length) { KernelData::Instance().m_defaultCursorCrossLong = length; }

void KvDrawExceptionInit() {}
void KvDrawExceptionUnInit() {}
// The function passed in is neither run nor kept, so a caller cannot count on its effects even
// with wait set.
void callMain(const std::function<void()>& /*fn*/, bool /*wait*/) {}
void callKvTip(const std::string& /*text*/) {}
void callKvTipUtf8(const std::string& /*text*/) {}
void hideKvTip() {}

double MillimeterToPixels(double value) { return value; }

}  // namespace Kv
