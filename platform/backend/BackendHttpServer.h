// `mvz-backend`'s HTTP side: serves the contest service's calls as
// POST /v1/<call> with JSON bodies (BackendProtocol.h), the ticket in
// "Authorization: Bearer <ticket>". Bodies above 64 KiB are refused before
// they are read. No call writes title data.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/backend/ContestService.h"

namespace mvz {

class BackendHttpServer {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    int port = 8080;  // 0: any free port
    int threads = 64;
  };

  explicit BackendHttpServer(ContestService& service);
  ~BackendHttpServer();

  // Binds the address; false with `error` set when it cannot.
  bool bind(const Options& options, std::string& error);
  int port() const { return port_; }
  // Serves until stop(); returns false when serving failed.
  bool serve();
  // From any thread.
  void stop();

  // What the server writes back when a connection brings these bytes and
  // then closes: the requests in them one after another, as on a kept-alive
  // socket, through the same parsing, routes and error answers (no socket
  // and no binding needed; the fuzz target's way in).
  std::string answerBytes(std::string_view bytes);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

}  // namespace mvz
