#pragma once
// The contest stores the backend's tests run on: the SQLite file and a
// PostgreSQL database of the run's own server (PostgresServer.h). Where that
// server cannot start, the PostgreSQL cases are skipped with the reason.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/ContestStore.h"
#include "tests/support/BackendTestSupport.h"
#include "tests/support/PostgresServer.h"

namespace mvz::test {

enum class StoreKind { Sqlite, Postgres };

inline std::vector<StoreKind> allStores() { return {StoreKind::Sqlite, StoreKind::Postgres}; }

inline std::string storeName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

// The database address of a new, empty store of this kind; empty with
// `skipReason` set when the kind cannot run on this machine.
inline std::string storeAddress(StoreKind kind, const TempFolder& dir, std::string& skipReason) {
    if (kind == StoreKind::Sqlite) return "sqlite:" + (dir.path() / "contest.db").string();
    PostgresServer* pg = PostgresServer::shared(skipReason);
    if (!pg) {
        skipReason = "PostgreSQL store not tested: " + skipReason;
        return {};
    }
    std::string error;
    std::string url = pg->newDatabase(error);
    if (url.empty()) ADD_FAILURE() << error;
    return url;
}

inline std::unique_ptr<ContestStore> openStore(StoreKind kind, const TempFolder& dir, std::string& skipReason) {
    const std::string address = storeAddress(kind, dir, skipReason);
    if (address.empty()) return nullptr;
    std::string error;
    auto store = openContestStore(address, error);
    if (!store) ADD_FAILURE() << error;
    return store;
}

}  // namespace mvz::test
