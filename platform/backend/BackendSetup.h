// Choosing the game's backend at start-up, and the install's custom id.
//  - Embedded (the default): the contest service runs inside the game on
//    "<data folder>/contest.db", so the contest works with no network.
//  - A server: `mvz --backend http://HOST:PORT` sends the same calls over
//    HTTP to `mvz-backend`.
//  - The custom id is a random id made for this install on first use and kept
//    in "<data folder>/contest-id" (readable by the owner only); never a
//    hardware id. It is the login's only credential, so it is never logged.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend/BackendClient.h"

namespace mvz {

inline constexpr const char* kContestDbFileName = "contest.db";
inline constexpr const char* kInstallIdFileName = "contest-id";

// Reads the install id from the folder, or makes and stores a new one (also
// when the file was damaged). Empty with `error` set when it cannot be kept.
std::string loadOrCreateInstallId(const std::filesystem::path& dataDir, std::string& error);

// The custom id of this run, set by startBackend(); empty before.
const std::string& installCustomId();

// Checks a --backend address: "http://HOST:PORT" (or https). Empty when it
// is fine, else what is wrong with it.
std::string checkBackendUrl(const std::string& url);

std::unique_ptr<BackendClient> makeEmbeddedBackend(const std::filesystem::path& contestDb, std::string& error);
std::unique_ptr<BackendClient> makeHttpBackend(const std::string& url, std::string& error);

// Sets backendClient() and installCustomId() for this run: the embedded
// backend when `url` is empty, else the server at `url`. False with `error`
// set when it cannot (the game then runs with no backend).
bool startBackend(const std::filesystem::path& dataDir, const std::string& url, std::string& error);
// Drops the client (its pending answers with it) and the id.
void stopBackend();

}  // namespace mvz
