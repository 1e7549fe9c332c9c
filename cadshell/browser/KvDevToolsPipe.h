#pragma once
// The DevTools protocol over Chromium's pipe: messages are JSON texts ended by a zero byte.
// One reader thread, the browser thread, reads every message; answers wake the caller that
// waits for them, and events go to the event handler on the browser thread itself.
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "cadshell/browser/KvChromiumProcess.h"

namespace KvBrowser {

class KvDevToolsPipe {
 public:
  // An event: its method, its params as JSON text and the session it belongs to ("" for the
  // browser itself).
  using EventHandler = std::function<void(const std::string& method, const std::string& params,
                                          const std::string& session)>;

  // The outcome of a command: ok with the result as JSON text, or the error's message.
  struct Reply {
    bool ok = false;
    std::string result;
    std::string error;
  };

  KvDevToolsPipe() = default;
  ~KvDevToolsPipe();
  KvDevToolsPipe(const KvDevToolsPipe&) = delete;
  KvDevToolsPipe& operator=(const KvDevToolsPipe&) = delete;

  // Starts the browser and its reader; the handler is set before the first message arrives.
  bool Open(const std::string& program, const std::string& profile, EventHandler handler);
  const std::string& Error() const { return m_process.Error(); }
  bool IsOpen() const;
  // Sends the command (params a JSON object text) and waits up to the time for its answer. On
  // the browser thread it waits for nothing and fails, since that thread delivers the answer.
  Reply Call(const std::string& method, const std::string& params = "{}",
             const std::string& session = "", int timeoutMs = 10000);
  // Asks the browser to close, waits for it and ends the reader. Gives true when it ended by
  // itself.
  bool Close();
  // Whether the calling thread is the browser thread.
  bool IsBrowserThread() const { return std::this_thread::get_id() == m_readerId; }

 private:
  void Read();
  void Dispatch(const std::string& message);
  bool Send(const std::string& text);

  KvChromiumProcess m_process;
  EventHandler m_handler;
  mutable std::mutex m_lock;
  std::condition_variable m_answered;
  std::mutex m_writeLock;
  int m_nextId = 1;
  std::map<int, std::optional<Reply>> m_waiting;
  bool m_ended = true;
  bool m_stop = false;
  std::thread::id m_readerId;
  std::thread m_reader;
};

}  // namespace KvBrowser
