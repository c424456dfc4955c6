#include "platform/backend/ContestStore.h"

#include "platform/backend/PgContestStore.h"
#include "platform/backend/SqliteContestStore.h"

namespace mvz {

namespace {
constexpr int kPgConnections = 16;  // per backend process
}

std::unique_ptr<ContestStore> openContestStore(const std::string& address, std::string& error) {
  if (address.rfind("sqlite:", 0) == 0 && address.size() > 7) return SqliteContestStore::open(address.substr(7), error);
  if (address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0)
    return PgContestStore::open(address, kPgConnections, error);
  error = "a database address is sqlite:PATH or postgresql://...";
  return nullptr;
}

}  // namespace mvz
