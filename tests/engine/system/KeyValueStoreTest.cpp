/*
 * Tests the store on real files: typed values, commits on Save(), on destruction and at the end of
 * a frame, and what is left after a killed writer, a full disk or a damaged file. Changes are held
 * as pending and go to the file as one batch, so a reader must find a whole batch or none of it.
 * Two tests fork a child process, because being killed or limited in file size would also hit the
 * test itself. Stores are closed by scope before the file is opened again, as a second one on the
 * same file is refused.
 */
#include "engine/system/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "support/EngineTest.h"

namespace {

using borl::test::EngineTest;
using engine::KeyValueStore;

// Binary mode, so that copies are compared byte for byte.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `body` in a child process and returns its exit status; the child never returns into the test.
int InChild(const std::function<int()>& body) {
  pid_t pid = ::fork();
  if (pid == 0) {
    // Stays 99 if `body` throws, which no body returns by itself. The child leaves through _exit,
    // so it runs none of the parent's exit handlers or remaining tests.
    int status = 99;
    try {
      status = body();
    } catch (...) {
    }
    ::_exit(status);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // -1 stands for a child that a signal ended.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Store : public EngineTest {
 protected:
  std::filesystem::path File(const char* name) const { return DataDir() / name; }
};

TEST_F(Store, TypedValuesOutliveTheProcess) {
  auto file = File("typed.db");
  {
    KeyValueStore store(file);
    store.SetInt("int", -5);
    store.SetFloat("float", 0.1f);
    // The length is given because a C string would end at the first zero byte. The text before the
    // three-byte character takes 15 bytes, that character makes 18, and the 19th is the literal's
    // own terminator, so a zero at the very end must survive too.
    store.SetString("text", std::string("zero \0 inside, \xe4\xbd\xa0", 19));
    // The same key is set again with another type; the later value and its type win.
    store.SetInt("replaced", 1);
    store.SetString("replaced", "now text");
    store.SetInt("deleted", 3);
    store.Save();
    store.Delete("deleted");
  }  // the delete is committed on destruction
  KeyValueStore store(file);
  EXPECT_EQ(store.GetInt("int"), -5);
  EXPECT_EQ(store.GetFloat("float"), 0.1f);
  EXPECT_EQ(store.GetString("text"), std::string("zero \0 inside, \xe4\xbd\xa0", 19));
  EXPECT_EQ(store.GetString("replaced"), "now text");
  EXPECT_FALSE(store.Has("deleted"));
  // A missing key, or one of another type, reads as the fallback.
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  // The key holds a float, which is not converted to an integer. Such a read leaves the stored
  // value alone, as the last check shows for "int".
  EXPECT_EQ(store.GetInt("float", 7), 7);
  EXPECT_EQ(store.GetString("int", "none"), "none");
  EXPECT_TRUE(store.Has("int"));
}

TEST_F(Store, DeleteAllClearsTheFileToo) {
  auto file = File("cleared.db");
  {
    KeyValueStore store(file);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.Save();
    // Clears the saved keys and is followed by a new one in the same batch, so the order counts:
    // "c" has to outlive the clearing that came before it.
    store.DeleteAll();
    store.SetInt("c", 3);
    EXPECT_FALSE(store.Has("a"));
  }
  KeyValueStore store(file);
  EXPECT_FALSE(store.Has("a"));
  EXPECT_FALSE(store.Has("b"));
  EXPECT_EQ(store.GetInt("c"), 3);
}

TEST_F(Store, TheRuntimesStoreLivesInTheDataFolderAndCommitsAtTheEndOfTheFrame) {
  auto& store = runtime().Service<KeyValueStore>();
  EXPECT_EQ(store.File(), DataDir() / KeyValueStore::kFileName);
  store.SetInt("IsNewPlayer", 1);
  EXPECT_TRUE(store.HasPendingChanges());
  // One frame is enough to commit; nothing here calls Save().
  Step();
  EXPECT_FALSE(store.HasPendingChanges());
}

TEST_F(Store, AKilledProcessLeavesWholeFramesOnly) {
  auto file = File("killed.db");
  constexpr int kKeys = 200;
  constexpr int kRounds = 6;
  const std::string filler(3000, 'f');
  for (int round = 0; round < kRounds; ++round) {
    // Carries the number of each finished frame from the child to the parent.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
      // The child writes frame after frame, each frame all the keys, until it is killed.
      ::close(pipeEnds[0]);
      ::fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK);
      try {
        KeyValueStore store(file);
        // As a module of the child's copy of the runtime, the store is committed by each Frame()
        // call below.
        runtime().AddModule(store);
        // Goes on from the number the round before left in the file, so frame numbers grow over
        // all the rounds.
        int frame = store.GetInt("k0");
        for (;;) {
          ++frame;
          for (int k = 0; k < kKeys; ++k) store.SetInt("k" + std::to_string(k), frame);
          store.SetString("text", filler + std::to_string(frame));
          runtime().Frame(kFrame);
          // Sent after Frame() has returned, so a number in the pipe stands for a committed frame.
          // The pipe does not block; a report that found it full would be dropped, which can only
          // make the parent's number too low.
          [[maybe_unused]] auto sent = ::write(pipeEnds[1], &frame, sizeof frame);
        }
      } catch (...) {
      }
      ::_exit(3);
    }
    ::close(pipeEnds[1]);
    // Kill after a number of committed frames that differs from round to round, at a moment that does too.
    int reported = 0;
    const int target = 3 + round * 11;
    while (reported < target) {
      int frame = 0;
      // The parent closed its own writing end, so a child that has died gives end of file here
      // instead of an endless wait; the checks below then fail.
      if (::read(pipeEnds[0], &frame, sizeof frame) != sizeof frame) break;
      reported = frame;
    }
    // From 0 to 3500 microseconds in steps of 700, so the kill can land at different points of a
    // frame.
    std::this_thread::sleep_for(std::chrono::microseconds(round * 700));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself in round " << round;
    ASSERT_GE(reported, target);

    KeyValueStore store(file);
    EXPECT_FALSE(store.StartedFresh());
    // May be higher than the last number read, because the child went on until the kill, but never
    // lower.
    int frame = store.GetInt("k0", -1);
    EXPECT_GE(frame, reported) << "a frame that had ended was lost";
    int torn = 0;
    // Each frame gives all the keys one number, so a key that differs from k0 comes from another
    // frame.
    for (int k = 0; k < kKeys; ++k) torn += store.GetInt("k" + std::to_string(k), -1) != frame;
    EXPECT_EQ(torn, 0) << "keys of another frame in round " << round;
    EXPECT_EQ(store.GetString("text"), filler + std::to_string(frame));
  }
}

TEST_F(Store, AFullDiskIsReportedAndLeavesTheOldValues) {
  auto file = File("full.db");
  {
    KeyValueStore store(file);
    store.SetString("old", "kept");
    store.Save();
  }
  // The lowered limit holds for a whole process, and without privileges a hard limit cannot be
  // raised again, so this runs in a child. Its exit status tells which check failed: 1 no error, 2
  // another message, 4 wrong state, 5 wrong number of log lines, 99 an exception.
  int status = InChild([&] {
    // The file size limit makes every write past the store's present size fail, as a full disk does.
    ::signal(SIGXFSZ, SIG_IGN);
    KeyValueStore store(file);
    rlimit limit{};
    // Read after the store has opened, so opening is not affected. With SIGXFSZ ignored, a write
    // past the limit returns an error instead of ending the child.
    limit.rlim_cur = limit.rlim_max = std::filesystem::file_size(file);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    store.SetString("old", "replaced");
    // One MiB, far more than could fit within the limit.
    store.SetString("big", std::string(1 << 20, 'x'));
    try {
      store.Save();
      return 1;
    } catch (const engine::StoreError& e) {
      if (std::string(e.what()).find("could not be saved: the disk") == std::string::npos) return 2;
    }
    int told = 0;
    int sink = engine::log::AddSink([&](engine::LogLevel level, std::string_view line) {
      told += level == engine::LogLevel::Fatal && line.find("could not be saved") != std::string_view::npos;
    });
    // Unlike Save(), the commit at the end of a frame reports through the log and does not throw.
    // The second call fails as well but must add no further line, and the changes stay pending.
    store.OnFrameEnd();
    store.OnFrameEnd();
    engine::log::RemoveSink(sink);
    if (!store.WriteFailing() || !store.HasPendingChanges()) return 4;
    if (told != 1) return 5;  // on the console, once for the run of failing frames
    return 0;
  });
  EXPECT_EQ(status, 0);
  KeyValueStore store(file);
  // "replaced" would have fitted by itself, but it shared a batch with the large value, so neither
  // may be there.
  EXPECT_EQ(store.GetString("old"), "kept");
  EXPECT_FALSE(store.Has("big"));
}

TEST_F(Store, ADamagedFileIsSetAsideAndANewStoreBegins) {
  auto file = File("damaged.db");
  // Builds a valid store and closes it, then overwrites bytes 4096 to 8191. The 500 values of 100
  // bytes make the file far longer than that, and its beginning stays intact, so the damage does
  // not show in the first bytes.
  auto garbleSecondPage = [&] {
    {
      KeyValueStore store(file);
      for (int k = 0; k < 500; ++k) store.SetString("key" + std::to_string(k), std::string(100, 'v'));
    }
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(4096);
    out << std::string(4096, '\xa5');
  };
  auto writeText = [&] { std::ofstream(file, std::ios::binary) << std::string(5000, 't'); };
  // The first and last damage are the same, so copies with equal contents must still get names of
  // their own.
  const std::function<void()> damages[] = {writeText, garbleSecondPage, writeText};

  std::vector<std::filesystem::path> copies;
  for (const auto& damage : damages) {
    damage();
    // Read before the store opens, since opening moves the damaged file aside.
    std::string bytes = ReadBytes(file);
    KeyValueStore store(file);
    EXPECT_TRUE(store.StartedFresh());
    EXPECT_FALSE(store.Has("key0"));
    ASSERT_TRUE(std::filesystem::exists(store.DamagedCopy()));
    EXPECT_EQ(ReadBytes(store.DamagedCopy()), bytes) << "the damaged file was changed";
    for (const auto& earlier : copies) EXPECT_NE(store.DamagedCopy(), earlier) << "an earlier copy was overwritten";
    copies.push_back(store.DamagedCopy());
    // Committed when the store goes out of scope at the end of the round; the one from the last
    // round is what the reopened store finds below.
    store.SetInt("fresh", 1);
  }
  EXPECT_TRUE(Logged("was damaged"));
  KeyValueStore store(file);
  EXPECT_FALSE(store.StartedFresh());
  EXPECT_EQ(store.GetInt("fresh"), 1);
}

TEST_F(Store, AFileInUseIsNotTakenForDamage) {
  auto file = File("busy.db");
  KeyValueStore first(file);
  first.SetInt("a", 1);
  first.Save();
  // The second store must fail with an error; treating a locked file as damaged would move it away
  // from under the first.
  EXPECT_THROW(KeyValueStore second(file), engine::StoreError);
  EXPECT_FALSE(first.StartedFresh());
  first.SetInt("b", 2);
  // The first store still works after the refused attempt.
  EXPECT_NO_THROW(first.Save());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(DataDir()), {}), 3)  // lock, store, its log
      << "something was set aside";
}

}  // namespace
