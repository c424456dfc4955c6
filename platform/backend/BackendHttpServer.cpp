#include "platform/backend/BackendHttpServer.h"

#include <httplib.h>

#include "platform/core/Log.h"

namespace mvz {

namespace bp = backend_protocol;

struct BackendHttpServer::Impl {
  explicit Impl(ContestService& s) : service(s) {}
  ContestService& service;
  httplib::Server http;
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
  // Anything else (an unknown path, a body too large): a JSON error that
  // names nothing of the request. The service's own errors keep their body.
  http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;
    bp::Reply r = bp::errorReply(BackendErrorCode::BadRequest,
                                 res.status == 413 ? "the request is too large" : "there is no such call");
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

}  // namespace mvz
