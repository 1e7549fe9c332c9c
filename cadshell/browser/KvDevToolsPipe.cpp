/*
 * Turns the pipe's byte stream into answered commands and events. Call registers an id in
 * m_waiting, sends the command and sleeps on m_answered; the reader thread cuts the stream into
 * messages, and Dispatch fills the waiting entry or runs the handler. m_lock guards the ids, the
 * entries and both flags, while m_writeLock keeps whole messages apart. Close needs the reader
 * alive until the browser has answered, so it joins it last.
 */
#include "cadshell/browser/KvDevToolsPipe.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace KvBrowser {

namespace {

std::string ToText(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

std::string Quoted(const std::string& text) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

KvDevToolsPipe::~KvDevToolsPipe() { Close(); }

bool KvDevToolsPipe::Open(const std::string& program, const std::string& profile,
                          EventHandler handler) {
  if (IsOpen()) return false;
  if (!m_process.Start(program, profile)) return false;
  // Dispatch reads m_handler without a lock, so it must be in place before the thread starts and
  // stay unchanged while it runs.
  m_handler = std::move(handler);
  {
    std::lock_guard<std::mutex> hold(m_lock);
    m_ended = false;
    m_stop = false;
  }
  m_reader = std::thread([this] { Read(); });
  m_readerId = m_reader.get_id();
  return true;
}

bool KvDevToolsPipe::IsOpen() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return !m_ended;
}

bool KvDevToolsPipe::Send(const std::string& text) {
  // Held over the whole loop: write may take only part of a message, and another caller's bytes
  // must not land in between.
  std::lock_guard<std::mutex> hold(m_writeLock);
  const int fd = m_process.WriteFd();
  if (fd < 0) return false;
  const std::string framed = text + '\0';
  size_t done = 0;
  while (done < framed.size()) {
    const ssize_t n = write(fd, framed.data() + done, framed.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

KvDevToolsPipe::Reply KvDevToolsPipe::Call(const std::string& method, const std::string& params,
                                           const std::string& session, int timeoutMs) {
  Reply reply;
  if (IsBrowserThread()) {
    reply.error = "a command cannot wait on the browser thread";
    return reply;
  }
  int id = 0;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_ended) {
      reply.error = "the browser is not running";
      return reply;
    }
    id = m_nextId++;
    // The empty entry exists before the command is sent, because the answer can arrive before this
    // thread starts to wait and Dispatch drops answers without an entry.
    m_waiting[id];
  }
  // params goes in as it is, so it must be valid JSON. The first call, with empty params and no
  // session, sends {"id":1,"method":"...","params":{}}.
  std::string text = "{\"id\":" + std::to_string(id) + ",\"method\":" + Quoted(method) +
                     ",\"params\":" + (params.empty() ? std::string("{}") : params);
  if (!session.empty()) text += ",\"sessionId\":" + Quoted(session);
  text += "}";
  const bool sent = Send(text);
  std::unique_lock<std::mutex> hold(m_lock);
  if (sent) {
    m_answered.wait_for(hold, std::chrono::milliseconds(timeoutMs),
                        [&] { return m_waiting[id].has_value() || m_ended; });
  }
  // An answer that did arrive wins, even if the browser ended right after it.
  if (m_waiting[id].has_value()) {
    reply = *m_waiting[id];
  } else {
    reply.error = !sent     ? "cannot write to the browser"
                  : m_ended ? "the browser ended"
                            : "no answer in time";
  }
  // After a timeout the late answer finds no entry and is dropped.
  m_waiting.erase(id);
  return reply;
}

void KvDevToolsPipe::Read() {
  std::string pending;
  char chunk[65536];
  const int fd = m_process.ReadFd();
  for (;;) {
    {
      std::lock_guard<std::mutex> hold(m_lock);
      if (m_stop) break;
    }
    pollfd p{fd, POLLIN, 0};
    // The 100 ms limit lets the loop notice m_stop even when the browser is silent.
    const int ready = poll(&p, 1, 100);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    if (ready == 0) continue;
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending.append(chunk, static_cast<size_t>(n));
    size_t start = 0;
    // One read can hold several messages or a part of one: from "A", zero, "B", zero, "C" it
    // dispatches A and B and keeps "C" for the next read.
    for (size_t end = pending.find('\0'); end != std::string::npos;
         end = pending.find('\0', start)) {
      Dispatch(pending.substr(start, end - start));
      start = end + 1;
    }
    pending.erase(0, start);
  }
  std::lock_guard<std::mutex> hold(m_lock);
  // Set on every way out of the loop, so waiting callers fail at once instead of sitting out their
  // time.
  m_ended = true;
  m_answered.notify_all();
}

void KvDevToolsPipe::Dispatch(const std::string& message) {
  rapidjson::Document doc;
  doc.Parse(message.c_str(), message.size());
  if (doc.HasParseError() || !doc.IsObject()) return;
  if (doc.HasMember("id") && doc["id"].IsInt()) {
    Reply reply;
    if (doc.HasMember("error") && doc["error"].IsObject()) {
      const auto& error = doc["error"];
      reply.error = error.HasMember("message") && error["message"].IsString()
                        ? error["message"].GetString()
                        : ToText(error);
    } else {
      reply.ok = true;
      reply.result = doc.HasMember("result") ? ToText(doc["result"]) : "{}";
    }
    std::lock_guard<std::mutex> hold(m_lock);
    auto it = m_waiting.find(doc["id"].GetInt());
    if (it != m_waiting.end()) {
      it->second = std::move(reply);
      // All callers share one condition, so all wake and each checks its own id.
      m_answered.notify_all();
    }
    return;
  }
  if (!doc.HasMember("method") || !doc["method"].IsString() || !m_handler) return;
  const std::string params = doc.HasMember("params") ? ToText(doc["params"]) : "{}";
  const std::string session =
      doc.HasMember("sessionId") && doc["sessionId"].IsString() ? doc["sessionId"].GetString() : "";
  // Runs without m_lock, so the handler may call IsOpen; while it runs, no answer is delivered.
  m_handler(doc["method"].GetString(), params, session);
}

bool KvDevToolsPipe::Close() {
  if (!m_reader.joinable()) return true;
  // The browser thread cannot wait for its own end.
  if (IsBrowserThread()) return false;
  bool byItself = false;
  if (IsOpen()) {
    // The reply is ignored, since only the exit counts. A browser that never reacts costs 3 s
    // here, 5 s in the wait and 3 s in Stop before it is killed.
    Call("Browser.close", "{}", "", 3000);
    byItself = m_process.WaitForExit(5000);
  }
  // Stop runs even after a clean exit, to close the command end; the child is already reaped then,
  // so it returns true at once.
  byItself = m_process.Stop(byItself ? 0 : 3000) || byItself;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    m_stop = true;
  }
  m_reader.join();
  return byItself;
}

}  // namespace KvBrowser
