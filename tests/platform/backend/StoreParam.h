#pragma once
// The contest stores the backend's tests run on.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/ContestStore.h"
#include "tests/support/BackendTestSupport.h"

namespace mvz::test {

enum class StoreKind { Sqlite };

inline std::vector<StoreKind> allStores() { return {StoreKind::Sqlite}; }

inline std::string storeName(const ::testing::TestParamInfo<StoreKind>& info) {
    switch (info.param) {
        case StoreKind::Sqlite: return "Sqlite";
    }
    return "Unknown";
}

// The database address of a new, empty store of this kind; empty with
// `skipReason` set when the kind cannot run on this machine.
inline std::string storeAddress(StoreKind kind, const TempFolder& dir, std::string& skipReason) {
    (void)skipReason;
    switch (kind) {
        case StoreKind::Sqlite: return "sqlite:" + (dir.path() / "contest.db").string();
    }
    return {};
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
