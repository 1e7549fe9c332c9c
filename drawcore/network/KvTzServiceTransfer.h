#pragma once
// The TArch conversion service's three transfers on libcurl's easy interface: the JSON
// question, the form upload of a package and the download of a converted drawing. Each one
// is bounded in time and asks the caller's stop test while it runs, so that a stopping
// worker leaves a transfer within a fraction of a second; only http and https addresses are
// fetched, and redirects are not followed.
#include <functional>
#include <string>

class KvTzServiceTransfer {
 public:
  // True when the caller wants the transfer given up.
  using StopTest = std::function<bool()>;

  // Posts the JSON body; true with the reply's body when the service answered with status 200.
  static bool PostJson(const std::string& url, const std::string& body, std::string& reply,
                       const StopTest& stopped);
  // Uploads the file as form part "file", "submit" = "OK" and the JSON as part named by the
  // field. The result is always a JSON object {"curlecode":<libcurl result>,"rsp":"<reply>"},
  // written by a JSON writer so that any reply text stays one string; true when the transfer
  // succeeded with status 200.
  static bool Upload(const std::string& url, const std::string& file, const std::string& field,
                     const std::string& json, std::string& result, const StopTest& stopped);
  // Downloads into a temporary name beside the target and puts it in place by a rename only
  // when the whole answer came with status 200 and its first line is not the web server's
  // "Not Found" page; on any failure neither the temporary file nor the target is left.
  static bool Download(const std::string& url, const std::string& target, const StopTest& stopped);
};
