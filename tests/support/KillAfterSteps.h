#pragma once
// Kills a child process at a chosen moment of its work, for the tests of what
// a stop leaves in the store:
//
//   ASSERT_TRUE(killAfterSteps([&](int out) { workUntilKilled(dir, out); }, 3, 200));
//
// `work` runs in a forked child and writes one byte to `out` before each step;
// the parent reads `steps` bytes, waits `micros` more and sends SIGKILL.

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

inline ::testing::AssertionResult killAfterSteps(const std::function<void(int out)>& work, int steps, int micros) {
    int fds[2];
    if (pipe(fds) != 0) return ::testing::AssertionFailure() << "no pipe";
    const pid_t child = fork();
    if (child < 0) return ::testing::AssertionFailure() << "no fork";
    if (child == 0) {
        close(fds[0]);
        work(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    int seen = 0;
    char byte = 0;
    while (seen < steps && read(fds[0], &byte, 1) == 1) ++seen;
    usleep(static_cast<useconds_t>(micros));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    if (seen != steps) return ::testing::AssertionFailure() << "the child stopped early, after " << seen << " steps";
    if (!WIFSIGNALED(status)) return ::testing::AssertionFailure() << "the child was not killed";
    return ::testing::AssertionSuccess();
}
