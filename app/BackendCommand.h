#pragma once
// The command line of `mvz-backend`, the contest backend as a server:
//   mvz-backend [serve] [--host H] [--port P] [--database URL] [--threads N]
//               [--ticket-lifetime S]
//       serves the contest calls over HTTP; prints "listening on
//       http://HOST:PORT" once it does (--port 0 picks a free port); stops on
//       SIGINT or SIGTERM.
//   mvz-backend publish FILE [--alive true|false] [--database URL]
//       sets the title data: FILE's match document as "mvz_match_data" and
//       the contest flag "is_zct19_alive" (default true). The only writer of
//       title data.
//   mvz-backend load --port P [--clients N] [--seconds S] [--max-requests M]
//               [--poll-ms MS] [--over-ms MS] [--connections C]
//       the load tool (platform/backend/BackendLoad.h) against the backend on
//       127.0.0.1:P; prints answers, errors and latencies; exit 1 on errors.
// The database is "sqlite:PATH" (default sqlite:mvz-backend.db) or a
// PostgreSQL address. Exit codes: 0 done, 1 failed, 2 bad flags or input.

#include <string>
#include <vector>

namespace mvz {

int runBackendCommand(const std::vector<std::string>& args);  // without argv[0]

}  // namespace mvz
