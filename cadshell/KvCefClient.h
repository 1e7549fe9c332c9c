#pragma once
// The client of the browser pane: it starts the one browser of the pane in the background, keeps
// the list of live browsers, turns the page's wishes for new windows into loads in the pane,
// hands downloads to the desktop's opener, shows a local error page when an address cannot be
// loaded, closes the browsers when the program ends and delivers the pages' bridge calls to the
// main frame.
//
// Three threads meet here. The browser thread (the browser library's reader) runs every handler
// and the bridge's delivery; the client's own worker makes every protocol request that waits for
// an answer (start, loads, input, pictures, close), since the browser thread must never wait for
// what it delivers itself; the window thread asks and posts only.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "cadshell/ClientV8Handler.h"
#include "platform/ui/KvImageDecode.h"
#include "platform/win/WinTypes.h"

class CMainFrame;
class CMenu;
class ICEFDataObserver;
namespace KvBrowser {
class KvBrowserPage;
}

class KvCefClient {
 public:
  // The engine's code of a load that was broken off.
  static constexpr int kAbortedError = -3;
  static constexpr int kFailedError = -2;
  // The context menu's command that opens the developer tools.
  static constexpr UINT kDevToolsCommand = 26701;
  // How often the pane's picture is taken while nothing else is asked of the browser.
  static constexpr int kPictureMilliseconds = 150;

  KvCefClient();
  ~KvCefClient();
  KvCefClient(const KvCefClient&) = delete;
  KvCefClient& operator=(const KvCefClient&) = delete;

  // The process's one client; null before it is made and after it is gone.
  static KvCefClient* GetInstance();

  // Before the browser is asked for: the chromium program (the one on the path by default,
  // empty: no browser) and the profile folder (the user's own by default).
  void SetProgram(const std::string& program);
  void SetProfile(const std::string& folder);

  // The view's request: the browser with the address at the size, made in the background; the
  // bridge serves the origin of the cloud address. The browser arrives through OnAfterCreated.
  void CreateBrowser(const std::string& address, const std::string& cloudAddress, int width,
                     int height);
  // Whether the main browser exists (and is not being closed).
  bool HasMainBrowser() const;
  // How many browsers are listed.
  int BrowserCount() const;
  bool IsClosing() const { return m_closing; }
  // Loads the address into the main browser; false when there is none.
  bool LoadURL(const std::string& url);
  // The page's size, a click and typed text, in the background.
  void Resize(int width, int height);
  void Click(int x, int y);
  void InsertText(const std::string& text);
  // The navigation buttons.
  void GoBack();
  void GoForward();
  void Reload();
  // The last picture of the page and its number (0: none yet).
  unsigned PictureSerial() const;
  bool LatestPicture(KvImage::Picture* picture) const;
  // Runs the script in the main frame, in the background; the answer goes to the callback.
  void Evaluate(const std::string& script, std::function<void(bool ok, std::string value)> done);

  // The receiver of the bridge calls and the main frame (its loading flag and its close); null
  // unregisters. A call being delivered ends before these return.
  void SetObserver(ICEFDataObserver* observer);
  void SetMainFrame(CMainFrame* frame);

  // Closes every browser: the main frame is told with WM_CLOSE once the last one is gone.
  void CloseAllBrowsers(bool force);
  // The last error page written (empty: none), and its removal at the program's end.
  std::string ErrorPageFile() const;
  void DeleteErrorPageFile();

  // The handlers, as the browser's events call them on the browser thread.
  void OnAfterCreated();
  bool DoClose();
  void OnBeforeClose();
  // True: the new window is not opened; an http(s) target loads in the pane instead.
  bool OnBeforePopup(const std::string& target);
  void OnBeforeDownload(const std::string& url);
  void OnLoadStart();
  void OnLoadEnd();
  void OnLoadError(int code, const std::string& text, const std::string& failedUrl);
  bool OnProcessMessageReceived(const KvProcessMessage& message);
  // The pane's context menu: only with the service's debug switch on does it get an item,
  // "DeveloperTools" (after a separator when it has items already).
  static void OnBeforeContextMenu(CMenu& menu, bool debug);
  // True when the command was the menu's own.
  bool OnContextMenuCommand(UINT command);
  void ShowDevTools();

 private:
  using Task = std::function<void()>;
  void Post(Task task);
  void Work();
  void MakeBrowser(const std::string& address, int width, int height);
  void CloseNow();
  void TakePicture();
  void OnEvent(const std::string& method, const std::string& params);
  void OnContextEvent(const std::string& method, const std::string& params);
  void OnBindingCalled(const std::string& params);
  std::string ErrorPageText(const std::string& failedUrl) const;

  std::string m_program;
  std::string m_profile;
  std::string m_bridgeOrigin;
  std::string m_targetId;

  // The worker and its queue.
  mutable std::mutex m_queueLock;
  std::condition_variable m_queued;
  std::deque<Task> m_tasks;
  bool m_stop = false;
  std::thread m_worker;

  // The browser, made and ended on the worker only.
  std::unique_ptr<KvBrowser::KvBrowserPage> m_page;
  std::atomic<int> m_browsers{0};
  std::atomic<bool> m_mainBrowser{false};
  std::atomic<bool> m_closing{false};

  mutable std::mutex m_pictureLock;
  KvImage::Picture m_picture;
  unsigned m_pictureSerial = 0;

  // The receivers, and the execution contexts of the page by id: their origins.
  mutable std::mutex m_receiverLock;
  ICEFDataObserver* m_observer = nullptr;
  CMainFrame* m_frame = nullptr;
  HWND m_frameWindow = nullptr;
  std::mutex m_contextLock;
  std::map<int, std::string> m_contexts;

  mutable std::mutex m_errorLock;
  std::string m_errorPage;
};
