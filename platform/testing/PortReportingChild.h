#pragma once
// A helper server run as a child process that tells the port it listens on as the first line
// of its output: started by Start, stopped (SIGTERM, then waited for) when the object goes.
#include <sys/types.h>

#include <string>
#include <vector>

namespace kvtest {

class PortReportingChild {
 public:
  PortReportingChild() = default;
  ~PortReportingChild();
  PortReportingChild(const PortReportingChild&) = delete;
  PortReportingChild& operator=(const PortReportingChild&) = delete;

  // Runs the program words[0] (a full path) with the words, and waits up to 10 s for the first
  // line of its output. quietErrors sends its error output to /dev/null. Port() stays 0 when
  // the child did not start or told no port.
  void Start(std::vector<std::string> words, bool quietErrors);
  int Port() const { return m_port; }

 private:
  pid_t m_child = -1;
  int m_port = 0;
};

}  // namespace kvtest
