#include "platform/backend/BackendHttpServer.h"

#include <httplib.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace mvz {

namespace bp = backend_protocol;

namespace {

// The library's server with its one-request step (what it runs for each
// request read from a socket) open to answerBytes().
struct Http : httplib::Server {
  using httplib::Server::process_request;
  std::size_t maxRequestsPerConnection() const { return keep_alive_max_count_; }
};

// One connection's bytes: reads take them in turn (then the end), writes
// gather the answer.
class BytesStream final : public httplib::Stream {
 public:
  explicit BytesStream(std::string_view in) : in_(in) {}
  bool is_readable() const override { return true; }
  bool is_writable() const override { return true; }
  ssize_t read(char* ptr, size_t size) override {
    size = std::min(size, in_.size());
    in_.copy(ptr, size);
    in_.remove_prefix(size);
    return ssize_t(size);
  }
  ssize_t write(const char* ptr, size_t size) override {
    out.append(ptr, size);
    return ssize_t(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 0;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 0;
  }
  socket_t socket() const override { return INVALID_SOCKET; }
  bool atEnd() const { return in_.empty(); }

  std::string out;

 private:
  std::string_view in_;
};

}  // namespace

struct BackendHttpServer::Impl {
  explicit Impl(ContestService& s) : service(s) {}
  ContestService& service;
  Http http;
};

BackendHttpServer::BackendHttpServer(ContestService& service) : impl_(std::make_unique<Impl>(service)) {
  auto& http = impl_->http;
  http.set_payload_max_length(bp::kMaxBodyBytes);
  http.set_tcp_nodelay(true);
  http.set_keep_alive_max_count(1000);
  http.set_keep_alive_timeout(2);
  http.set_read_timeout(10, 0);
  http.set_write_timeout(10, 0);
  http.Post(R"(/v1/([A-Za-z]+))", [this](const httplib::Request& req, httplib::Response& res) {
    std::string ticket;
    const std::string auth = req.get_header_value("Authorization");
    if (auth.rfind("Bearer ", 0) == 0) ticket = auth.substr(7);
    bp::Reply r = impl_->service.handle(req.matches[1].str(), ticket, req.body);
    res.status = r.status;
    res.set_content(r.body, "application/json");
  });
  // Anything else (an unknown path, a body too large, bytes that are not
  // an HTTP request): a JSON error that names nothing of the request. The
  // service's own errors keep their body.
  http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;
    const char* what = res.status == 404 || res.status == 405   ? "there is no such call"
                       : res.status == 413 || res.status == 414 ? "the request is too large"
                                                                : "the request is not well-formed HTTP";
    bp::Reply r = bp::errorReply(BackendErrorCode::BadRequest, what);
    res.set_content(r.body, "application/json");
  });
}

BackendHttpServer::~BackendHttpServer() { stop(); }

bool BackendHttpServer::bind(const Options& o, std::string& error) {
  auto& http = impl_->http;
  const int threads = o.threads > 0 ? o.threads : 1;
  http.new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
  if (o.port == 0) {
    port_ = http.bind_to_any_port(o.host.c_str());
  } else {
    port_ = http.bind_to_port(o.host.c_str(), o.port) ? o.port : -1;
  }
  if (port_ <= 0) {
    error = "cannot listen on " + o.host + ":" + std::to_string(o.port);
    return false;
  }
  return true;
}

bool BackendHttpServer::serve() { return impl_->http.listen_after_bind(); }

void BackendHttpServer::stop() { impl_->http.stop(); }

std::string BackendHttpServer::answerBytes(std::string_view bytes) {
  BytesStream stream(bytes);
  // As the library's loop over a kept-alive socket: until a request fails,
  // closes the connection, or the most it takes on one connection.
  const std::size_t most = impl_->http.maxRequestsPerConnection();
  bool closed = false;
  for (std::size_t n = 1; n <= most && !stream.atEnd() && !closed; ++n)
    if (!impl_->http.process_request(stream, n == most, closed, nullptr)) break;
  return std::move(stream.out);
}

}  // namespace mvz
