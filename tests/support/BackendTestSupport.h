#pragma once
// Helpers for tests of the contest backend and of what talks to it.
//
//   mvz::TempFolder dir("mvz-contest");        // removed at the end
//   mvz::startBackend(dir.path(), "", error);  // the embedded backend there
//   backendClient().getTitleData(..., ...);
//   ASSERT_TRUE(mvz::waitForAnswers([&] { return got; }));
//
// Answers come from the backend's worker thread, in real time, and run on
// the main thread when posted calls run: waitForAnswers runs them (without
// frames), runFramesUntil runs whole engine frames. Title data is set with
// publishTitleData (platform/backend/ContestService.h), as `mvz-backend
// publish` does: publishTitleData("sqlite:" + (dir / "contest.db").string(), ...).

#include <filesystem>
#include <functional>
#include <string>

#include "platform/backend/BackendClient.h"

namespace mvz {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Runs posted calls until `done` holds; false after `realSeconds`.
bool waitForAnswers(const std::function<bool()>& done, double realSeconds = 10.0);
// Runs engine frames (sleeping a millisecond between them) until `done`
// holds; false after `realSeconds`.
bool runFramesUntil(const std::function<bool()>& done, double realSeconds = 10.0);

}  // namespace mvz
