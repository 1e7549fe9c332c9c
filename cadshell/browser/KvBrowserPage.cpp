/*
 * Drives one browser page over a DevTools pipe: it starts the program, attaches to a new page, and
 * then sends commands for loading, scripts, input and screenshots. Create has to succeed first,
 * because the session id it stores is what addresses later page commands. Replies come back from
 * the pipe as JSON text, while events arrive through OnEvent, which hands them to the registered
 * handlers and counts finished loads for Load to wait on. The lock guards the session, target id,
 * load count and handlers, and is released before a pipe call or a handler runs.
 */
#include "cadshell/browser/KvBrowserPage.h"

#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/core/KvBase64.h"

namespace KvBrowser {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// A JSON object text of string and number members, written by the writer so that any text is
// escaped properly.
template <typename Fill>
std::string Object(Fill fill) {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.StartObject();
  fill(writer);
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

void Member(Writer& w, const char* key, const std::string& value) {
  w.Key(key);
  w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

// An empty result stands for unreadable JSON, a missing member and a member that is not a string
// alike, so callers can only test for empty.
std::string StringMember(const std::string& json, const char* key) {
  rapidjson::Document doc;
  doc.Parse(json.c_str(), json.size());
  if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember(key) || !doc[key].IsString())
    return {};
  return doc[key].GetString();
}

// The rfind calls with position 0 are prefix tests. A file address is refused here; local files go
// through NavigateFile.
bool OpenableAddress(const std::string& url) {
  return url == "about:blank" || url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

// The handler given to the pipe captures this object, so the pipe is closed while the members that
// handler uses still exist.
KvBrowserPage::~KvBrowserPage() { Close(); }

bool KvBrowserPage::Create(int width, int height, const std::string& profile,
                           const std::string& program) {
  if (program.empty()) {
    m_error = "no chromium on the path";
    return false;
  }
  const std::string folder = profile.empty() ? KvChromiumProcess::UserProfileFolder() : profile;
  auto handler = [this](const std::string& m, const std::string& p, const std::string& s) {
    OnEvent(m, p, s);
  };
  if (!m_pipe.Open(program, folder, handler)) {
    m_error = m_pipe.Error();
    return false;
  }
  // The empty session addresses the browser itself, since no page session exists yet.
  auto target = m_pipe.Call("Target.createTarget", R"({"url":"about:blank"})", "", 20000);
  const std::string targetId = target.ok ? StringMember(target.result, "targetId") : "";
  auto attached = targetId.empty() ? KvDevToolsPipe::Reply{}
                                   : m_pipe.Call("Target.attachToTarget", Object([&](Writer& w) {
                                                   // Flattened sessions share the one pipe, with each
                                                   // message marked by its session id; PageCall and
                                                   // OnEvent rely on that.
                                                   Member(w, "targetId", targetId);
                                                   w.Key("flatten");
                                                   w.Bool(true);
                                                 }));
  {
    std::lock_guard<std::mutex> hold(m_lock);
    m_session = attached.ok ? StringMember(attached.result, "sessionId") : "";
    m_targetId = targetId;
  }
  // One test covers a failure of either step, and the message takes the error of the step that
  // failed.
  if (Session().empty()) {
    m_error = "the browser made no page: " + (target.ok ? attached.error : target.error);
    m_pipe.Close();
    return false;
  }
  // Downloads are refused by the engine itself; the program decides what to do with them.
  m_pipe.Call("Browser.setDownloadBehavior", R"({"behavior":"deny","eventsEnabled":true})");
  // Page.enable is needed for the load events that Load waits on, and Runtime.enable for the
  // binding calls that OnEvent delivers.
  if (!PageCall("Page.enable", "{}").ok || !PageCall("Runtime.enable", "{}").ok ||
      !Resize(width, height)) {
    m_error = "the browser's page does not answer";
    m_pipe.Close();
    return false;
  }
  return true;
}

KvDevToolsPipe::Reply KvBrowserPage::PageCall(const std::string& method, const std::string& params,
                                              int timeoutMs) {
  // Session() copies the id and releases the lock before the call, so OnEvent can take the lock
  // while a reply is awaited.
  return m_pipe.Call(method, params, Session(), timeoutMs);
}

bool KvBrowserPage::Resize(int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
  return PageCall("Emulation.setDeviceMetricsOverride", Object([&](Writer& w) {
                    w.Key("width");
                    w.Int(width);
                    w.Key("height");
                    w.Int(height);
                    // A scale of 1 keeps one picture pixel per page pixel: a page of 800 by 600 is
                    // captured as 800 by 600.
                    w.Key("deviceScaleFactor");
                    w.Int(1);
                    w.Key("mobile");
                    w.Bool(false);
                  }))
      .ok;
}

void KvBrowserPage::OnEvent(const std::string& method, const std::string& params,
                            const std::string& session) {
  EventHandler events;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    // Browser-wide events carry no session and pass; events of another session are dropped, as are
    // all page events once Close has emptied the id.
    if (!session.empty() && session != m_session) return;
    events = m_events;
  }
  // The copied handler runs without the lock, so it may call SetEventHandler or other methods that
  // take the lock without deadlock.
  if (events) events(method, params);
  if (session.empty()) return;
  if (method == "Page.loadEventFired") {
    std::lock_guard<std::mutex> hold(m_lock);
    ++m_loads;
    m_loaded.notify_all();
  } else if (method == "Runtime.bindingCalled") {
    const std::string name = StringMember(params, "name");
    BindingHandler handler;
    {
      std::lock_guard<std::mutex> hold(m_lock);
      auto it = m_bindings.find(name);
      if (it != m_bindings.end()) handler = it->second;
    }
    if (handler) handler(name, StringMember(params, "payload"));
  }
}

bool KvBrowserPage::Navigate(const std::string& url, int timeoutMs) {
  m_error.clear();
  if (!OpenableAddress(url)) {
    m_error = "only http and https addresses are opened: " + url;
    return false;
  }
  return Load(url, timeoutMs);
}

bool KvBrowserPage::NavigateFile(const std::string& path, int timeoutMs) {
  m_error.clear();
  struct stat st {};
  // Only an absolute path to an existing regular file is accepted; a folder is refused.
  if (path.empty() || path[0] != '/' || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    m_error = "no such file: " + path;
    return false;
  }
  // The path as an address: every byte outside the unreserved set and '/' is escaped.
  std::string url = "file://";
  static const char* kHex = "0123456789ABCDEF";
  // The byte must be unsigned: a negative char would be invalid for isalnum and would index kHex
  // out of range. A space, 0x20, becomes %20, and a two-byte character such as C3 A9 becomes
  // %C3%A9.
  for (unsigned char c : path) {
    if (std::isalnum(c) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return Load(url, timeoutMs);
}

std::string KvBrowserPage::TargetId() {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_targetId;
}

KvDevToolsPipe::Reply KvBrowserPage::PageCommand(const std::string& method,
                                                 const std::string& params) {
  return PageCall(method, params);
}

KvDevToolsPipe::Reply KvBrowserPage::BrowserCommand(const std::string& method,
                                                    const std::string& params) {
  return m_pipe.Call(method, params);
}

bool KvBrowserPage::Load(const std::string& url, int timeoutMs) {
  int before = 0;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    // The count is read before navigating because the load event may arrive before the reply. If
    // it was 3, the wait below ends at 4 or more, even if that was reached before waiting began.
    before = m_loads;
  }
  auto reply =
      PageCall("Page.navigate", Object([&](Writer& w) { Member(w, "url", url); }), timeoutMs);
  // The command can succeed while the navigation fails, for example on an unknown host; the reply
  // then carries errorText.
  const std::string failure = reply.ok ? StringMember(reply.result, "errorText") : reply.error;
  if (!failure.empty()) {
    m_error = failure;
    return false;
  }
  std::unique_lock<std::mutex> hold(m_lock);
  // The wait releases the lock while sleeping, which lets OnEvent raise the count. The timeout
  // starts anew here, apart from the one given to the command.
  if (!m_loaded.wait_for(hold, std::chrono::milliseconds(timeoutMs),
                         [&] { return m_loads > before; })) {
    m_error = "the page did not finish loading in time";
    return false;
  }
  return true;
}

bool KvBrowserPage::Capture(KvImage::Picture& picture) {
  auto reply = PageCall("Page.captureScreenshot", R"({"format":"png"})");
  const std::string data = reply.ok ? StringMember(reply.result, "data") : "";
  // The picture comes as base64 inside the JSON reply; a failed call leaves the text empty and so
  // ends in the error below too.
  const std::vector<unsigned char> bytes = KvBase64::base64_decode(data);
  if (bytes.empty()) {
    m_error = reply.ok ? "the browser sent no picture" : reply.error;
    return false;
  }
  return KvImage::Decode(bytes.data(), bytes.size(), picture) == KvImage::Result::kOk;
}

KvBrowserPage::ScriptResult KvBrowserPage::Evaluate(const std::string& expression, int timeoutMs) {
  ScriptResult out;
  auto reply = PageCall("Runtime.evaluate", Object([&](Writer& w) {
                          Member(w, "expression", expression);
                          // Returning by value gives the result as JSON instead of a handle to an
                          // object in the page, and awaiting makes a promise yield its settled
                          // value.
                          w.Key("returnByValue");
                          w.Bool(true);
                          w.Key("awaitPromise");
                          w.Bool(true);
                        }),
                        timeoutMs);
  if (!reply.ok) {
    out.error = reply.error;
    return out;
  }
  rapidjson::Document doc;
  doc.Parse(reply.result.c_str(), reply.result.size());
  if (doc.HasParseError() || !doc.IsObject()) {
    out.error = "the browser's answer is not readable";
    return out;
  }
  if (doc.HasMember("exceptionDetails")) {
    // The exception's own description is preferred as the most detailed, then the general text,
    // then a fixed message.
    const auto& details = doc["exceptionDetails"];
    if (details.HasMember("exception") && details["exception"].HasMember("description") &&
        details["exception"]["description"].IsString()) {
      out.error = details["exception"]["description"].GetString();
    } else if (details.HasMember("text") && details["text"].IsString()) {
      out.error = details["text"].GetString();
    } else {
      out.error = "the script failed";
    }
    return out;
  }
  out.ok = true;
  if (doc.HasMember("result") && doc["result"].HasMember("value")) {
    // The value is handed back as JSON text, so a script giving the string a returns it with its
    // quotes, and 1+1 returns 2.
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    doc["result"]["value"].Accept(writer);
    out.value.assign(buffer.GetString(), buffer.GetSize());
  } else {
    // A result such as undefined has no value member; null keeps the answer valid JSON.
    out.value = "null";
  }
  return out;
}

bool KvBrowserPage::AddBinding(const std::string& name, BindingHandler handler) {
  {
    std::lock_guard<std::mutex> hold(m_lock);
    // The handler is stored before the binding is made, so a call from the page finds it at once.
    // A repeated name replaces the earlier handler.
    m_bindings[name] = std::move(handler);
  }
  return PageCall("Runtime.addBinding", Object([&](Writer& w) { Member(w, "name", name); })).ok;
}

std::string KvBrowserPage::Session() {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_session;
}

// The script runs in documents created afterwards, ahead of their own scripts; the one already
// open is not changed, so add it before navigating.
bool KvBrowserPage::AddScriptOnNewDocument(const std::string& source) {
  return PageCall("Page.addScriptToEvaluateOnNewDocument",
                  Object([&](Writer& w) { Member(w, "source", source); }))
      .ok;
}

bool KvBrowserPage::Click(int x, int y) {
  // A click needs both events in this order; if the press fails, no release is sent.
  for (const char* type : {"mousePressed", "mouseReleased"}) {
    auto params = Object([&](Writer& w) {
      Member(w, "type", type);
      w.Key("x");
      w.Int(x);
      w.Key("y");
      w.Int(y);
      Member(w, "button", "left");
      w.Key("clickCount");
      w.Int(1);
    });
    if (!PageCall("Input.dispatchMouseEvent", params).ok) return false;
  }
  return true;
}

// The text goes to whatever has the focus, so a field has to be focused first, for instance with
// Click.
bool KvBrowserPage::InsertText(const std::string& text) {
  return PageCall("Input.insertText", Object([&](Writer& w) { Member(w, "text", text); })).ok;
}

void KvBrowserPage::SetEventHandler(EventHandler handler) {
  std::lock_guard<std::mutex> hold(m_lock);
  // An event already being delivered may still run the previous handler, because OnEvent works on
  // a copy.
  m_events = std::move(handler);
}

bool KvBrowserPage::Close() {
  {
    std::lock_guard<std::mutex> hold(m_lock);
    // The session is cleared before the pipe closes, so page events arriving during the shutdown
    // no longer reach the handlers.
    m_session.clear();
  }
  return m_pipe.Close();
}

}  // namespace KvBrowser
