/*
 * Exercises the SQLite-backed preference store through real files, then the rule that picks the
 * data folder. The fixture gives each store test a temporary directory, and a typical test opens a
 * store, changes values in memory, flushes or destroys it, and opens the same path again to see
 * what reached the disk. Raw SQLite connections and byte-level helpers play the part of other
 * programs and of damaged files. Two tests fork a child process, since one gives up its user
 * rights and the other is killed in mid-work. The logger and the notice count are process-wide
 * state, so they are reset before each store test.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/PlayerNotice.h"
#include "platform/core/ResetRegistry.h"
#include "platform/store/DataDir.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/store/SqlitePrefStore.h"

namespace fs = std::filesystem;

namespace {

class SqlitePrefStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    mvz::ResetRegistry::resetAll();  // no notice shown yet
    mvz::resetLogger();
    mvz::logger().setStderrEnabled(false);
    // mkdtemp replaces the six X characters inside the buffer it is given, so the pattern must be
    // a writable string, and it holds the real directory name once the call returns.
    std::string pattern = (fs::temp_directory_path() / "mvz_prefs_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    file = dir / "prefs.db";
  }
  void TearDown() override {
    mvz::resetLogger();
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  static void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  // Reads the whole file in binary so that two snapshots can be compared byte for byte. A file
  // that cannot be opened gives an empty string.
  static std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Runs SQL on the file through a connection of its own.
  static void rawExec(const fs::path& path, const char* sql) {
    // sqlite3_open creates the file when it is missing, so this helper also builds databases from
    // nothing. A failed ASSERT here leaves only the helper, not the test that called it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // On success err is still null, which sqlite3_free accepts.
    sqlite3_free(err);
    sqlite3_close(db);
  }

  fs::path dir;
  fs::path file;
};

TEST_F(SqlitePrefStoreTest, ValuesSurviveAReopenWithTheirTypes) {
  {
    auto store = mvz::SqlitePrefStore::open(file);
    ASSERT_TRUE(store);
    store->setInt("Master's Challenge", -7);
    store->setFloat("HIT & RUN", 3.0f);
    store->setFloat("tiny", 1.0e-7f);
    store->setString("QBallsTypeList.ToString()2", "it's \"quoted\" & <odd>");
    // The explicit length of 10 (3 letters, the NUL, 6 letters) carries the bytes behind the NUL,
    // where a plain literal would stop at "nul".
    store->setString("01", std::string("nul\0inside", 10));
    store->setString("empty", "");
    // A key that is itself SQL text must come back as an ordinary key, with the table still there.
    store->setInt("'); DROP TABLE prefs; --", 1);
    store->setInt("deleted", 5);
    // This flush puts "deleted" into the file as a row, so the deletion that follows has to remove
    // something already stored and not just cancel a pending change.
    ASSERT_TRUE(store->flush());
    store->deleteKey("deleted");
    store->setString("unflushed", "kept at close");  // the destructor flushes
  }
  auto store = mvz::SqlitePrefStore::open(file);
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->movedAsideTo().empty());
  EXPECT_EQ(store->getInt("Master's Challenge"), -7);
  EXPECT_EQ(store->getFloat("HIT & RUN"), 3.0f);
  // The default of 99 would show if the stored float counted as missing. The result 3 comes from
  // converting 3.0.
  EXPECT_EQ(store->getInt("HIT & RUN", 99), 3);  // still a float, read as an int
  EXPECT_EQ(store->find("HIT & RUN"), mvz::PrefValue(3.0f));
  EXPECT_EQ(store->getFloat("tiny"), 1.0e-7f);
  EXPECT_EQ(store->getString("QBallsTypeList.ToString()2"), "it's \"quoted\" & <odd>");
  EXPECT_EQ(store->getString("01"), std::string("nul\0inside", 10));
  // Keys are compared as text: "01" was stored, and it must not also answer to "1" as it would if
  // keys were turned into numbers.
  EXPECT_FALSE(store->hasKey("1"));
  EXPECT_TRUE(store->hasKey("empty"));
  EXPECT_EQ(store->getInt("'); DROP TABLE prefs; --"), 1);
  EXPECT_FALSE(store->hasKey("deleted"));
  EXPECT_EQ(store->getString("unflushed"), "kept at close");
  EXPECT_FALSE(store->hasUnflushedChanges());

  store->deleteAll();
  store->setInt("after clear", 1);
  ASSERT_TRUE(store->flush());
  // The old store must be gone before the next open. In a plain assignment the right-hand side
  // runs first, so two stores would have the file open at once.
  store.reset();
  store = mvz::SqlitePrefStore::open(file);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->keys(), std::vector<std::string>{"after clear"});
}

TEST_F(SqlitePrefStoreTest, FlushWithNothingChangedTouchesNoFile) {
  auto store = mvz::SqlitePrefStore::open(file);
  ASSERT_TRUE(store);
  store->setInt("score", 10);
  ASSERT_TRUE(store->flush());
  // While the store is open, committed changes may sit in the -wal file beside the database, so
  // both files have to be watched. Index 0 of the stat arrays is the database and index 1 the log.
  const fs::path wal = dir / "prefs.db-wal";
  ASSERT_TRUE(fs::exists(wal));
  struct stat before[2], after[2];
  ASSERT_EQ(::stat(file.c_str(), &before[0]), 0);
  ASSERT_EQ(::stat(wal.c_str(), &before[1]), 0);
  const auto transactions = store->transactionsBegun();

  // The pause makes a stray write visible as a later modification time, even where file times are
  // coarse.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  store->setInt("score", 10);  // the same value: not a change
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(store->flush());

  EXPECT_EQ(store->transactionsBegun(), transactions);
  ASSERT_EQ(::stat(file.c_str(), &after[0]), 0);
  ASSERT_EQ(::stat(wal.c_str(), &after[1]), 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(after[i].st_size, before[i].st_size);
    EXPECT_EQ(after[i].st_mtim.tv_sec, before[i].st_mtim.tv_sec);
    EXPECT_EQ(after[i].st_mtim.tv_nsec, before[i].st_mtim.tv_nsec);
  }

  store->setInt("score", 11);
  ASSERT_TRUE(store->flush());
  // One changed value costs exactly one transaction, which also shows that the counter compared
  // above does move.
  EXPECT_EQ(store->transactionsBegun(), transactions + 1);
}

TEST_F(SqlitePrefStoreTest, FlushWritesOnlyTheChangedKeys) {
  auto store = mvz::SqlitePrefStore::open(file);
  ASSERT_TRUE(store);
  store->setInt("a", 1);
  store->setInt("b", 2);
  ASSERT_TRUE(store->flush());
  // Another writer changes "a" behind the store's back; a flush of "b" alone
  // must leave that row as it is.
  rawExec(file, "UPDATE prefs SET value = 100 WHERE key = 'a'");
  store->setInt("b", 3);
  ASSERT_TRUE(store->flush());
  store.reset();
  store = mvz::SqlitePrefStore::open(file);
  ASSERT_TRUE(store);
  // The store last knew "a" as 1. A flush that rewrote all keys would have put that 1 back over
  // the 100.
  EXPECT_EQ(store->getInt("a"), 100);
  EXPECT_EQ(store->getInt("b"), 3);
}

TEST_F(SqlitePrefStoreTest, FlushBlockedByAnotherWriterKeepsItsChanges) {
  mvz::SqlitePrefStore::Options quick;
  // A short wait for the lock lets the two blocked flushes below fail quickly.
  quick.busyTimeoutMs = 10;
  auto store = mvz::SqlitePrefStore::open(file, quick);
  ASSERT_TRUE(store);
  store->setInt("resume", 1);
  ASSERT_TRUE(store->flush());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without changing a row, so the store's flush
  // finds the database busy.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->setInt("resume", 2);
  store->setString("team", "Blue");
  EXPECT_FALSE(store->flush());
  EXPECT_FALSE(store->flush());
  EXPECT_TRUE(store->hasUnflushedChanges());
  // Two failed flushes leave a single log entry: the repeat is not reported again.
  EXPECT_EQ(mvz::logger().captured().size(), 1u);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // With the lock released, the same pending changes go through without being set again, so a
  // failed flush must not drop them.
  EXPECT_TRUE(store->flush());
  store.reset();
  store = mvz::SqlitePrefStore::open(file);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getInt("resume"), 2);
  EXPECT_EQ(store->getString("team"), "Blue");
}

TEST_F(SqlitePrefStoreTest, InvalidFilesAreMovedAsideAndKept) {
  struct Case {
    const char* name;
    void (*make)(const fs::path&);
  };
  // The cases share one directory, and the files moved aside are not deleted between them. That is
  // why the number in the damaged name follows n: 1, 2, 3.
  const Case cases[] = {
      {"garbage bytes",
       [](const fs::path& p) { writeBytes(p, std::string(4096, '\x5a') + "not a database"); }},
      {"another program's database",
       [](const fs::path& p) { rawExec(p, "CREATE TABLE scores(name TEXT, runs INTEGER)"); }},
      {"our id with a malformed table",
       [](const fs::path& p) {
         rawExec(p, "CREATE TABLE prefs(k TEXT); PRAGMA application_id=1297504848;");
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++n;
    c.make(file);
    const bool withWal = n == 1;  // a stray -wal goes along with its file
    if (withWal) writeBytes(dir / "prefs.db-wal", "stray wal bytes");
    // Taken before open, because afterwards this path holds a new, empty store and the old bytes
    // are found under the other name.
    const std::string original = readBytes(file);
    ::testing::internal::CaptureStderr();
    auto store = mvz::SqlitePrefStore::open(file);
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(store);
    const fs::path aside = dir / ("prefs.db.damaged-" + std::to_string(n));
    EXPECT_EQ(store->movedAsideTo(), aside);
    EXPECT_EQ(readBytes(aside), original);
    // The log's new name is the moved database's name plus "-wal", which is the name SQLite would
    // look for when opening the moved file.
    if (withWal) EXPECT_EQ(readBytes(dir / "prefs.db.damaged-1-wal"), "stray wal bytes");
    EXPECT_NE(err.find("not a valid store"), std::string::npos) << err;
    EXPECT_NE(err.find(aside.string()), std::string::npos) << err;
    EXPECT_EQ(store->size(), 0u);
    store->setInt("fresh", n);
    ASSERT_TRUE(store->flush());
    store.reset();
    store = mvz::SqlitePrefStore::open(file);
    ASSERT_TRUE(store);
    // The replacement is a valid store, so a second open moves nothing.
    EXPECT_TRUE(store->movedAsideTo().empty());
    EXPECT_EQ(store->getInt("fresh"), n);
    store.reset();
    // The next case needs a free path: its SQL would otherwise run inside the good store just
    // made. fs::remove returns false for a file that is already gone and does not throw.
    fs::remove(file);
    fs::remove(dir / "prefs.db-wal");
    fs::remove(dir / "prefs.db-shm");
  }
}

TEST_F(SqlitePrefStoreTest, UnusablePathIsLeftAloneAndTheGameRunsOnMemory) {
  fs::create_directories(file);  // a folder where the file should be
  // A directory is not treated as a damaged file. open gives up with null, and falling back to
  // memory is left to openPrefsInDataDir.
  EXPECT_EQ(mvz::SqlitePrefStore::open(file), nullptr);
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_FALSE(fs::exists(dir / "prefs.db.damaged-1"));
  auto fallback = mvz::openPrefsInDataDir(dir);
  ASSERT_TRUE(fallback);
  EXPECT_NE(dynamic_cast<mvz::MemoryPrefStore*>(fallback.get()), nullptr);
  EXPECT_EQ(mvz::PlayerNotice::shownCount(), 1) << "the player is told that nothing will be saved";

  // Neither folder exists yet, so a store found here proves that the missing levels are created.
  auto real = mvz::openPrefsInDataDir(dir / "nested" / "data");
  ASSERT_TRUE(real);
  EXPECT_NE(dynamic_cast<mvz::SqlitePrefStore*>(real.get()), nullptr);
  EXPECT_TRUE(fs::exists(dir / "nested" / "data" / "prefs.db"));
}

// A store the game can read but not write: the player's values are read as
// they are, the session goes on in memory, every flush fails and leaves the
// file as it was, and the player is told on screen once.
TEST_F(SqlitePrefStoreTest, AStoreThatCannotBeWrittenIsStillRead) {
  // A table of ours without its key: nothing can be written into it.
  rawExec(file,
          "CREATE TABLE prefs(key TEXT, value); PRAGMA application_id=1297504848;"
          "INSERT INTO prefs VALUES('Initial_coin', 1234), ('Total_Runs', 250), ('Bat1', 'true');");
  const std::string before = readBytes(file);
  auto store = mvz::SqlitePrefStore::open(file);
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->readOnly());
  // The table has the key and value columns, so its rows can be read. The malformed table in the
  // test above has neither, and that file is moved aside.
  EXPECT_TRUE(store->movedAsideTo().empty()) << "not a damaged file: it is left as it is";
  EXPECT_EQ(store->getInt("Initial_coin"), 1234);
  EXPECT_EQ(store->getInt("Total_Runs"), 250);
  EXPECT_EQ(store->getString("Bat1"), "true");
  // The notice is already up after open, before any change has been lost.
  EXPECT_EQ(mvz::PlayerNotice::shownCount(), 1);
  EXPECT_NE(mvz::PlayerNotice::current().find("Progress will not be saved"), std::string::npos);

  store->setInt("Initial_coin", 1334);
  EXPECT_FALSE(store->flush());
  EXPECT_FALSE(store->flush());
  EXPECT_EQ(store->getInt("Initial_coin"), 1334) << "the session goes on in memory";
  EXPECT_EQ(mvz::PlayerNotice::shownCount(), 1) << "said once";
  // Destroying a store flushes pending changes, so the byte comparison comes after this to cover
  // that last attempt as well.
  store.reset();
  EXPECT_EQ(readBytes(file), before);
}

// The same for a folder and file the player may only read (a user other
// than root is needed: the check runs in a child that drops to "nobody").
TEST_F(SqlitePrefStoreTest, AReadOnlyFolderIsReadAndNeverWritten) {
  {
    // No flush is called in this block: closing the store writes both values before the
    // permissions are taken away.
    auto store = mvz::SqlitePrefStore::open(file);
    ASSERT_TRUE(store);
    store->setInt("Initial_coin", 1234);
    store->setString("Bat1", "true");
  }
  const std::string before = readBytes(file);
  ASSERT_FALSE(fs::exists(dir / "prefs.db-wal")) << "a clean close leaves the file alone";
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Without write permission on the folder, SQLite cannot create its -wal and -shm files there,
  // even for a reader.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // Giving up root cannot be undone within a process, so it happens in a child, and the parent
  // keeps the rights it needs for restoring permissions.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Root ignores the permission bits, which would make the check meaningless. Any other user
    // goes on unchanged.
    if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(10);
    auto store = mvz::openPrefsInDataDir(dir);
    auto* sqlite = dynamic_cast<mvz::SqlitePrefStore*>(store.get());
    // _exit ends the child without running the test framework's teardown or the parent's exit
    // handlers. The code is the only thing that tells the parent which check failed.
    if (!sqlite) ::_exit(11);
    if (!sqlite->readOnly()) ::_exit(12);
    if (store->getInt("Initial_coin") != 1234 || store->getString("Bat1") != "true") ::_exit(13);
    store->setInt("Initial_coin", 1334);
    if (store->flush()) ::_exit(14);
    if (mvz::PlayerNotice::shownCount() != 1) ::_exit(15);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Permissions come back before the checks on the child's status, so a failure there still leaves
  // a folder that TearDown can delete.
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  // WEXITSTATUS means something only for a child that exited by itself, not for one ended by a
  // signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no user to drop to, 11 not the file store, 12 not read-only, "
                                       "13 values not read, 14 a flush kept, 15 not told once";
  EXPECT_EQ(readBytes(file), before);
  for (const char* left : {"prefs.db-wal", "prefs.db-shm", "prefs.db.damaged-1"})
    EXPECT_FALSE(fs::exists(dir / left)) << left;
}

// A child flushes generation after generation of the same 50 keys and is
// killed at some point; the file must then open with all keys from a single
// generation.
TEST_F(SqlitePrefStoreTest, KillDuringFlushesNeverLeavesAMix) {
  constexpr int kKeys = 50;
  int lastSeen = 0;
  int sawData = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // The pipe tells the parent when the child's first flush is done, so the kill never comes
    // before there is a new generation to find.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      auto store = mvz::SqlitePrefStore::open(file);
      if (!store) ::_exit(3);
      // Continuing from the stored number makes generations rise across rounds, so the parent can
      // tell new data from that of the round before.
      int generation = store->getInt("generation");
      bool told = false;
      for (;;) {
        ++generation;
        for (int k = 0; k < kKeys; ++k) store->setInt("key " + std::to_string(k), generation);
        store->setInt("generation", generation);
        // An early exit is caught in the parent, which expects death by signal and prints the code
        // otherwise.
        if (!store->flush()) ::_exit(4);
        if (!told) {
          (void)!::write(ready[1], "x", 1);
          told = true;
        }
      }
    }
    ::close(ready[1]);
    char byte = 0;
    // The parent has closed its own write end, so if the child dies early this read returns 0 and
    // the test fails instead of waiting forever.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);  // at least one flush is done
    ::close(ready[0]);
    // The delay grows from 300 microseconds in round 0 to 8000 in round 11, so the kill lands at
    // different points of the flush cycle.
    std::this_thread::sleep_for(std::chrono::microseconds(300 + 700 * round));
    // SIGKILL cannot be caught, so no destructor gets to flush or close the database.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited early with " << WEXITSTATUS(status);

    auto store = mvz::SqlitePrefStore::open(file);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->movedAsideTo().empty());
    const int generation = store->getInt("generation");
    // The byte on the pipe was sent after generation lastSeen + 1 had been flushed, so finding an
    // older one means a completed flush was lost.
    EXPECT_GE(generation, lastSeen + 1);
    for (int k = 0; k < kKeys; ++k) {
      ASSERT_EQ(store->getInt("key " + std::to_string(k)), generation) << "key " << k;
    }
    sawData += generation > lastSeen;
    lastSeen = generation;
  }
  EXPECT_EQ(sawData, 12);
}

TEST(DataDirTest, FlagThenXdgThenHome) {
  struct Case {
    const char* flag;
    const char* xdg;
    const char* home;
    const char* want;
  };
  // The flag is used as given, even when relative. An absolute xdg value gets "mvz" added, while
  // an empty, missing or relative one is passed over in favour of home plus ".local/share/mvz".
  const Case cases[] = {
      {"/tmp/mine", "/x", "/h", "/tmp/mine"},
      {"rel/dir", nullptr, "/h", "rel/dir"},
      {"", "/x/data", "/h", "/x/data/mvz"},
      {"", "", "/h", "/h/.local/share/mvz"},
      {"", "relative/xdg", "/h", "/h/.local/share/mvz"},
      {"", nullptr, "/home/p", "/home/p/.local/share/mvz"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mvz::resolveDataDir(c.flag, c.xdg, c.home), fs::path(c.want)) << c.want;
  }
  const fs::path noHome = mvz::resolveDataDir("", nullptr, nullptr);
  // With no home given the front of the path is not fixed here, so just its end is checked.
  EXPECT_TRUE(noHome.string().ends_with(".local/share/mvz")) << noHome;
}

}  // namespace
