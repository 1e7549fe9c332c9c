#pragma once
// The servers on 127.0.0.1 the cloud client's tests talk to: the Python test server beside the
// tests (plain or with a certificate nobody signed), a listener that never answers, and the
// log of what the Python server received.
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/testing/PortReportingChild.h"

namespace kvcloudtest {

// cloud_test_server.py run by Debian's Python until the object goes; Port() is 0 when it did
// not start.
class CloudTestServer {
 public:
  struct Options {
    // Requests answered only once this many are in at the same time.
    int parallel = 0;
    // Serve https with a self-signed certificate made in the log's folder.
    bool selfSignedTls = false;
  };
  CloudTestServer(const std::string& folder, const Options& options);
  CloudTestServer(const CloudTestServer&) = delete;
  CloudTestServer& operator=(const CloudTestServer&) = delete;

  int Port() const { return m_child.Port(); }
  // "http://127.0.0.1:<port>" (or https) followed by the path.
  std::string Url(const std::string& path) const;
  // The JSON lines logged so far, one per form received.
  std::vector<std::string> LogLines() const;

 private:
  std::string m_log;
  bool m_tls = false;
  kvtest::PortReportingChild m_child;
};

// A socket of 127.0.0.1 that takes connections into its queue and never reads or answers.
class SilentListener {
 public:
  SilentListener();
  ~SilentListener();
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;
  std::string Url(const std::string& path) const;

 private:
  int m_socket = -1;
  int m_port = 0;
};

}  // namespace kvcloudtest
