// The letter-case fallback with each folder read once a run, against the
// look-up that reads the folder afresh on every call, through a sequence
// of look-ups, files the run writes and removes, and files another process
// makes and removes meanwhile.
#include "posix/letter_case_index.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "posix/posix_file_system.h"
#include "support/error_number_of.h"
#include "support/scratch_folder.h"
#include "text/error.h"
#include "text/text_rules.h"

namespace morva {
namespace {

// The look-up as it was before the index: the folder read on every call.
std::string FreshLookup(const std::string& path) {
  std::string resolved;
  size_t pos = 0;
  while (pos < path.size()) {
    if (path[pos] == '/') {
      resolved += '/';
      ++pos;
      continue;
    }
    const size_t end = std::min(path.find('/', pos), path.size());
    const std::string component = path.substr(pos, end - pos);
    struct stat info;
    if (component == "." || component == ".." ||
        lstat((resolved + component).c_str(), &info) == 0) {
      resolved += component;
      pos = end;
      continue;
    }
    std::optional<std::string> best;
    if (DIR* dir = opendir(resolved.empty() ? "." : resolved.c_str())) {
      while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (EqualIgnoringAsciiCase(name, component) && (!best || name < *best)) best = name;
      }
      closedir(dir);
    }
    if (!best) return resolved + path.substr(pos);
    resolved += *best;
    pos = end;
  }
  return resolved;
}

class LetterCaseIndexTest : public ::testing::Test {
 protected:
  std::string Disk(std::string_view relative) const { return root_ + "/" + std::string(relative); }
  // Another process's file.
  void Put(std::string_view relative, const std::string& content = "") const {
    const std::filesystem::path path = Disk(relative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }
  FileName Name(std::string_view relative) const { return *FileName::FromTyped(Disk(relative)); }
  // The path the run opens for the name.
  std::string Found(std::string_view relative) { return fs_.FoundName(Name(relative)).Host(); }
  std::string Read(std::string_view relative) {
    std::unique_ptr<ByteReader> reader = fs_.OpenForReading(Name(relative));
    std::string content(64, '\0');
    content.resize(reader->Read(content.data(), content.size()));
    return content;
  }
  void Write(std::string_view relative, WriteMode mode, const std::string& content) {
    std::unique_ptr<ByteWriter> writer = fs_.OpenForWriting(Name(relative), mode);
    writer->Write(content.data(), content.size());
    writer->Close();
  }

  ScratchFolder scratch_{"index"};
  const std::string& root_ = scratch_.path();
  PosixFileSystem fs_;
};

TEST_F(LetterCaseIndexTest, AnswersAsAFreshLookupThroughARun) {
  Put("Data/plot.V5", "lower");
  Put("Data/Plot.v5", "upper");
  Put("exact");
  Put("EXACT");
  Put("Sub/Deeper/File.txt");
  Put("plain");
  // Looked up after every step; each must name the file a fresh look-up
  // names.
  const char* const lookups[] = {
      "data/plot.v5",  // several matches: the first in byte order
      "Data/plot.V5",  // an exact name wins over a variant
      "exact",
      "Exact",                   // EXACT, the first in byte order
      "sub/deeper/FILE.TXT",     // names in subfolders
      "SUB/DEEPER/MADE.TXT",     // made by the run below
      "./data/../DATA/new.GRA",  // "." and "..", one folder by two spellings
      "DATA/ZED.GRA",            // made by the run below
      "missing/file",            // a folder that does not exist
      "Later/FILE",              // a folder made by someone else below
      "plain/below",             // a file where a folder would be
      ".",
      "..",
  };
  const auto all_as_fresh = [&](const std::string& step) {
    for (const char* lookup : lookups) {
      EXPECT_EQ(Found(lookup), FreshLookup(Disk(lookup))) << step << ": " << lookup;
    }
  };
  all_as_fresh("first read");
  EXPECT_EQ(Found("data/plot.v5"), Disk("Data/Plot.v5"));

  // Files the run puts into folders it has read.
  Write("DATA/Zed.gra", WriteMode::kCreateNew, "made");
  Write("sub/deeper/Made.txt", WriteMode::kReplace, "made");
  Write("data/./New.gra", WriteMode::kCreateNew, "made");
  all_as_fresh("after the run's own files");
  EXPECT_EQ(Found("DATA/ZED.GRA"), Disk("Data/Zed.gra"));
  EXPECT_EQ(Found("./data/../DATA/new.GRA"), Disk("./Data/../Data/New.gra"));

  // A file the run removes: the next variant answers.
  fs_.Remove(Name("Data/Plot.v5"));
  all_as_fresh("after the run removed a file");
  EXPECT_EQ(Found("data/plot.v5"), Disk("Data/plot.V5"));

  // Someone else removes the variant the index knows: it is read again.
  std::filesystem::remove(Disk("Data/plot.V5"));
  // Someone else makes a folder that did not exist when it was looked up.
  Put("Later/File");
  all_as_fresh("after someone else's changes");
}

// A variant another process makes after the folder was read is not seen by
// an output: the name is written as spelled, beside that file and never
// over it, and a file of the exact name made meanwhile still stops a new
// output. A file to read is looked for afresh.
TEST_F(LetterCaseIndexTest, AStaleIndexNeverReplacesAnotherProcessFile) {
  Put("Out/first.GRA");
  EXPECT_EQ(Found("OUT/chart.gra"), Disk("Out/chart.gra"));  // the folder is read

  Put("Out/CHART.GRA", "theirs");
  Write("Out/chart.gra", WriteMode::kCreateNew, "ours");
  EXPECT_EQ(Slurp(Disk("Out/CHART.GRA")), "theirs");
  EXPECT_EQ(Slurp(Disk("Out/chart.gra")), "ours");
  Put("Out/LATER.GRA", "theirs");
  Write("Out/later.gra", WriteMode::kReplace, "ours");
  EXPECT_EQ(Slurp(Disk("Out/LATER.GRA")), "theirs");
  EXPECT_EQ(Slurp(Disk("Out/later.gra")), "ours");

  std::unique_ptr<ByteWriter> writer =
      fs_.OpenForWriting(Name("Out/race.gra"), WriteMode::kCreateNew);
  Put("Out/race.gra", "theirs");
  EXPECT_EQ(ErrorNumberOf([&] { writer->Close(); }), kPathAccessError);
  EXPECT_EQ(Slurp(Disk("Out/race.gra")), "theirs");
  // The file that stopped it is its folder's from now on.
  EXPECT_EQ(Found("OUT/RACE.GRA"), Disk("Out/race.gra"));

  Put("Out/Plot.V5", "theirs to read");
  EXPECT_EQ(Read("OUT/PLOT.v5"), "theirs to read");
  EXPECT_EQ(ErrorNumberOf([&] { Read("OUT/none.v5"); }), kFileNotFound);
}

}  // namespace
}  // namespace morva
