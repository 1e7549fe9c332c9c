/*
 * Routes debug text to one replaceable function, or to standard error when that function is empty.
 * The A and W entry points convert to UTF-8 and meet in WinDebugWrite; WinDebugCapture swaps its
 * own function in and the former one back out.
 */
#include "platform/win/Debug.h"

#include "platform/win/CodePage.h"

#include <cstring>
#include <unistd.h>

namespace {

struct Sink {
  std::mutex lock;
  WinDebugSinkFn fn;
};

Sink& sink() {
  static Sink* s = new Sink;  // usable until the very end of the process
  return *s;
}

void toStderr(std::string_view text) {
  std::string line(text);
  if (line.empty() || line.back() != '\n') line.push_back('\n');
  size_t done = 0;
  while (done < line.size()) {
    ssize_t n = ::write(2, line.data() + done, line.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

WinDebugSinkFn WinSetDebugSink(WinDebugSinkFn fn) {
  std::lock_guard<std::mutex> guard(sink().lock);
  // After the swap the parameter holds the former sink, which is what gets returned.
  std::swap(sink().fn, fn);
  return fn;
}

void WinDebugWrite(std::string_view utf8) {
  WinDebugSinkFn fn;
  {
    std::lock_guard<std::mutex> guard(sink().lock);
    // The sink is copied under the lock and called after its release, so a sink may itself write
    // debug text or install another sink without deadlock.
    fn = sink().fn;
  }
  if (fn)
    fn(utf8);
  else
    toStderr(utf8);
}

void OutputDebugStringA(LPCSTR text) {
  if (text == nullptr) return;
  WinDebugWrite(WinWideToMultiByte(WinMultiByteToWide(text, CP_ACP), CP_UTF8));
}

void OutputDebugStringW(LPCWSTR text) {
  if (text == nullptr) return;
  WinDebugWrite(WinWideToMultiByte(text, CP_UTF8));
}

WinDebugCapture::WinDebugCapture() : m_store(std::make_shared<Store>()) {
  // The lambda shares the store instead of pointing at this object: a call already running on
  // another thread may outlive the capture.
  std::shared_ptr<Store> store = m_store;
  m_previous = WinSetDebugSink([store](std::string_view text) {
    std::lock_guard<std::mutex> guard(store->lock);
    store->lines.emplace_back(text);
  });
}

// Nested captures must end in reverse order, since each puts back the sink it found.
WinDebugCapture::~WinDebugCapture() { WinSetDebugSink(std::move(m_previous)); }

std::vector<std::string> WinDebugCapture::Lines() const {
  std::lock_guard<std::mutex> guard(m_store->lock);
  return m_store->lines;
}

std::string WinDebugCapture::Text() const {
  std::lock_guard<std::mutex> guard(m_store->lock);
  std::string all;
  for (const auto& l : m_store->lines) all += l;
  return all;
}

bool WinDebugCapture::Contains(std::string_view utf8) const {
  return Text().find(utf8) != std::string::npos;
}

void WinDebugCapture::Clear() {
  std::lock_guard<std::mutex> guard(m_store->lock);
  m_store->lines.clear();
}
