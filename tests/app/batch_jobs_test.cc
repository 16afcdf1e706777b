// Tests of the batch mode's pool over an in-memory file system: side by
// side gives what one after the other gives (messages, files, status), the
// -j option, and the progress line between the messages.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/batch_mode.h"
#include "app/batch_progress.h"
#include "app/command_line.h"
#include "fakes/memory_file_system.h"
#include "platform/message_sink.h"
#include "support/fake_clock.h"
#include "support/map_environment.h"
#include "support/printed_text_console.h"
#include "terminal/status_line.h"

namespace morva {
namespace {

struct Outcome {
  ExitStatus status;
  std::string messages;
  std::map<std::string, std::string, std::less<>> files;
};

// Plot files F10 ... F49 in memory; `broken` ones stop with error 9.
MemoryFileSystem Plots(const std::vector<int>& broken, const std::vector<int>& refused_lines) {
  MemoryFileSystem files;
  for (int i = 10; i < 50; ++i) {
    std::string plot = "L 0 0 100 " + std::to_string(i) + " 0 1\r\nC 50 50 10 0 2\r\n";
    for (int b : broken) {
      if (b == i) plot = "L 0 0 1 1 0 1\r\nL 0 0 1 1 0 12\r\n";
    }
    for (int r : refused_lines) {
      if (r == i) plot = "L 0 0 1 1 0 1\r\nC 0 0  0 1\r\n";
    }
    files.files["F" + std::to_string(i) + ".V5"] = plot;
  }
  return files;
}

Outcome RunAll(MemoryFileSystem files, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "--batch");
  for (int i = 10; i < 50; ++i) arguments.push_back("F" + std::to_string(i) + ".V5");
  const CommandLineResult parsed = ParseCommandLine(arguments);
  EXPECT_EQ(parsed.error, "");
  MapEnvironment environment;
  PrintedTextConsole messages;
  const ExitStatus status = RunBatchMode(parsed.options, files, environment, messages);
  EXPECT_EQ(files.open_files, 0);
  return Outcome{status, messages.text, files.files};
}

TEST(BatchJobsTest, SideBySideGivesWhatOneAfterTheOtherGives) {
  struct Case {
    const char* what;
    std::vector<int> broken;
    std::vector<int> refused_lines;
    std::vector<std::string> options;
    ExitStatus status;
  };
  const Case cases[] = {
      {"all whole, a warning", {}, {17}, {}, ExitStatus::kSuccess},
      {"an error in the middle", {30}, {17}, {}, ExitStatus::kFailure},
      {"errors in two files", {30, 31}, {}, {"--quiet"}, ExitStatus::kFailure},
      {"an error in the first", {10}, {}, {}, ExitStatus::kFailure},
      {"an error in the last, previews", {49}, {}, {"--preview=P.png"}, ExitStatus::kFailure},
  };
  for (const Case& c : cases) {
    std::vector<std::string> serial_options = c.options;
    serial_options.push_back("-j1");
    const Outcome serial = RunAll(Plots(c.broken, c.refused_lines), serial_options);
    EXPECT_EQ(serial.status, c.status) << c.what << serial.messages;
    for (const char* jobs : {"2", "7", "64"}) {
      std::vector<std::string> options = c.options;
      options.push_back(std::string("--jobs=") + jobs);
      const Outcome parallel = RunAll(Plots(c.broken, c.refused_lines), options);
      EXPECT_EQ(parallel.status, serial.status) << c.what << " -j " << jobs;
      EXPECT_EQ(parallel.messages, serial.messages) << c.what << " -j " << jobs;
      EXPECT_EQ(parallel.files, serial.files) << c.what << " -j " << jobs;
    }
  }
}

// A run refused by the checks refuses the batch before anything is
// written, however many files go side by side; the files are checked side
// by side too, and say what one after another says: the warnings of the
// files before the refused one and its message, then nothing more (an
// existing GRA file is refused once every name has been checked).
TEST(BatchJobsTest, ARefusedNameWritesNothing) {
  const struct {
    const char* what;
    const char* taken;    // a GRA file there already
    const char* missing;  // a plot file that is not there
    const char* said;
    bool later_warned;  // the warning of a file after it
  } cases[] = {
      {"an existing GRA file", "F33.GRA", nullptr, "'F33.GRA' exists; give --force", true},
      {"a missing plot file", nullptr, "F25.V5", "plot file 'F25.V5' cannot be opened", false},
  };
  for (const auto& c : cases) {
    MemoryFileSystem files = Plots({}, {});
    // Lines ending in LF alone: a warning each, before and after the refusal.
    files.files["F12.V5"] = "L 0 0 1 1 0 1\nC 0 0 1 0 1\n";
    files.files["F41.V5"] = "L 0 0 1 1 0 1\nC 0 0 1 0 1\n";
    if (c.taken != nullptr) files.files[c.taken] = "precious";
    if (c.missing != nullptr) files.files.erase(c.missing);
    const Outcome serial = RunAll(files, {"-j", "1"});
    EXPECT_EQ(serial.status, ExitStatus::kRefused) << c.what;
    EXPECT_NE(serial.messages.find(c.said), std::string::npos) << c.what << serial.messages;
    EXPECT_NE(serial.messages.find("'F12.V5' has lines ending in LF"), std::string::npos) << c.what;
    EXPECT_EQ(serial.messages.find("'F41.V5' has lines") != std::string::npos, c.later_warned)
        << c.what;
    for (const char* jobs : {"2", "8", "64"}) {
      const Outcome parallel = RunAll(files, {"-j", jobs});
      EXPECT_EQ(parallel.status, ExitStatus::kRefused) << c.what << " -j " << jobs;
      EXPECT_EQ(parallel.messages, serial.messages) << c.what << " -j " << jobs;
      EXPECT_EQ(parallel.files, files.files) << c.what << " -j " << jobs;
    }
  }
}

TEST(BatchJobsTest, TheJobsOption) {
  struct Case {
    std::vector<std::string> arguments;
    int jobs;
    std::string error;
  };
  const Case cases[] = {
      {{"--batch", "A"}, 0, ""},
      {{"--batch", "-j4", "A"}, 4, ""},
      {{"--batch", "-j", "4", "A"}, 4, ""},
      {{"--batch", "--jobs=64", "A"}, 64, ""},
      {{"--batch", "--jobs", "1", "A"}, 1, ""},
      {{"--batch", "-j0", "A"}, 0, "-j/--jobs must be a whole number from 1 to 64, not '0'"},
      {{"--batch", "-j65", "A"}, 0, "-j/--jobs must be a whole number from 1 to 64, not '65'"},
      {{"--batch", "-j", "4x", "A"}, 0, "-j/--jobs must be a whole number from 1 to 64, not '4x'"},
      {{"--batch", "-j", "99999999999", "A"},
       0,
       "-j/--jobs must be a whole number from 1 to 64, not '99999999999'"},
      {{"-j4", "A"}, 4, "--jobs is only used with --batch"},
      {{"--batch", "--null", "A"}, 0, "--null is only used with --files-from"},
  };
  for (const Case& c : cases) {
    const CommandLineResult result = ParseCommandLine(c.arguments);
    EXPECT_EQ(result.error, c.error) << c.arguments[1];
    if (c.error.empty()) {
      EXPECT_EQ(result.options.jobs, c.jobs) << c.arguments[1];
    }
  }
}

// A status line that keeps what it was asked to show.
class RecordingStatusLine final : public StatusLine {
 public:
  void Show(std::string_view utf8) override { shown.emplace_back(utf8); }
  void Erase() override { ++erased; }
  std::vector<std::string> shown;
  int erased = 0;
};

TEST(BatchProgressTest, AppearsAfterASecondAtMostFourTimesASecond) {
  FakeClock clock;
  RecordingStatusLine line;
  BatchProgress progress(line, clock, 10, 4'000'000);
  progress.Tick(1, 100'000);
  clock.Advance(std::chrono::milliseconds(999));
  progress.Tick(2, 200'000);
  EXPECT_TRUE(line.shown.empty());
  clock.Advance(std::chrono::milliseconds(1));
  progress.Tick(3, 1'000'000);
  ASSERT_EQ(line.shown.size(), 1u);
  EXPECT_EQ(line.shown[0], "morva: 3/10 files, 1.0/4.0 MB, 1.0 MB/s, 3 s left");
  clock.Advance(std::chrono::milliseconds(249));
  progress.Tick(4, 1'200'000);
  EXPECT_EQ(line.shown.size(), 1u);
  clock.Advance(std::chrono::milliseconds(1));
  progress.Tick(4, 1'250'000);
  EXPECT_EQ(line.shown.size(), 2u);
}

TEST(BatchProgressTest, Text) {
  using std::chrono::seconds;
  struct Case {
    size_t files_done, files;
    uint64_t bytes_done, bytes;
    seconds taken;
    const char* text;
  };
  const Case cases[] = {
      {0, 2, 0, 5'000'000, seconds(2), "morva: 0/2 files, 0.0/5.0 MB"},  // no rate yet
      {1, 2, 2'500'000, 5'000'000, seconds(1), "morva: 1/2 files, 2.5/5.0 MB, 2.5 MB/s, 1 s left"},
      {5, 900, 1'000'000, 91'000'000, seconds(1),
       "morva: 5/900 files, 1.0/91.0 MB, 1.0 MB/s, 1 min 30 s left"},
      {5, 900, 1'000'000, 7'201'000'000, seconds(1),
       "morva: 5/900 files, 1.0/7201.0 MB, 1.0 MB/s, 2 h 0 min left"},
      // A file that grew since the checks: nothing left, not less.
      {2, 2, 6'000'000, 5'000'000, seconds(2), "morva: 2/2 files, 6.0/5.0 MB, 3.0 MB/s, 0 s left"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgressText(c.files_done, c.files, c.bytes_done, c.bytes, c.taken), c.text);
  }
}

// A clock that moves on by half a second whenever it is read, so every
// batch lasts long enough for the progress line.
class SteppingClock final : public Clock {
 public:
  TimePoint Now() const override { return now_ += std::chrono::milliseconds(500); }

 private:
  mutable TimePoint now_ = TimePoint{} + std::chrono::hours(1);
};

// On a terminal the line stands between the messages, each of which it
// leaves before (erased), and is gone at the end; --quiet shows none.
TEST(BatchProgressTest, ErasedBeforeEveryMessageAndAtTheEnd) {
  for (const bool quiet : {false, true}) {
    MemoryFileSystem files = Plots({}, {});
    std::ostringstream terminal;
    StreamMessages messages(terminal);
    TerminalStatusLine line(terminal);
    SteppingClock clock;
    std::vector<std::string> arguments = {"--batch", "-j", "3", "F10.V5", "F11.V5", "F12.V5"};
    if (quiet) arguments.push_back("--quiet");
    const CommandLineResult parsed = ParseCommandLine(arguments);
    MapEnvironment environment;
    EXPECT_EQ(RunBatchMode(parsed.options, files, environment, messages,
                           BatchSurroundings{nullptr, nullptr, &line, &clock}),
              ExitStatus::kSuccess);
    const std::string text = terminal.str();
    if (quiet) {
      EXPECT_EQ(text, "");
      continue;
    }
    // The clock has moved on by a second once F11 is done.
    EXPECT_NE(text.find("F11.V5 -> F11.GRA: 2 records\n\rmorva: 2/3 files, 0.0/0.0 MB"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\x1b[K\r\x1b[KF12.V5 -> F12.GRA: 2 records\n"), std::string::npos) << text;
    EXPECT_EQ(text.rfind("F12.V5 -> F12.GRA: 2 records\n"),
              text.size() - std::string("F12.V5 -> F12.GRA: 2 records\n").size())
        << text;
  }
}

}  // namespace
}  // namespace morva
