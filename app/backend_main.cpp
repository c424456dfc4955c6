// mvz-backend: the contest backend as a server of its own (app/BackendCommand.h).
#include <string>
#include <vector>

#include "app/BackendCommand.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
  mvz::logger().setCaptureEnabled(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  return mvz::runBackendCommand(args);
}
