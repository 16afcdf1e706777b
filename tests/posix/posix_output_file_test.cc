// Outputs through a temporary file and a rename, or for a new file a file
// without a name linked at the end, in a temporary folder: the earlier file
// stays whole until Close, nothing is left by a writer that is dropped or
// interrupted, a new file is never put over one made meanwhile, permission
// bits and links are kept.
#include "posix/posix_output_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

#include "support/error_number_of.h"
#include "support/scratch_folder.h"
#include "text/error.h"

namespace morva {
namespace {

class PosixOutputFileTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return root_ + "/" + name; }
  void Put(const std::string& name, const std::string& content) const {
    std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
    std::ofstream(Path(name), std::ios::binary) << content;
  }
  std::string Slurp(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }
  // Every entry of the folder (recursively), as paths below it.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
      names.push_back(entry.path().lexically_relative(root_).string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::unique_ptr<ByteWriter> Open(const std::string& name, WriteMode mode) const {
    std::unique_ptr<ByteWriter> writer = OpenOutputFile(Path(name), mode);
    writer->Write("new\r\n", 5);
    return writer;
  }

  ScratchFolder scratch_{"out"};
  const std::string& root_ = scratch_.path();
};

// The new file has no name while it is written: the folder holds the
// earlier file alone until Close.
TEST_F(PosixOutputFileTest, TheEarlierFileStaysUntilCloseAndNothingElseIsLeft) {
  Put("A.GRA", "old");
  std::unique_ptr<ByteWriter> writer = Open("A.GRA", WriteMode::kReplace);
  writer->Write(std::string(200000, 'x').data(), 200000);  // past the buffer
  EXPECT_EQ(Slurp("A.GRA"), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"A.GRA"});
  writer->Close();
  // An interrupt now finds the file whole and removes nothing.
  EXPECT_EQ(DiscardUnfinishedOutputSignalSafe(), UnfinishedOutput::kWritten);
  EXPECT_EQ(Slurp("A.GRA"), "new\r\n" + std::string(200000, 'x'));
  EXPECT_EQ(Entries(), std::vector<std::string>{"A.GRA"});
}

// Where a file without a name would hold one descriptor too many (here a
// limit of 12, a quarter of which stdin, stdout and stderr take), the
// bytes go to a temporary file beside the name, renamed
// over it (or made the new file's name) at Close; an interrupt removes it.
TEST_F(PosixOutputFileTest, WhereDescriptorsRunShortATemporaryFileIsRenamed) {
  Put("A.GRA", "old");
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
  rlimit few = before;
  few.rlim_cur = 12;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
  std::unique_ptr<ByteWriter> replacing = Open("A.GRA", WriteMode::kReplace);
  std::unique_ptr<ByteWriter> made = Open("B.GRA", WriteMode::kCreateNew);
  std::unique_ptr<ByteWriter> interrupted = Open("C.GRA", WriteMode::kCreateNew);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &before), 0);
  const std::vector<std::string> during = Entries();
  ASSERT_EQ(during.size(), 4u);
  for (const char* name : {".A.GRA.morva-", ".B.GRA.morva-", ".C.GRA.morva-"}) {
    EXPECT_EQ(std::count_if(during.begin(), during.end(),
                            [name](const std::string& entry) { return entry.starts_with(name); }),
              1)
        << name;
  }
  replacing->Close();
  made->Close();
  EXPECT_EQ(DiscardUnfinishedOutputSignalSafe(), UnfinishedOutput::kDiscarded);
  interrupted.reset();
  EXPECT_EQ(Slurp("A.GRA"), "new\r\n");
  EXPECT_EQ(Slurp("B.GRA"), "new\r\n");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"A.GRA", "B.GRA"}));
}

// A file that replaces another, written past several stretches handed to
// the disk as it goes, is whole; so is a new one, and a device written in
// place takes the same writes.
TEST_F(PosixOutputFileTest, ALargeOutputIsWholeAndADeviceTakesItToo) {
  std::string bytes(20 * 1024 * 1024 + 12345, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 23);
  Put("A.GRA", "old");
  const struct {
    std::string path;
    bool check_bytes;
  } cases[] = {{Path("A.GRA"), true}, {Path("B.GRA"), true}, {"/dev/null", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::unique_ptr<ByteWriter> writer = OpenOutputFile(c.path, WriteMode::kReplace);
    // Writes of odd sizes, some below the buffer and some past it.
    for (size_t at = 0, step = 1000; at < bytes.size(); at += step, step = 1 + step * 7 % 300007) {
      const size_t size = std::min(step, bytes.size() - at);
      writer->Write(bytes.data() + at, size);
    }
    writer->Close();
    if (c.check_bytes) {
      EXPECT_TRUE(Slurp(std::filesystem::path(c.path).filename()) == bytes);
    }
  }
  EXPECT_EQ(Entries(), (std::vector<std::string>{"A.GRA", "B.GRA"}));
}

// Parts handed over together (more than one call of the system takes,
// empty ones among them, between plain writes) arrive in order; where the
// file may grow no further, a write stops part-way through a part and the
// file keeps exactly the bytes before that point. The limit is set in a
// child, so it touches nothing else.
TEST_F(PosixOutputFileTest, PartsArriveInOrderAndAFullFileKeepsWhatFitted) {
  std::string bytes(300000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 19);
  const auto write_all = [&bytes](ByteWriter& writer) {
    std::vector<std::string_view> parts;
    size_t at = 0;
    for (size_t step = 1; at < bytes.size(); step = (step * 5 + 3) % 4001) {
      const size_t size = std::min(step, bytes.size() - at);
      if (parts.size() == 150) {
        writer.WriteParts(parts);
        parts.clear();
        writer.Write(bytes.data() + at, size);
      } else {
        parts.push_back(std::string_view(bytes).substr(at, size));
        if (step % 7 == 0) parts.push_back({});
      }
      at += size;
    }
    writer.WriteParts(parts);
  };
  {
    std::unique_ptr<ByteWriter> writer = OpenOutputFile(Path("A.GRA"), WriteMode::kCreateNew);
    write_all(*writer);
    writer->Close();
    EXPECT_TRUE(Slurp("A.GRA") == bytes);
  }
  constexpr size_t kLimit = 123457;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{kLimit, kLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    int status = 1;
    std::unique_ptr<ByteWriter> writer = OpenOutputFile(Path("B.GRA"), WriteMode::kCreateNew);
    try {
      write_all(*writer);
    } catch (const MorvaError& error) {
      status = error.number() == kDiskFull ? 0 : 2;
    }
    writer->KeepPartial();
    ::_exit(status);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(Slurp("B.GRA") == bytes.substr(0, kLimit));
}

// Finish writes the bytes out on the writer's thread; only Close puts the
// file under its name, and a writer dropped after Finish leaves nothing. A
// new file has no name in the folder until then.
TEST_F(PosixOutputFileTest, FinishWritesOutAndCloseOnlyNames) {
  Put("A.GRA", "old");
  std::unique_ptr<ByteWriter> writer = Open("A.GRA", WriteMode::kReplace);
  writer->Finish();
  EXPECT_EQ(Slurp("A.GRA"), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"A.GRA"});
  EXPECT_EQ(ErrorNumberOf([&] { writer->Write("more", 4); }), kBadFileNameOrNumber);
  writer->Close();
  EXPECT_EQ(Slurp("A.GRA"), "new\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"A.GRA"});
  std::unique_ptr<ByteWriter> dropped = Open("A.GRA", WriteMode::kReplace);
  dropped->Finish();
  dropped.reset();
  EXPECT_EQ(Slurp("A.GRA"), "new\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"A.GRA"});

  std::unique_ptr<ByteWriter> made = Open("B.GRA", WriteMode::kCreateNew);
  made->Write(std::string(200000, 'x').data(), 200000);
  made->Finish();
  EXPECT_EQ(Entries(), std::vector<std::string>{"A.GRA"});
  EXPECT_EQ(ErrorNumberOf([&] { made->Write("more", 4); }), kBadFileNameOrNumber);
  made->Close();
  EXPECT_EQ(Slurp("B.GRA"), "new\r\n" + std::string(200000, 'x'));
  std::unique_ptr<ByteWriter> dropped_new = Open("C.GRA", WriteMode::kCreateNew);
  dropped_new->Finish();
  dropped_new.reset();
  EXPECT_EQ(Entries(), (std::vector<std::string>{"A.GRA", "B.GRA"}));
  DiscardUnfinishedOutputSignalSafe();
}

// A writer dropped (an error on the way, a failed picture) or interrupted
// leaves the earlier file as it was, or none; KeepPartial (a numbered error
// in the middle of a conversion) puts what was written under the name.
// Both ways of writing a new file are taken: a temporary file renamed
// (WriteMode::kReplace) and a file without a name (kCreateNew).
TEST_F(PosixOutputFileTest, WhatAnUnfinishedWriterLeaves) {
  constexpr WriteMode kReplace = WriteMode::kReplace;
  constexpr WriteMode kNew = WriteMode::kCreateNew;
  struct Case {
    const char* what;
    bool earlier;
    WriteMode mode;
    void (*end)(std::unique_ptr<ByteWriter>&);
    const char* left;  // nullptr: no file
    UnfinishedOutput interrupt_said;
  } cases[] = {
      {"dropped over a file", true, kReplace, [](auto& w) { w.reset(); }, "old",
       UnfinishedOutput::kNone},
      {"dropped, new", false, kReplace, [](auto& w) { w.reset(); }, nullptr,
       UnfinishedOutput::kNone},
      {"dropped, new, no name", false, kNew, [](auto& w) { w.reset(); }, nullptr,
       UnfinishedOutput::kNone},
      {"interrupted over a file", true, kReplace,
       [](auto&) { EXPECT_EQ(DiscardUnfinishedOutputSignalSafe(), UnfinishedOutput::kOldKept); },
       "old", UnfinishedOutput::kNone},
      {"interrupted, new", false, kReplace,
       [](auto&) { EXPECT_EQ(DiscardUnfinishedOutputSignalSafe(), UnfinishedOutput::kDiscarded); },
       nullptr, UnfinishedOutput::kNone},
      {"interrupted, new, no name", false, kNew,
       [](auto&) { EXPECT_EQ(DiscardUnfinishedOutputSignalSafe(), UnfinishedOutput::kDiscarded); },
       nullptr, UnfinishedOutput::kNone},
      {"partial kept", true, kReplace, [](auto& w) { w->KeepPartial(); }, "new\r\n",
       UnfinishedOutput::kNone},
      {"partial kept, no name", false, kNew, [](auto& w) { w->KeepPartial(); }, "new\r\n",
       UnfinishedOutput::kNone},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(Path("out"));
    if (c.earlier) Put("out/A.GRA", "old");
    std::filesystem::create_directories(Path("out"));
    std::unique_ptr<ByteWriter> writer = Open("out/A.GRA", c.mode);
    // While it is written the folder holds the earlier file, if any.
    EXPECT_EQ(Entries().size(), 1u + c.earlier) << c.what;
    c.end(writer);
    writer.reset();
    if (c.left == nullptr) {
      EXPECT_EQ(Entries(), std::vector<std::string>{"out"}) << c.what;
    } else {
      EXPECT_EQ(Entries(), (std::vector<std::string>{"out", "out/A.GRA"})) << c.what;
      EXPECT_EQ(Slurp("out/A.GRA"), c.left) << c.what;
    }
    // Once the writer is gone an interrupt has nothing to remove.
    EXPECT_EQ(DiscardUnfinishedOutputSignalSafe(), c.interrupt_said) << c.what;
  }
}

TEST_F(PosixOutputFileTest, ANewFileIsNeverPutOverOneMadeMeanwhile) {
  std::unique_ptr<ByteWriter> writer = Open("A.GRA", WriteMode::kCreateNew);
  Put("A.GRA", "theirs");
  EXPECT_EQ(ErrorNumberOf([&] { writer->Close(); }), kPathAccessError);
  EXPECT_EQ(Slurp("A.GRA"), "theirs");
  EXPECT_EQ(Entries(), std::vector<std::string>{"A.GRA"});
  // Taken already at the open: nothing is written.
  EXPECT_EQ(ErrorNumberOf([&] { OpenOutputFile(Path("A.GRA"), WriteMode::kCreateNew); }),
            kPathAccessError);
}

TEST_F(PosixOutputFileTest, AReplacedFileKeepsItsPermissionBitsAndANewOneFollowsTheUmask) {
  Put("kept.GRA", "old");
  ASSERT_EQ(chmod(Path("kept.GRA").c_str(), 0640), 0);
  const mode_t previous = umask(027);
  Open("kept.GRA", WriteMode::kReplace)->Close();
  Open("new.GRA", WriteMode::kReplace)->Close();
  umask(previous);
  struct stat info;
  ASSERT_EQ(stat(Path("kept.GRA").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  ASSERT_EQ(stat(Path("new.GRA").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);  // 0666 less 027
}

// A name that is a link replaces the file the link reaches, relative links
// from the link's own folder, and the link stays a link.
TEST_F(PosixOutputFileTest, ALinkReplacesItsTarget) {
  Put("data/target.GRA", "old");
  ASSERT_EQ(symlink("data/target.GRA", Path("relative.GRA").c_str()), 0);
  ASSERT_EQ(symlink("relative.GRA", Path("chain.GRA").c_str()), 0);
  ASSERT_EQ(symlink("data/missing.GRA", Path("dangling.GRA").c_str()), 0);
  Open("chain.GRA", WriteMode::kReplace)->Close();
  Open("dangling.GRA", WriteMode::kReplace)->Close();
  EXPECT_EQ(Slurp("data/target.GRA"), "new\r\n");
  EXPECT_EQ(Slurp("data/missing.GRA"), "new\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(Path("relative.GRA")));
  EXPECT_TRUE(std::filesystem::is_symlink(Path("chain.GRA")));
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{"chain.GRA", "dangling.GRA", "data", "data/missing.GRA",
                                      "data/target.GRA", "relative.GRA"}));
}

TEST_F(PosixOutputFileTest, AFileThatMayNotBeWrittenIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
  Put("locked.GRA", "old");
  ASSERT_EQ(chmod(Path("locked.GRA").c_str(), 0444), 0);
  EXPECT_EQ(ErrorNumberOf([&] { OpenOutputFile(Path("locked.GRA"), WriteMode::kReplace); }),
            kPathAccessError);
  EXPECT_EQ(Slurp("locked.GRA"), "old");
}

// Where no temporary file can be made beside it, a file that may be written
// is written in place, as before.
TEST_F(PosixOutputFileTest, AWritableFileInAFolderThatIsNotIsWrittenInPlace) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
  Put("shut/A.GRA", "old");
  ASSERT_EQ(chmod(Path("shut/A.GRA").c_str(), 0666), 0);
  ASSERT_EQ(chmod(Path("shut").c_str(), 0555), 0);
  Open("shut/A.GRA", WriteMode::kReplace)->Close();
  EXPECT_EQ(Slurp("shut/A.GRA"), "new\r\n");
  EXPECT_EQ(ErrorNumberOf([&] { OpenOutputFile(Path("shut/B.GRA"), WriteMode::kReplace); }),
            kPathAccessError);
  chmod(Path("shut").c_str(), 0755);
}

TEST_F(PosixOutputFileTest, ALongNameGetsATemporaryFileThatFits) {
  const std::string name(250, 'n');
  Open(name, WriteMode::kReplace)->Close();
  EXPECT_EQ(Entries(), std::vector<std::string>{name});
}

}  // namespace
}  // namespace morva

namespace morva {
namespace {

std::vector<std::string> g_said;
void Keep(const char* notice, size_t length, UnfinishedOutput left) {
  g_said.push_back(std::string(notice, length) + (left == UnfinishedOutput::kOldKept   ? " kept"
                                                  : left == UnfinishedOutput::kWritten ? " written"
                                                                                       : " gone"));
}

// Threads that write side by side each announce their own output: an
// interrupt removes every temporary file, of threads that have ended too
// (a file without a name goes with the process),
// and tells each announced output; one put under its name as written.
TEST_F(PosixOutputFileTest, AnInterruptTellsEveryOutputOfEveryThread) {
  Put("B.GRA", "old");
  std::unique_ptr<ByteWriter> a;
  std::unique_ptr<ByteWriter> b;
  std::thread([&] {
    AnnounceOutput("notice A");
    a = Open("A.GRA", WriteMode::kCreateNew);
  }).join();
  std::thread([&] {
    AnnounceOutput("notice B");
    b = Open("B.GRA", WriteMode::kReplace);
  }).join();
  AnnounceOutput("notice E");
  Open("E.GRA", WriteMode::kCreateNew)->Close();
  // B.GRA and E.GRA; A and the new B have no name yet.
  EXPECT_EQ(Entries().size(), 2u);
  g_said.clear();
  DiscardUnfinishedOutputsSignalSafe(Keep);
  std::sort(g_said.begin(), g_said.end());
  EXPECT_EQ(g_said,
            (std::vector<std::string>{"notice A gone", "notice B kept", "notice E written"}));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"B.GRA", "E.GRA"}));
  EXPECT_EQ(Slurp("B.GRA"), "old");
  // Outputs are made again after the test's own discard.
  DiscardUnfinishedOutputSignalSafe();
  AnnounceOutput("");
  a.reset();
  b.reset();
  g_said.clear();
  DiscardUnfinishedOutputsSignalSafe(Keep);
  DiscardUnfinishedOutputSignalSafe();
  EXPECT_EQ(g_said, std::vector<std::string>{});  // every slot given back
}

}  // namespace
}  // namespace morva
