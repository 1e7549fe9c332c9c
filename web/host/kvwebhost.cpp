// kvwebhost: serves the viewer page and talks to one viewer over a web socket, HTTP and web
// socket on one port, everything on one thread.
//
//   kvwebhost --web <folder> [--replay <folder>] [--address <ip>] [--port <n>]
//   kvwebhost convert <drawing> <folder>
//
// The second form converts a drawing into the files the viewer opens (KvWebHostConvert.h),
// prints its steps and the reader's progress, and exits 0; when the drawing cannot be read it
// prints the reader's reason and exits 1.
//
// It listens on 127.0.0.1 unless --address names another address. The port is --port, else the
// "port" of the web folder's ini.json (a JSON number or a text of digits, from 0 to 65535; any
// other value stops it with a message and status 1); 0 (the default) takes a free port. The web
// folder is also the web back end's server path: the drawings the viewer opens are looked for
// there, and its ini.json gives the app delegate's options ("undo", "editbackground", "layout").
// Once listening it prints "listening http://<address>:<port>/" on a line of its own. It serves
// only regular files inside the web folder; a web-socket upgrade is refused (403) when its Origin
// is not the host's own. While a viewer is connected, another one's connection is taken, sent a
// refusal text (KvWebHostDispatch.h) and closed with the same reason. Incoming texts are handled as
// KvWebHostDispatch.h and KvWebHostViewer.h say. A viewer that offers the web-socket subprotocol
// "kvviewer.columns" gets the segment and triangle packets in their column form (KvWebHostWire.h);
// every packet is packed once, for the viewer it goes to, on a few threads beside the one that
// serves (web/wire/KvWireMessage.h).
// SIGINT or SIGTERM stops it.
#include <utility>  // Boost.Asio's awaitable header uses std::exchange without it

#include <boost/asio.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "web/host/KvWebHostConvert.h"
#include "web/host/KvWebHostDispatch.h"
#include "web/host/KvWebHostFiles.h"
#include "web/host/KvWebHostFrames.h"
#include "web/host/KvWebHostManager.h"
#include "web/host/KvWebHostWire.h"
#include "web/webscene/KvDrawAppDelegate.h"
#include "web/webscene/KvWebData.h"
#include "web/webscene/KvWebFileReader.h"
#include "web/webscene/RqDoInternal.h"
#include "web/wire/KvWireMessage.h"

#ifdef KV_WITH_MIMALLOC
#include <mimalloc.h>
#endif

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

struct HostOptions {
  std::string address = "127.0.0.1";
  unsigned short port = 0;
  bool portGiven = false;
  std::string webFolder;
  kvwebhost::KvWebHostSettings settings;
};

class Host;

// The one connected viewer. Frames leave in the order they were handed over; a frame waits in
// the queue until the one before it is written.
class ViewerSession : public std::enable_shared_from_this<ViewerSession>,
                      public kvwebhost::KvWebHostSink {
 public:
  ViewerSession(tcp::socket socket, Host& host) : m_ws(std::move(socket)), m_host(host) {}
  void Start(http::request<http::string_body> request);
  int SendText(const std::string& text) override { return Queue({false, text}); }
  int SendWire(kvwire::KvWireForm form, const unsigned char* bytes, std::uint32_t size) override {
    if (bytes == nullptr && size != 0) return 1;
    std::string message(reinterpret_cast<const char*>(bytes), size);
    if (kvwire::SentAsIs(form, m_columns)) return Queue({true, std::move(message)});
    return QueuePacked(form, std::move(message));
  }

 private:
  // A frame to write; a packet is packed for this viewer on the host's packing threads, and
  // its bytes are taken once they are ready, so that the frames still leave in order.
  struct Outgoing {
    kvwebhost::KvWebHostFrame frame;
    std::future<std::string> packed;
    // A packet of the back end: no bytes means it could not be packed.
    bool fromBackEnd = false;
  };
  int Queue(kvwebhost::KvWebHostFrame frame);
  int QueuePacked(kvwire::KvWireForm form, std::string bytes);
  void Read();
  void Write();
  void Closed();

  websocket::stream<beast::tcp_stream> m_ws;
  Host& m_host;
  beast::flat_buffer m_buffer;
  std::deque<Outgoing> m_queue;
  bool m_writing = false;
  bool m_open = false;
  // The viewer asked for segment and triangle packets in their column form.
  bool m_columns = false;
};

class Host {
 public:
  Host(net::io_context& io, HostOptions options)
      : m_io(io), m_options(std::move(options)), m_acceptor(io) {}

  bool Listen(std::string& error);
  const HostOptions& Options() const { return m_options; }
  bool OriginAllowed(beast::string_view origin) const;
  bool ViewerConnected() const { return !m_viewer.expired(); }
  void SetViewer(const std::shared_ptr<ViewerSession>& viewer) { m_viewer = viewer; }
  unsigned short Port() const { return m_port; }
  net::thread_pool& Packing() { return m_packing; }

 private:
  void Accept();

  net::io_context& m_io;
  HostOptions m_options;
  tcp::acceptor m_acceptor;
  unsigned short m_port = 0;
  std::weak_ptr<ViewerSession> m_viewer;
  // Packets are packed on a few threads beside the one that serves: a large drawing's packets
  // are then ready about as soon as the first of them is sent.
  net::thread_pool m_packing{std::max(1u, std::min(4u, std::thread::hardware_concurrency()))};
};

// A viewer that asks to connect while another is connected: the upgrade is taken so that the
// page learns why, the refusal text is sent and the connection closed with the same reason.
void RefuseViewer(tcp::socket socket, http::request<http::string_body> request);

// One HTTP connection: files, or the upgrade that hands the socket to a viewer session.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket socket, Host& host) : m_stream(std::move(socket)), m_host(host) {}
  void Start() { Read(); }

 private:
  void Read() {
    m_request = {};
    m_stream.expires_after(std::chrono::seconds(30));
    http::async_read(m_stream, m_buffer, m_request,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) {
                       if (!ec) self->Handle();
                     });
  }

  void Handle() {
    if (websocket::is_upgrade(m_request)) {
      if (!m_host.OriginAllowed(m_request[http::field::origin])) {
        Respond(http::status::forbidden, "text/plain", "origin refused\n", true);
        return;
      }
      if (m_host.ViewerConnected()) {
        m_stream.expires_never();
        RefuseViewer(m_stream.release_socket(), std::move(m_request));
        return;
      }
      m_stream.expires_never();
      auto viewer = std::make_shared<ViewerSession>(m_stream.release_socket(), m_host);
      m_host.SetViewer(viewer);
      viewer->Start(std::move(m_request));
      return;
    }
    if (m_request.method() != http::verb::get && m_request.method() != http::verb::head) {
      Respond(http::status::method_not_allowed, "text/plain", "method not allowed\n", true);
      return;
    }
    const auto file =
        kvwebhost::ResolveInsideFolder(m_host.Options().webFolder, std::string(m_request.target()));
    std::string body;
    if (!file || !kvwebhost::ReadWholeFile(*file, body)) {
      Respond(http::status::not_found, "text/plain", "not found\n", !m_request.keep_alive());
      return;
    }
    Respond(http::status::ok, kvwebhost::ContentTypeOf(*file), std::move(body),
            !m_request.keep_alive());
  }

  void Respond(http::status status, const std::string& type, std::string body, bool close) {
    auto response =
        std::make_shared<http::response<http::string_body>>(status, m_request.version());
    response->set(http::field::server, "kvwebhost");
    response->set(http::field::content_type, type);
    response->set(http::field::cache_control, "no-store");
    const bool head = m_request.method() == http::verb::head;
    response->body() = std::move(body);
    response->prepare_payload();
    if (head) response->body().clear();
    response->keep_alive(!close);
    http::async_write(
        m_stream, *response,
        [self = shared_from_this(), response, close](beast::error_code ec, std::size_t) {
          if (ec || close) {
            beast::error_code ignored;
            self->m_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
            return;
          }
          self->Read();
        });
  }

  beast::tcp_stream m_stream;
  Host& m_host;
  beast::flat_buffer m_buffer;
  http::request<http::string_body> m_request;
};

// Takes the column form when the viewer offers it; a browser that offered a subprotocol drops a
// connection whose answer names none.
bool TakeColumnsProtocol(websocket::stream<beast::tcp_stream>& ws,
                         const http::request<http::string_body>& request) {
  const auto offered = request[http::field::sec_websocket_protocol];
  if (!kvwebhost::OffersProtocol(std::string_view(offered.data(), offered.size()),
                                 kvwebhost::kColumnsProtocol))
    return false;
  ws.set_option(websocket::stream_base::decorator([](websocket::response_type& response) {
    response.set(http::field::sec_websocket_protocol, kvwebhost::kColumnsProtocol);
  }));
  return true;
}

void RefuseViewer(tcp::socket socket, http::request<http::string_body> request) {
  static const char* const kReason = "another viewer is connected to this host";
  auto ws = std::make_shared<websocket::stream<beast::tcp_stream>>(std::move(socket));
  ws->set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
  TakeColumnsProtocol(*ws, request);
  auto text = std::make_shared<std::string>(kvwebhost::RefusalText(kReason));
  ws->async_accept(request, [ws, text](beast::error_code ec) {
    if (ec) return;
    ws->text(true);
    ws->async_write(net::buffer(*text), [ws, text](beast::error_code ec, std::size_t) {
      if (ec) return;
      ws->async_close(websocket::close_reason(websocket::close_code::try_again_later, kReason),
                      [ws](beast::error_code) {});
    });
  });
}

void ViewerSession::Start(http::request<http::string_body> request) {
  m_ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
  m_ws.read_message_max(1 << 20);
  m_columns = TakeColumnsProtocol(m_ws, request);
  m_ws.async_accept(request, [self = shared_from_this()](beast::error_code ec) {
    if (ec) return;
    self->m_open = true;
    if (auto* manager = kvwebhost::KvWebHostManager::Current()) manager->SetSink(self.get());
    self->Read();
    self->Write();
  });
}

int ViewerSession::Queue(kvwebhost::KvWebHostFrame frame) {
  m_queue.push_back({std::move(frame), {}});
  Write();
  return 0;
}

int ViewerSession::QueuePacked(kvwire::KvWireForm form, std::string bytes) {
  auto task = std::make_shared<std::packaged_task<std::string()>>(
      [form, bytes = std::move(bytes), columns = m_columns] {
        return kvwire::MessageFor(form, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                  bytes.size(), columns);
      });
  m_queue.push_back({{true, {}}, task->get_future(), form == kvwire::KvWireForm::kPacket});
  net::post(m_host.Packing(), [task, executor = m_ws.get_executor(), self = shared_from_this()] {
    (*task)();
    net::post(executor, [self] { self->Write(); });
  });
  return 0;
}

void ViewerSession::Read() {
  m_ws.async_read(m_buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
    if (ec) {
      self->Closed();
      return;
    }
    if (self->m_ws.got_text()) {
      const std::string text = beast::buffers_to_string(self->m_buffer.data());
      const int status = kvwebhost::DispatchHostText(text, self->m_host.Options().settings, *self);
      if (status != 0) std::fprintf(stderr, "kvwebhost: message refused (%d)\n", status);
    }
    self->m_buffer.consume(self->m_buffer.size());
    self->Read();
  });
}

void ViewerSession::Write() {
  if (!m_open || m_writing || m_queue.empty()) return;
  Outgoing& front = m_queue.front();
  if (front.packed.valid()) {
    if (front.packed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    front.frame.bytes = front.packed.get();
    // A packet that could not be packed is not sent.
    if (front.fromBackEnd && front.frame.bytes.empty()) {
      m_queue.pop_front();
      Write();
      return;
    }
  }
  m_writing = true;
  m_ws.binary(front.frame.binary);
  m_ws.async_write(net::buffer(front.frame.bytes),
                   [self = shared_from_this()](beast::error_code ec, std::size_t) {
                     self->m_writing = false;
                     if (ec) {
                       self->Closed();
                       return;
                     }
                     self->m_queue.pop_front();
                     self->Write();
                   });
}

void ViewerSession::Closed() {
  m_open = false;
  m_queue.clear();
  auto* manager = kvwebhost::KvWebHostManager::Current();
  if (manager != nullptr && manager->Sink() == this) manager->SetSink(nullptr);
}

bool Host::Listen(std::string& error) {
  beast::error_code ec;
  const auto address = net::ip::make_address(m_options.address, ec);
  if (ec) {
    error = "not an address: " + m_options.address;
    return false;
  }
  const tcp::endpoint endpoint(address, m_options.port);
  m_acceptor.open(endpoint.protocol(), ec);
  if (!ec) m_acceptor.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) m_acceptor.bind(endpoint, ec);
  if (!ec) m_acceptor.listen(net::socket_base::max_listen_connections, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  m_port = m_acceptor.local_endpoint().port();
  Accept();
  return true;
}

bool Host::OriginAllowed(beast::string_view origin) const {
  // A client that is not a browser sends no origin; a page from anywhere else must not drive
  // the viewer's state.
  if (origin.empty()) return true;
  const std::string port = ":" + std::to_string(m_port);
  if (origin == "http://" + m_options.address + port) return true;
  return m_options.address == "127.0.0.1" && origin == "http://localhost" + port;
}

void Host::Accept() {
  m_acceptor.async_accept(m_io, [this](beast::error_code ec, tcp::socket socket) {
    if (!ec) std::make_shared<HttpSession>(std::move(socket), *this)->Start();
    if (m_acceptor.is_open()) Accept();
  });
}

bool ParseOptions(int argc, char** argv, HostOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (name == "--web") {
      options.webFolder = value;
    } else if (name == "--replay") {
      options.settings.replayFolder = value;
    } else if (name == "--address") {
      options.address = value;
    } else if (name == "--port") {
      char* end = nullptr;
      const long port = std::strtol(value.c_str(), &end, 10);
      if (end == value.c_str() || *end != '\0' || port < 0 || port > 65535) return false;
      options.port = static_cast<unsigned short>(port);
      options.portGiven = true;
    } else {
      return false;
    }
  }
  return !options.webFolder.empty();
}

int Convert(const std::string& source, const std::string& folder) {
  // The conversion's threads (the packers of the WebGL file, the background file's compression)
  // share the heap's arenas: an arena of its own for each would reserve 64 MB of address space
  // apiece, which a limit on the address space counts, for little gain in speed.
  mallopt(M_ARENA_MAX, 2);
  kvwebhost::KvWebHostConversion names;
  std::string error;
  const bool converted = kvwebhost::ConvertDrawing(source, folder, std::cout, names, error);
  Rq::UnInit();
  if (!converted) {
    std::fprintf(stderr, "kvwebhost: %s\n", error.c_str());
    return 1;
  }
  std::cout << "open " << names.served << std::endl;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef KV_WITH_MIMALLOC
  // Pages freed go back to the system at once rather than after a delay: a conversion frees
  // much of what it read before it makes its files, and its peak is then what it holds.
  mi_option_set(mi_option_decommit_delay, 0);
#endif
  if (argc >= 2 && std::string(argv[1]) == "convert") {
    if (argc != 4) {
      std::fprintf(stderr, "usage: kvwebhost convert <drawing> <folder>\n");
      return 2;
    }
    return Convert(argv[2], argv[3]);
  }
  HostOptions options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: kvwebhost --web <folder> [--replay <folder>] [--address <ip>] "
                 "[--port <n>]\n       kvwebhost convert <drawing> <folder>\n");
    return 2;
  }
  // The web back end on the drawing system, with the served folder as its server path and
  // that folder's settings; what it sends reaches the connected viewer through the host's
  // manager.
  Rq::DoInternal(true);
  kvwebhost::KvWebHostManager::Install();
  std::error_code ec;
  const std::filesystem::path served = std::filesystem::canonical(options.webFolder, ec);
  if (ec) {
    std::fprintf(stderr, "kvwebhost: no such folder %s\n", options.webFolder.c_str());
    Rq::UnInit();
    return 1;
  }
  KvWebData* data = KvWebData::getInstance();
  data->setServerPath(served.string());
  data->readIni();
  if (!options.portGiven) {
    const int port = data->getServerPort();
    if (port == KvWebData::kBadPort) {
      std::fprintf(stderr,
                   "kvwebhost: the \"port\" of %s/ini.json is not a port number from 0 to "
                   "65535: %s\n",
                   served.c_str(), data->settings().at("port").c_str());
      Rq::UnInit();
      return 1;
    }
    if (port > 0) options.port = static_cast<unsigned short>(port);
  }
  KvDrawAppDelegate::getInstance()->initSet(data->settings());
  KvWebFileReaderManager::getInstance()->LoadAllFileReadrLib();
  options.settings.viewer = true;
  net::io_context io(1);
  Host host(io, options);
  std::string error;
  if (!host.Listen(error)) {
    std::fprintf(stderr, "kvwebhost: %s\n", error.c_str());
    Rq::UnInit();
    return 1;
  }
  net::signal_set signals(io, SIGINT, SIGTERM);
  signals.async_wait([&io](beast::error_code, int) { io.stop(); });
  std::cout << "listening http://" << options.address << ":" << host.Port() << "/" << std::endl;
  io.run();
  Rq::UnInit();
  KvWebDataTransferManager::destroyInstance();
  return 0;
}
