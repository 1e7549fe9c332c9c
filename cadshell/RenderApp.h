#pragma once
// The page side of the bridge between the cloud pages and the program. One binding of the
// browser and one script run at the start of every new document: in a frame of the configured
// cloud origin it defines "is_kvcad_exe" and the five functions, each of which hands the browser
// its name and text as a JSON array; in every other frame it defines nothing and takes the
// binding away, so that a page of another origin cannot reach the program.
#include <string>

namespace KvBrowser {
class KvBrowserPage;
}

class RenderApp {
 public:
  // The binding's name inside the page; the script takes it away from the page's own scripts.
  static constexpr const char* kBinding = "__kvcadBridgeSend";

  // The origin ("https://host[:port]") of the address when the bridge may serve it: https, or
  // http on the loopback address, where only this machine answers. Empty otherwise.
  static std::string BridgeOrigin(const std::string& address);
  // The script for the origin (empty: it defines nothing anywhere).
  static std::string DocumentScript(const std::string& origin);
  // Adds the binding and the script to the page; false when the browser refused either.
  static bool OnContextCreated(KvBrowser::KvBrowserPage& page, const std::string& origin);
};
