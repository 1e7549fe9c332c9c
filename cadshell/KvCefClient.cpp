#include "cadshell/KvCefClient.h"

#include <rapidjson/document.h>

#include <chrono>
#include <cstdio>

#include "cadshell/CMainFrame.h"
#include "cadshell/ICEFDataObserver.h"
#include "cadshell/RenderApp.h"
#include "cadshell/browser/KvBrowserPage.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"
#include "platform/win/WinPath.h"
#include "platform/win/ShellExecute.h"

namespace {

KvCefClient* g_client = nullptr;

constexpr const char* kErrorPage = "neterror.html";
constexpr const char* kErrorPicture = "kvcad_cloudneterror.png";
constexpr const char* kErrorMarker = "_KVCLOUD_ERROR_PAGE_URL";

// The member of a JSON object by a path of keys; null when any step is missing.
const rapidjson::Value* Find(const rapidjson::Value& from,
                             std::initializer_list<const char*> keys) {
  const rapidjson::Value* at = &from;
  for (const char* key : keys) {
    if (!at->IsObject()) return nullptr;
    auto member = at->FindMember(key);
    if (member == at->MemberEnd()) return nullptr;
    at = &member->value;
  }
  return at;
}

std::string Text(const rapidjson::Value& from, std::initializer_list<const char*> keys) {
  const rapidjson::Value* at = Find(from, keys);
  return at != nullptr && at->IsString() ? std::string(at->GetString(), at->GetStringLength())
                                         : std::string();
}

bool IsWebAddress(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// The address as text of an HTML page: it cannot end the element or the attribute it sits in.
std::string HtmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

CString Wide(const std::string& utf8) { return CString(WinMultiByteToWide(utf8, CP_UTF8).c_str()); }
std::string Utf8(const CString& text) { return WinWideToMultiByte(text.GetString(), CP_UTF8); }

}  // namespace

KvCefClient::KvCefClient() : m_program(KvBrowser::KvChromiumProcess::FindOnPath()) {
  g_client = this;
}

KvCefClient::~KvCefClient() {
  {
    std::lock_guard<std::mutex> hold(m_queueLock);
    m_stop = true;
  }
  m_queued.notify_all();
  if (m_worker.joinable()) m_worker.join();
  if (m_page) CloseNow();
  DeleteErrorPageFile();
  if (g_client == this) g_client = nullptr;
}

KvCefClient* KvCefClient::GetInstance() { return g_client; }

void KvCefClient::SetProgram(const std::string& program) { m_program = program; }
void KvCefClient::SetProfile(const std::string& folder) { m_profile = folder; }

void KvCefClient::Post(Task task) {
  std::lock_guard<std::mutex> hold(m_queueLock);
  if (m_stop) return;
  m_tasks.push_back(std::move(task));
  if (!m_worker.joinable()) m_worker = std::thread([this] { Work(); });
  m_queued.notify_all();
}

void KvCefClient::Work() {
  for (;;) {
    Task task;
    {
      std::unique_lock<std::mutex> hold(m_queueLock);
      m_queued.wait_for(hold, std::chrono::milliseconds(kPictureMilliseconds),
                        [this] { return m_stop || !m_tasks.empty(); });
      if (m_stop) return;
      if (!m_tasks.empty()) {
        task = std::move(m_tasks.front());
        m_tasks.pop_front();
      }
    }
    if (task) {
      task();
    } else {
      // Nothing asked: the page's picture is taken again for the pane.
      TakePicture();
    }
  }
}

void KvCefClient::CreateBrowser(const std::string& address, const std::string& cloudAddress,
                                int width, int height) {
  m_bridgeOrigin = RenderApp::BridgeOrigin(cloudAddress);
  Post([this, address, width, height] { MakeBrowser(address, width, height); });
}

void KvCefClient::MakeBrowser(const std::string& address, int width, int height) {
  if (m_page || m_closing || m_program.empty()) return;
  auto page = std::make_unique<KvBrowser::KvBrowserPage>();
  if (!page->Create(width, height, m_profile, m_program)) {
    // Without a browser the pane stays blank; the program works otherwise.
    OutputDebugStringA(("KvCefClient: no browser: " + page->Error()).c_str());
    return;
  }
  m_targetId = page->TargetId();
  page->SetEventHandler([this](const std::string& m, const std::string& p) { OnEvent(m, p); });
  RenderApp::OnContextCreated(*page, m_bridgeOrigin);
  page->BrowserCommand("Target.setDiscoverTargets", R"({"discover":true})");
  m_page = std::move(page);
  OnAfterCreated();
  if (IsWebAddress(address)) m_page->Navigate(address);
  TakePicture();
}

bool KvCefClient::HasMainBrowser() const { return m_mainBrowser; }
int KvCefClient::BrowserCount() const { return m_browsers; }

bool KvCefClient::LoadURL(const std::string& url) {
  if (!HasMainBrowser()) return false;
  Post([this, url] {
    if (m_page && !m_closing) m_page->Navigate(url);
  });
  return true;
}

void KvCefClient::Resize(int width, int height) {
  Post([this, width, height] {
    if (m_page && !m_closing && m_page->Resize(width, height)) TakePicture();
  });
}

void KvCefClient::Click(int x, int y) {
  Post([this, x, y] {
    if (m_page && !m_closing) m_page->Click(x, y);
  });
}

void KvCefClient::InsertText(const std::string& text) {
  Post([this, text] {
    if (m_page && !m_closing) m_page->InsertText(text);
  });
}

void KvCefClient::GoBack() {
  Evaluate("history.back(); 0", [](bool, const std::string&) {});
}

void KvCefClient::GoForward() {
  Evaluate("history.forward(); 0", [](bool, const std::string&) {});
}

void KvCefClient::Reload() {
  Post([this] {
    if (m_page && !m_closing) m_page->PageCommand("Page.reload", "{}");
  });
}

void KvCefClient::Evaluate(const std::string& script,
                           std::function<void(bool ok, std::string value)> done) {
  Post([this, script, done] {
    if (!m_page || m_closing) {
      done(false, std::string());
      return;
    }
    auto result = m_page->Evaluate(script);
    done(result.ok, result.ok ? result.value : result.error);
  });
}

void KvCefClient::TakePicture() {
  if (!m_page || m_closing) return;
  KvImage::Picture picture;
  if (!m_page->Capture(picture)) return;
  std::lock_guard<std::mutex> hold(m_pictureLock);
  m_picture = std::move(picture);
  ++m_pictureSerial;
}

unsigned KvCefClient::PictureSerial() const {
  std::lock_guard<std::mutex> hold(m_pictureLock);
  return m_pictureSerial;
}

bool KvCefClient::LatestPicture(KvImage::Picture* picture) const {
  std::lock_guard<std::mutex> hold(m_pictureLock);
  if (m_pictureSerial == 0) return false;
  *picture = m_picture;
  return true;
}

void KvCefClient::SetObserver(ICEFDataObserver* observer) {
  std::lock_guard<std::mutex> hold(m_receiverLock);
  m_observer = observer;
}

void KvCefClient::SetMainFrame(CMainFrame* frame) {
  std::lock_guard<std::mutex> hold(m_receiverLock);
  m_frame = frame;
  m_frameWindow = frame != nullptr ? frame->GetSafeHwnd() : nullptr;
}

void KvCefClient::CloseAllBrowsers(bool /*force*/) {
  // Every browser is closed by force: nothing of a page may keep the program from ending.
  Post([this] { CloseNow(); });
}

void KvCefClient::CloseNow() {
  if (!m_page) return;
  DoClose();
  m_mainBrowser = false;
  m_page->Close();
  m_page.reset();
  OnBeforeClose();
}

std::string KvCefClient::ErrorPageFile() const {
  std::lock_guard<std::mutex> hold(m_errorLock);
  return m_errorPage;
}

void KvCefClient::DeleteErrorPageFile() {
  std::lock_guard<std::mutex> hold(m_errorLock);
  if (!m_errorPage.empty()) std::remove(m_errorPage.c_str());
  m_errorPage.clear();
}

// The handlers, on the browser thread (the first one on the worker, as the browser arrives).

void KvCefClient::OnAfterCreated() {
  ++m_browsers;
  m_mainBrowser = true;
}

bool KvCefClient::DoClose() {
  if (m_browsers == 1) m_closing = true;
  return false;
}

void KvCefClient::OnBeforeClose() {
  if (m_browsers > 0) --m_browsers;
  if (m_browsers > 0) return;
  std::lock_guard<std::mutex> hold(m_receiverLock);
  if (m_frameWindow != nullptr) ::PostMessage(m_frameWindow, WM_CLOSE, 0, 0);
}

bool KvCefClient::OnBeforePopup(const std::string& target) {
  // A page's new tab or window loads in the pane; another scheme is not followed at all.
  if (IsWebAddress(target)) LoadURL(target);
  return true;
}

void KvCefClient::OnBeforeDownload(const std::string& url) {
  // The engine itself downloads nothing; the desktop's browser fetches the file, and only from
  // a web address.
  if (!IsWebAddress(url)) {
    OutputDebugStringA(("KvCefClient: a download of another scheme is refused: " + url).c_str());
    return;
  }
  ShellExecuteW(nullptr, L"open", Wide(url).GetString(), nullptr, nullptr, SW_SHOWNORMAL);
}

void KvCefClient::OnLoadStart() {
  std::lock_guard<std::mutex> hold(m_receiverLock);
  if (m_frame != nullptr) m_frame->SetBrowserLoading(true);
}

void KvCefClient::OnLoadEnd() {
  std::lock_guard<std::mutex> hold(m_receiverLock);
  if (m_frame != nullptr) m_frame->SetBrowserLoading(false);
}

std::string KvCefClient::ErrorPageText(const std::string& failedUrl) const {
  const std::string folder = Utf8(KvDraw::GetOcxAppPath());
  std::string text = KvDraw::ReadTextFile((folder + "/" + kErrorPage).c_str());
  const std::string inserted = HtmlEscaped(failedUrl);
  const std::string marker = kErrorMarker;
  // Scanning goes on after each inserted text, so an address holding the marker is not
  // replaced again.
  for (size_t at = text.find(marker); at != std::string::npos;
       at = text.find(marker, at + inserted.size())) {
    text.replace(at, marker.size(), inserted);
  }
  return text;
}

void KvCefClient::OnLoadError(int code, const std::string& /*text*/, const std::string& failedUrl) {
  OnLoadEnd();
  if (code == kAbortedError) return;
  // The error page itself failing is not answered with another one.
  if (failedUrl.rfind("file:", 0) == 0) return;
  const std::string page = ErrorPageText(failedUrl);
  if (page.empty()) return;
  const CString path = KvDraw::GetTmpFileName(L"html");
  if (path.IsEmpty() || !KvDraw::WriteTextFile(path, page)) return;
  const std::string written = WinNativePath(path.GetString());
  {
    std::lock_guard<std::mutex> hold(m_errorLock);
    if (!m_errorPage.empty()) std::remove(m_errorPage.c_str());
    m_errorPage = written;
  }
  const std::string folder = Utf8(KvDraw::GetOcxAppPath());
  const std::string picture = folder + "/" + kErrorPicture;
  const std::string copy = WinTempFolder() + kErrorPicture;
  CopyFileA(picture.c_str(), copy.c_str(), TRUE);
  Post([this, written] {
    if (m_page && !m_closing) m_page->NavigateFile(written);
  });
}

bool KvCefClient::OnProcessMessageReceived(const KvProcessMessage& message) {
  if (message.name != ClientV8Handler::kMessageName) return false;
  // The receiver stays registered until the call has returned.
  std::lock_guard<std::mutex> hold(m_receiverLock);
  if (m_observer == nullptr || message.arguments.empty()) return true;
  const std::string text = message.arguments.size() > 1 ? message.arguments[1] : std::string();
  m_observer->OnCefData(Wide(message.arguments[0]), Wide(text));
  return true;
}

void KvCefClient::OnBeforeContextMenu(CMenu& menu, bool debug) {
  if (!debug) return;
  if (menu.GetMenuItemCount() > 0) menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, kDevToolsCommand, L"DeveloperTools");
}

bool KvCefClient::OnContextMenuCommand(UINT command) {
  if (command != kDevToolsCommand) return false;
  ShowDevTools();
  return true;
}

void KvCefClient::ShowDevTools() {
  // The inspector is reached through a debugging port, and the browser is driven over its pipe
  // so that no port is open to another user of the machine: it is not offered here.
  OutputDebugStringA("KvCefClient: the developer tools need a debugging port, which stays closed");
}

void KvCefClient::OnEvent(const std::string& method, const std::string& params) {
  rapidjson::Document event;
  event.Parse(params.c_str(), params.size());
  if (event.HasParseError() || !event.IsObject()) return;
  if (method == "Runtime.bindingCalled") {
    OnBindingCalled(params);
  } else if (method.rfind("Runtime.executionContext", 0) == 0) {
    OnContextEvent(method, params);
  } else if (method == "Page.windowOpen") {
    OnBeforePopup(Text(event, {"url"}));
  } else if (method == "Target.targetCreated") {
    // A window a page opened is closed at once: its address loads in the pane instead.
    const std::string opened = Text(event, {"targetInfo", "targetId"});
    if (Text(event, {"targetInfo", "openerId"}) == m_targetId && opened != m_targetId &&
        !opened.empty()) {
      Post([this, opened] {
        if (m_page)
          m_page->BrowserCommand("Target.closeTarget", "{\"targetId\":\"" + opened + "\"}");
      });
    }
  } else if (method == "Browser.downloadWillBegin") {
    OnBeforeDownload(Text(event, {"url"}));
  } else if (method == "Page.frameStartedLoading" && Text(event, {"frameId"}) == m_targetId) {
    OnLoadStart();
  } else if (method == "Page.frameStoppedLoading" && Text(event, {"frameId"}) == m_targetId) {
    OnLoadEnd();
  } else if (method == "Page.frameNavigated" && Find(event, {"frame", "parentId"}) == nullptr) {
    const std::string unreachable = Text(event, {"frame", "unreachableUrl"});
    if (!unreachable.empty()) OnLoadError(kFailedError, std::string(), unreachable);
  }
}

void KvCefClient::OnContextEvent(const std::string& method, const std::string& params) {
  rapidjson::Document event;
  event.Parse(params.c_str(), params.size());
  std::lock_guard<std::mutex> hold(m_contextLock);
  if (method == "Runtime.executionContextsCleared") {
    m_contexts.clear();
    return;
  }
  if (method == "Runtime.executionContextDestroyed") {
    const rapidjson::Value* id = Find(event, {"executionContextId"});
    if (id != nullptr && id->IsInt()) m_contexts.erase(id->GetInt());
    return;
  }
  const rapidjson::Value* id = Find(event, {"context", "id"});
  const rapidjson::Value* isDefault = Find(event, {"context", "auxData", "isDefault"});
  // Only a page's own world speaks for its origin; a world added beside it does not.
  if (id == nullptr || !id->IsInt() || isDefault == nullptr || !isDefault->IsBool() ||
      !isDefault->GetBool()) {
    return;
  }
  m_contexts[id->GetInt()] = Text(event, {"context", "origin"});
}

void KvCefClient::OnBindingCalled(const std::string& params) {
  rapidjson::Document event;
  event.Parse(params.c_str(), params.size());
  if (Text(event, {"name"}) != RenderApp::kBinding) return;
  const rapidjson::Value* id = Find(event, {"executionContextId"});
  std::string origin;
  {
    std::lock_guard<std::mutex> hold(m_contextLock);
    auto found = id != nullptr && id->IsInt() ? m_contexts.find(id->GetInt()) : m_contexts.end();
    if (found != m_contexts.end()) origin = found->second;
  }
  // Only a frame of the cloud's origin is heard; any other sender is dropped.
  if (origin.empty() || origin != m_bridgeOrigin) return;
  KvProcessMessage message;
  if (ClientV8Handler::Execute(Text(event, {"payload"}), &message)) {
    OnProcessMessageReceived(message);
  }
}
