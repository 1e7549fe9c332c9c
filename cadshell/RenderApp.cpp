#include "cadshell/RenderApp.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cctype>

#include "cadshell/browser/KvBrowserPage.h"

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A JavaScript string literal of the text (JSON's form is one).
std::string Literal(const std::string& text) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
  return std::string(buffer.GetString(), buffer.GetSize());
}

bool IsLoopbackHost(const std::string& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

}  // namespace

std::string RenderApp::BridgeOrigin(const std::string& address) {
  const size_t scheme = address.find("://");
  if (scheme == std::string::npos) return {};
  const std::string kind = Lower(address.substr(0, scheme));
  const size_t start = scheme + 3;
  const size_t end = address.find_first_of("/?#", start);
  const std::string authority =
      Lower(address.substr(start, end == std::string::npos ? std::string::npos : end - start));
  // A user part ("name@host") is no part of an origin and hides the host: refused.
  if (authority.empty() || authority.find('@') != std::string::npos) return {};
  for (unsigned char c : authority) {
    if (std::isalnum(c) == 0 && c != '.' && c != '-' && c != ':' && c != '[' && c != ']') {
      return {};
    }
  }
  std::string host = authority;
  std::string port;
  const size_t colon = authority.rfind(':');
  if (colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  // The origin leaves out the scheme's own port, as the page's location.origin does.
  if ((kind == "https" && port == "443") || (kind == "http" && port == "80")) port.clear();
  if (kind != "https" && !(kind == "http" && IsLoopbackHost(host))) return {};
  return kind + "://" + host + (port.empty() ? "" : ":" + port);
}

std::string RenderApp::DocumentScript(const std::string& origin) {
  std::string script = "(function () {\n  var send = window['";
  script += kBinding;
  script += "'];\n  try { delete window['";
  script += kBinding;
  script += "']; } catch (e) {}\n  var origin = ";
  script += Literal(origin);
  script += R"(;
  if (typeof send !== 'function' || origin === '' || window.location.origin !== origin) return;
  var stringify = JSON.stringify;
  function one(args) { return args.length === 1 && typeof args[0] === 'string'; }
  function post(name, text) { send(stringify([name, text])); }
  window.is_kvcad_exe = true;
  window.kvLoginStatus = function () {
    if (!one(arguments)) return false;
    post('kvLoginStatus', arguments[0]);
    return true;
  };
  ['kvGetId_Return', 'kvPost_Return', 'kvGet_ady_exists_file_Return', 'kvLog'].forEach(
    function (name) {
      window[name] = function () { post(name, one(arguments) ? arguments[0] : ''); };
    });
})();
)";
  return script;
}

bool RenderApp::OnContextCreated(KvBrowser::KvBrowserPage& page, const std::string& origin) {
  // The calls are taken from the page's events, where the sender's frame is known.
  const bool bound = page.AddBinding(kBinding, [](const std::string&, const std::string&) {});
  return page.AddScriptOnNewDocument(DocumentScript(origin)) && bound;
}
