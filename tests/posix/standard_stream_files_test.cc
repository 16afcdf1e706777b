// "-" over the real file system: standard input is read once and opened as
// often as the conversion asks, standard output gets a GRA file only whole,
// and every other name is the file system's.
#include "posix/standard_stream_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "posix/posix_file_system.h"
#include "support/scratch_folder.h"

namespace morva {
namespace {

// A pipe with `text` written into it and its writing end closed.
struct FilledPipe {
  explicit FilledPipe(const std::string& text) {
    EXPECT_EQ(pipe(fds), 0);
    EXPECT_EQ(write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fds[1]);
  }
  ~FilledPipe() { close(fds[0]); }
  int fds[2];
};

// What a pipe's reading end holds now, its writing end closed first.
std::string Drain(int read_fd, int& write_fd) {
  close(write_fd);
  write_fd = -1;
  std::string text;
  char block[256];
  ssize_t n;
  while ((n = read(read_fd, block, sizeof block)) > 0) text.append(block, static_cast<size_t>(n));
  return text;
}

std::string ReadAll(ByteReader& reader) {
  std::string text;
  char block[7];
  while (size_t n = reader.Read(block, sizeof block)) text.append(block, n);
  return text;
}

TEST(StandardStreamFiles, StandardInputIsOneRegularFileReadAgainAndAgain) {
  const std::string plot = "L 0 0 100 100 0 1\r\nC 50 50 10 1 1\r\n";
  FilledPipe input(plot);
  PosixFileSystem posix;
  StandardStreamFiles files(posix, input.fds[0], -1);
  const FileIdentity identity = files.Identify("-");
  EXPECT_EQ(identity.kind, FileKind::kRegular);
  EXPECT_EQ(identity.size, plot.size());
  auto first = files.OpenRegularFileForReading("-");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ReadAll(*first), plot);
  auto second = files.OpenForReading("-");
  EXPECT_EQ(ReadAll(*second), plot);  // an offset of its own
  char tail[4];
  ASSERT_EQ(second->ReadAt(plot.size() - 4, tail, sizeof tail), sizeof tail);
  EXPECT_EQ(std::string(tail, sizeof tail), plot.substr(plot.size() - 4));
}

TEST(StandardStreamFiles, StandardOutputGetsTheFileOnlyWhole) {
  struct Case {
    const char* what;
    int ending;  // 0 destroyed unclosed, 1 Close, 2 KeepPartial
    std::string shown;
  };
  const Case cases[] = {
      {"closed whole", 1, "PART1PART2"},
      {"kept in part after an error", 2, "PART1PART2"},
      {"given up (an interrupt, an error)", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    PosixFileSystem posix;
    StandardStreamFiles files(posix, -1, out[1]);
    {
      auto writer = files.OpenForWriting("-", WriteMode::kCreateNew);
      writer->Write("PART1", 5);
      writer->Write("PART2", 5);
      ASSERT_EQ(fcntl(out[0], F_SETFL, O_NONBLOCK), 0);
      char probe;
      EXPECT_EQ(read(out[0], &probe, 1), -1) << "written before the file was whole";
      ASSERT_EQ(fcntl(out[0], F_SETFL, 0), 0);
      if (c.ending == 1) writer->Close();
      if (c.ending == 2) writer->KeepPartial();
    }
    EXPECT_EQ(Drain(out[0], out[1]), c.shown);
    close(out[0]);
  }
}

TEST(StandardStreamFiles, OtherNamesAreTheFileSystems) {
  const ScratchFolder folder("streams");
  const std::string name = folder.path() + "/-";
  PosixFileSystem posix;
  StandardStreamFiles files(posix, -1, -1);  // any use of the streams would fail
  const FileName file = FileName::FromSjis(name);
  EXPECT_FALSE(IsStandardStream(file));
  EXPECT_TRUE(IsStandardStream("-"));
  EXPECT_EQ(files.Identify(file).kind, FileKind::kMissing);
  auto writer = files.OpenForWriting(file, WriteMode::kCreateNew);
  writer->Write("x", 1);
  writer->Close();
  EXPECT_EQ(files.Identify(file).kind, FileKind::kRegular);
  EXPECT_EQ(ReadAll(*files.OpenForReading(file)), "x");
  files.Remove(file);
  EXPECT_EQ(files.Identify(file).kind, FileKind::kMissing);
}

}  // namespace
}  // namespace morva
