#pragma once
// One page of the headless browser: it opens addresses, gives its picture as pixels for the pane,
// runs scripts in the main frame and delivers the calls of page bindings on the browser thread.
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "cadshell/browser/KvDevToolsPipe.h"
#include "platform/ui/KvImageDecode.h"

namespace KvBrowser {

class KvBrowserPage {
 public:
  // A binding's call: the binding's name and the text the page passed.
  using EventHandler = std::function<void(const std::string& method, const std::string& params)>;
  using BindingHandler = std::function<void(const std::string& name, const std::string& payload)>;

  // The outcome of a script: ok with its value as JSON text, or the error (an exception's text).
  struct ScriptResult {
    bool ok = false;
    std::string value;
    std::string error;
  };

  KvBrowserPage() = default;
  ~KvBrowserPage();
  KvBrowserPage(const KvBrowserPage&) = delete;
  KvBrowserPage& operator=(const KvBrowserPage&) = delete;

  // Starts the browser with the profile (the user's own folder when empty) and makes a page of
  // the size. False with Error() when there is no chromium or it does not answer.
  bool Create(int width, int height, const std::string& profile = "",
              const std::string& program = KvChromiumProcess::FindOnPath());
  const std::string& Error() const { return m_error; }
  // Opens the address and waits up to the time for the page's load to end. Only http and https
  // addresses (and about:blank) are opened.
  bool Navigate(const std::string& url, int timeoutMs = 15000);
  // Opens a page the program wrote itself: an absolute path of an existing regular file.
  bool NavigateFile(const std::string& path, int timeoutMs = 15000);
  // The page's own target; its main frame has the same id.
  std::string TargetId();
  // Sends a command of the protocol to the page, or to the browser itself, and waits for its
  // answer (never on the browser thread, which delivers it).
  KvDevToolsPipe::Reply PageCommand(const std::string& method, const std::string& params);
  KvDevToolsPipe::Reply BrowserCommand(const std::string& method, const std::string& params);
  // The page's picture now, 0xAARRGGBB rows top down.
  bool Capture(KvImage::Picture& picture);
  // Runs the script in the main frame; a promise is awaited.
  ScriptResult Evaluate(const std::string& expression, int timeoutMs = 10000);
  // Makes window[name](text) in every new document of the page call the handler on the browser
  // thread.
  bool AddBinding(const std::string& name, BindingHandler handler);
  // Runs the script in every new document of the page before its own scripts.
  bool AddScriptOnNewDocument(const std::string& source);
  // Every protocol event of the page, and of the browser itself (downloads), on the browser
  // thread: its method and params as JSON text. The handlers of the pane are built on it.
  void SetEventHandler(EventHandler handler);
  // The pane's input: a left click at the page point, and text typed into the focused field.
  bool Click(int x, int y);
  bool InsertText(const std::string& text);
  // Sets the page's size.
  bool Resize(int width, int height);
  bool IsBrowserThread() const { return m_pipe.IsBrowserThread(); }
  // Closes the page and the browser; true when the browser ended by itself.
  bool Close();

 private:
  void OnEvent(const std::string& method, const std::string& params, const std::string& session);
  // The page's session, read under the lock since the browser thread compares it.
  std::string Session();
  KvDevToolsPipe::Reply PageCall(const std::string& method, const std::string& params,
                                 int timeoutMs = 10000);

  bool Load(const std::string& url, int timeoutMs);

  KvDevToolsPipe m_pipe;
  std::string m_error;
  std::string m_session;
  std::string m_targetId;
  std::mutex m_lock;
  std::condition_variable m_loaded;
  int m_loads = 0;
  std::map<std::string, BindingHandler> m_bindings;
  EventHandler m_events;
};

}  // namespace KvBrowser
