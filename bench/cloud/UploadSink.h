#pragma once
// An HTTP sink on 127.0.0.1 for the upload benchmark: every connection gets a thread of its own
// that reads one request (its body by Content-Length), drops the body and answers a fixed text,
// so that several uploads run at once and the sink costs little beside them.
#include <atomic>
#include <string>
#include <thread>

namespace kvcloudbench {

class UploadSink {
 public:
  explicit UploadSink(std::string answer);
  ~UploadSink();
  UploadSink(const UploadSink&) = delete;
  UploadSink& operator=(const UploadSink&) = delete;

  // 0 when no socket could be made.
  int Port() const { return m_port; }
  std::string Url(const std::string& path) const;
  // The body bytes received so far, and the requests answered.
  long long BodyBytes() const { return m_bodyBytes; }
  int Answered() const { return m_answered; }

 private:
  void Accept();
  void Serve(int client);

  std::string m_answer;
  int m_listener = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<long long> m_bodyBytes{0};
  std::atomic<int> m_answered{0};
  std::atomic<int> m_serving{0};
  std::thread m_thread;
};

}  // namespace kvcloudbench
