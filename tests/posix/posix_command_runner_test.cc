// The command runner: the line reaches /bin/sh unchanged, the console hands
// the terminal over around the run, and lines that cannot run are error 5.
#include "posix/posix_command_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "text/encoding.h"
#include "text/error.h"

namespace morva {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PosixCommandRunner, RunsTheLineThroughTheShellBetweenTheHooks) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("morva_runner_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string out = (dir / "out.txt").string();
  std::vector<std::string> events;
  PosixCommandRunner runner([&] { events.push_back("release"); },
                            [&] { events.push_back("take back"); });

  // The caller's quoting reaches the shell as it is, byte for byte: a
  // backslash stays a backslash, whatever else the run has seen.
  runner.RunCommand("printf '%s|' 'A B.GRA' 図 'x'\\''y' -C > '" + out + "'");
  EXPECT_EQ(ReadFile(out), "A B.GRA|図|x'y|-C|");
  EXPECT_EQ(events, (std::vector<std::string>{"release", "take back"}));

  // A failing command is not an error of the program.
  runner.RunCommand("exit 3");
  std::filesystem::remove_all(dir);
}

TEST(PosixCommandRunner, ALineWithANulByteIsError5) {
  PosixCommandRunner runner(nullptr, nullptr);
  try {
    runner.RunCommand(std::string("GRA2 A.GRA\0; rm -rf x", 21));
    ADD_FAILURE() << "ran";
  } catch (const MorvaError& error) {
    EXPECT_EQ(error.number(), 5);
    EXPECT_EQ(error.routine(), "RunCommand");
  }
}

}  // namespace
}  // namespace morva
