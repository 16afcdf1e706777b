// The POSIX file layer in a temporary folder: letter-case fallback, the
// backslash as folder separator, Shift-JIS names on a UTF-8 disk, buffered
// reads and writes, and the error numbers of the failures.
#include "posix/posix_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "support/error_number_of.h"
#include "support/scratch_folder.h"
#include "text/encoding.h"
#include "text/error.h"

namespace morva {
namespace {

class PosixFileSystemTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Give back permissions a test took away, so the folder can go.
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
      std::error_code ignored;
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ignored);
    }
  }

  // Paths below the folder: the UTF-8 path on disk and the program's
  // Shift-JIS name with "\" separators.
  std::string Disk(std::string_view relative_utf8) const {
    return root_ + "/" + std::string(relative_utf8);
  }
  FileName Name(std::string_view relative_utf8) const {
    return FileName::FromSjis(Sjis(root_) + "\\" + Sjis(relative_utf8));
  }
  void Put(std::string_view relative_utf8, const std::string& content) const {
    const std::filesystem::path path = Disk(relative_utf8);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  static std::string Slurp(const std::string& disk_path) {
    std::ifstream in(disk_path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }
  std::string ReadAll(const FileName& name, size_t chunk = 4096) {
    std::unique_ptr<ByteReader> reader = fs_.OpenForReading(name);
    std::string content;
    std::string buffer(chunk, '\0');
    while (size_t n = reader->Read(buffer.data(), buffer.size())) content.append(buffer.data(), n);
    return content;
  }
  void WriteAll(const FileName& name, const std::string& content) {
    std::unique_ptr<ByteWriter> writer = fs_.OpenForWriting(name, WriteMode::kReplace);
    writer->Write(content.data(), content.size());
    writer->Close();
  }

  ScratchFolder scratch_{"fs"};
  const std::string& root_ = scratch_.path();
  PosixFileSystem fs_;
};

TEST_F(PosixFileSystemTest, ReadingFallsBackToANameDifferingInLetterCase) {
  Put("Data/Plot.v5", "plot");
  Put("exact", "lower");
  Put("EXACT", "upper");
  Put("twin", "lower twin");
  Put("TWIN", "upper twin");
  struct Case {
    const char* name;
    const char* content;
  } cases[] = {
      {"Data\\Plot.v5", "plot"},                          // exact
      {"DATA\\PLOT.V5", "plot"},                          // every component by case
      {"data/plot.V5", "plot"},                           // "/" works as well
      {"exact", "lower"},                                 // an exact name wins over a variant
      {"EXACT", "upper"},        {"Twin", "upper twin"},  // several variants: first in byte order
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAll(Name(c.name)), c.content) << c.name;
}

TEST_F(PosixFileSystemTest, ReplacingUsesTheExistingFileOfAnotherLetterCase) {
  Put("Out/result.gra", "old contents");
  WriteAll(Name("OUT\\RESULT.GRA"), "new");
  EXPECT_EQ(Slurp(Disk("Out/result.gra")), "new");
  EXPECT_FALSE(std::filesystem::exists(Disk("Out/RESULT.GRA")));

  WriteAll(Name("OUT\\Fresh.GRA"), "created");
  EXPECT_EQ(Slurp(Disk("Out/Fresh.GRA")), "created");
}

TEST_F(PosixFileSystemTest, BackslashSeparatesFoldersButNotInsideADoubleByteCharacter) {
  // 表 is 0x95 0x5C in Shift-JIS: its second byte is a backslash.
  Put("表/中.txt", "inner");
  Put("表.txt", "outer");
  EXPECT_EQ(FileName::FromSjis("\x95\x5C\\a\\b").Host(), "表/a/b");
  EXPECT_EQ(ReadAll(Name("表\\中.txt")), "inner");
  EXPECT_EQ(ReadAll(Name("表.txt")), "outer");
  // A lone lead byte at the end is a character of its own.
  EXPECT_EQ(FileName::FromSjis("a\\").Host(), "a/");
}

TEST_F(PosixFileSystemTest, JapaneseNamesAreUtf8OnDisk) {
  const std::string text = Sjis("日本語のテキスト\r\n");
  WriteAll(Name("日本語.GRA"), text);
  EXPECT_EQ(Slurp(Disk("日本語.GRA")), text);
  EXPECT_EQ(ReadAll(Name("日本語.gra")), text);
}

TEST_F(PosixFileSystemTest, ReadsAndWritesLargeFilesThroughTheBuffers) {
  std::string content;
  for (int i = 0; i < 300000; ++i) content += static_cast<char>('a' + i % 23);
  std::unique_ptr<ByteWriter> writer = fs_.OpenForWriting(Name("big"), WriteMode::kReplace);
  // Small pieces and pieces larger than the buffer, in order.
  size_t pos = 0;
  for (size_t piece : {1u, 100u, 70000u, 5u, 100000u}) {
    writer->Write(content.data() + pos, piece);
    pos += piece;
  }
  writer->Write(content.data() + pos, content.size() - pos);
  writer->Close();
  EXPECT_EQ(Slurp(Disk("big")), content);
  for (size_t chunk : {1u, 7u, 65536u, 100000u})
    EXPECT_EQ(ReadAll(Name("big"), chunk), content) << chunk;
}

TEST_F(PosixFileSystemTest, AWriterDestroyedWithoutCloseLeavesNoFile) {
  {
    std::unique_ptr<ByteWriter> writer = fs_.OpenForWriting(Name("partial"), WriteMode::kReplace);
    writer->Write("line\r\n", 6);
  }
  EXPECT_FALSE(std::filesystem::exists(Disk("partial")));
}

TEST_F(PosixFileSystemTest, FailuresRaiseTheirErrorNumbers) {
  Put("file.txt", "x");
  Put("folder/inside", "x");
  const std::string long_component(300, 'n');
  struct Case {
    const char* what;
    std::function<void()> action;
    int expected;
  } cases[] = {
      {"missing file", [&] { fs_.OpenForReading(Name("nothing.v5")); }, kFileNotFound},
      {"missing folder", [&] { fs_.OpenForReading(Name("nowhere\\a.v5")); }, kPathNotFound},
      {"file as folder", [&] { fs_.OpenForReading(Name("file.txt\\a")); }, kPathNotFound},
      {"create in missing folder",
       [&] { fs_.OpenForWriting(Name("nowhere\\a.gra"), WriteMode::kReplace); }, kPathNotFound},
      {"folder read", [&] { fs_.OpenForReading(Name("folder")); }, kPathAccessError},
      {"folder written", [&] { fs_.OpenForWriting(Name("folder"), WriteMode::kReplace); },
       kPathAccessError},
      {"name too long", [&] { fs_.OpenForReading(Name(long_component)); }, kBadFileName},
      {"NUL in name", [&] { fs_.OpenForReading(FileName::FromSjis(std::string("a\0b", 3))); },
       kBadFileName},
      {"byte without a character", [&] { fs_.OpenForReading(Name("a") + "\x85\x40"); },
       kBadFileName},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorNumberOf(c.action), c.expected) << c.what;
}

TEST_F(PosixFileSystemTest, MissingPermissionIsError75) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
  Put("secret", "x");
  Put("locked/inside", "x");
  chmod(Disk("secret").c_str(), 0);
  chmod(Disk("locked").c_str(), 0500);
  EXPECT_EQ(ErrorNumberOf([&] { fs_.OpenForReading(Name("secret")); }), kPathAccessError);
  EXPECT_EQ(ErrorNumberOf([&] { fs_.OpenForWriting(Name("secret"), WriteMode::kReplace); }),
            kPathAccessError);
  EXPECT_EQ(
      ErrorNumberOf([&] { fs_.OpenForWriting(Name("locked\\new.gra"), WriteMode::kReplace); }),
      kPathAccessError);
}

// A named pipe without a peer must not hang the program: opening it for
// reading (the overwrite check) finds nothing to read, and opening it for
// writing is "device not available".
TEST_F(PosixFileSystemTest, ANamedPipeWithoutPeerNeverHangsAnOpen) {
  ASSERT_EQ(mkfifo(Disk("pipe.gra").c_str(), 0600), 0);
  EXPECT_EQ(ReadAll(Name("pipe.gra")), "");
  EXPECT_EQ(ErrorNumberOf([&] { fs_.OpenForWriting(Name("pipe.gra"), WriteMode::kReplace); }),
            kDeviceUnavailable);
}

TEST_F(PosixFileSystemTest, AFullDiskIsError61AtWriteOrClose) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  // A small write sits in the buffer until Close.
  std::unique_ptr<ByteWriter> small = fs_.OpenForWriting("/dev/full", WriteMode::kReplace);
  small->Write("abc", 3);
  EXPECT_EQ(ErrorNumberOf([&] { small->Close(); }), kDiskFull);

  std::unique_ptr<ByteWriter> large = fs_.OpenForWriting("/dev/full", WriteMode::kReplace);
  const std::string block(200000, 'x');
  EXPECT_EQ(ErrorNumberOf([&] { large->Write(block.data(), block.size()); }), kDiskFull);
  // The failure is reported again at Close, not taken for success.
  EXPECT_EQ(ErrorNumberOf([&] { large->Close(); }), kDiskFull);
}

TEST_F(PosixFileSystemTest, ErrorsNameThePath) {
  try {
    fs_.OpenForReading(Name("nothing.v5"));
    FAIL() << "no error";
  } catch (const MorvaError& error) {
    EXPECT_NE(error.detail().find(Disk("nothing.v5")), std::string::npos) << error.detail();
    EXPECT_EQ(error.routine(), "Open");
  }
}

}  // namespace
}  // namespace morva

namespace morva {
namespace {

// Every spelling of one file is that file: another letter case, "./", a
// symbolic or hard link, a path from the root; a missing file by its
// folder and name, as the letter-case fallback would make it.
TEST_F(PosixFileSystemTest, IdentifyTellsEverySpellingOfOneFile) {
  Put("chart.V5", "plot");
  Put("other.V5", "other");
  ASSERT_EQ(symlink(Disk("chart.V5").c_str(), Disk("link.V5").c_str()), 0);
  ASSERT_EQ(link(Disk("chart.V5").c_str(), Disk("hard.V5").c_str()), 0);
  std::filesystem::create_directory(Disk("sub"));
  const FileIdentity chart = fs_.Identify(Name("chart.V5"));
  EXPECT_EQ(chart.kind, FileKind::kRegular);
  struct Case {
    FileName name;
    bool same;
  };
  // clang-format off
  const Case cases[] = {
      {Name("CHART.V5"), true},
      {Name(".\\chart.V5"), true},
      {Name("sub\\..\\chart.V5"), true},
      {Name("link.V5"), true},
      {Name("hard.V5"), true},
      {Name("other.V5"), false},
      {Name("chart.GRA"), false},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(SameFile(chart, fs_.Identify(c.name)), c.same) << c.name.Host();

  const FileIdentity fresh = fs_.Identify(Name("new.GRA"));
  EXPECT_EQ(fresh.kind, FileKind::kMissing);
  EXPECT_EQ(fresh.write_error, 0);
  EXPECT_TRUE(SameFile(fresh, fs_.Identify(Name("sub\\..\\NEW.gra"))));
  EXPECT_FALSE(SameFile(fresh, fs_.Identify(Name("sub\\new.GRA"))));
}

// Two paths of one folder through a bind mount resolve to two texts, but
// a missing file in it is one file by the folder's device and inode.
TEST_F(PosixFileSystemTest, IdentifyTellsAFolderByItsInodeThroughABindMount) {
  std::filesystem::create_directory(Disk("real"));
  std::filesystem::create_directory(Disk("alias"));
  std::filesystem::create_directory(Disk("other"));
  if (mount(Disk("real").c_str(), Disk("alias").c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "no bind mount here: " << std::strerror(errno);
  }
  const FileIdentity fresh = fs_.Identify(Name("real\\new.GRA"));
  const FileIdentity aliased = fs_.Identify(Name("alias\\NEW.gra"));
  const FileIdentity elsewhere = fs_.Identify(Name("other\\new.GRA"));
  umount2(Disk("alias").c_str(), MNT_DETACH);
  EXPECT_EQ(aliased.kind, FileKind::kMissing);
  EXPECT_NE(fresh.folder, aliased.folder) << "the paths stay apart";
  EXPECT_TRUE(SameFile(fresh, aliased));
  EXPECT_FALSE(SameFile(fresh, elsewhere));
}

// The settings file's open: a pipe, even with a writer that never writes,
// a device or a folder gives no reader, at once and without a read.
TEST_F(PosixFileSystemTest, OpeningARegularFileOnlyRefusesPipesDevicesAndFolders) {
  Put("file", "x");
  ASSERT_EQ(mkfifo(Disk("pipe").c_str(), 0600), 0);
  const int silent_writer = open(Disk("pipe").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(silent_writer, 0);
  ASSERT_EQ(symlink("/dev/zero", Disk("zero").c_str()), 0);
  ASSERT_EQ(symlink(Disk("pipe").c_str(), Disk("link to pipe").c_str()), 0);
  std::filesystem::create_directory(Disk("folder"));
  for (const char* name : {"pipe", "zero", "link to pipe", "folder"}) {
    EXPECT_EQ(fs_.OpenRegularFileForReading(Name(name)), nullptr) << name;
  }
  close(silent_writer);
  std::unique_ptr<ByteReader> file = fs_.OpenRegularFileForReading(Name("file"));
  ASSERT_NE(file, nullptr);
  char byte = 0;
  EXPECT_EQ(file->Read(&byte, 1), 1u);
  EXPECT_EQ(ErrorNumberOf([&] { fs_.OpenRegularFileForReading(Name("missing")); }), kFileNotFound);
}

TEST_F(PosixFileSystemTest, IdentifyTellsKindsAndWhetherAFileCanBeWritten) {
  Put("file", "x");
  ASSERT_EQ(mkfifo(Disk("pipe").c_str(), 0600), 0);
  std::filesystem::create_directory(Disk("folder"));
  ASSERT_EQ(symlink("/dev/zero", Disk("zero.V5").c_str()), 0);
  struct Case {
    FileName name;
    FileKind kind;
    int write_error;
  };
  // clang-format off
  const Case cases[] = {
      {Name("file"), FileKind::kRegular, 0},
      {Name("pipe"), FileKind::kOther, 0},
      {Name("zero.V5"), FileKind::kOther, 0},
      {Name("folder"), FileKind::kFolder, kPathAccessError},
      {Name("folder\\new"), FileKind::kMissing, 0},
      {Name("nowhere\\new"), FileKind::kMissing, kPathNotFound},
      {Name("file\\new"), FileKind::kMissing, kPathNotFound},
  };
  // clang-format on
  for (const Case& c : cases) {
    const FileIdentity identity = fs_.Identify(c.name);
    EXPECT_EQ(identity.kind, c.kind) << c.name.Host();
    EXPECT_EQ(identity.write_error, c.write_error) << c.name.Host();
  }
  if (geteuid() != 0) {
    std::filesystem::create_directory(Disk("locked"));
    chmod(Disk("locked").c_str(), 0555);
    EXPECT_EQ(fs_.Identify(Name("locked\\new")).write_error, kPathAccessError);
  }
}

// A file made between the checks and the conversion is never replaced.
TEST_F(PosixFileSystemTest, CreatingNewNeverReplacesAFile) {
  Put("made meanwhile.GRA", "keep");
  EXPECT_EQ(
      ErrorNumberOf([&] { fs_.OpenForWriting(Name("MADE MEANWHILE.GRA"), WriteMode::kCreateNew); }),
      kPathAccessError);
  EXPECT_EQ(Slurp(Disk("made meanwhile.GRA")), "keep");
  ASSERT_EQ(symlink(Disk("target").c_str(), Disk("dangling").c_str()), 0);
  EXPECT_EQ(ErrorNumberOf([&] { fs_.OpenForWriting(Name("dangling"), WriteMode::kCreateNew); }),
            kPathAccessError);
  EXPECT_FALSE(std::filesystem::exists(Disk("target")));
  std::unique_ptr<ByteWriter> writer = fs_.OpenForWriting(Name("new.GRA"), WriteMode::kCreateNew);
  writer->Close();
  EXPECT_TRUE(std::filesystem::exists(Disk("new.GRA")));
}

// A name opens the file of its host spelling, whatever other name shares
// its Shift-JIS text; the found name is the path that was opened, in both
// spellings.
TEST_F(PosixFileSystemTest, NamesOpenTheFilesOfTheirHostSpelling) {
  struct Case {
    const char* typed;  // below the folder, UTF-8
    const char* disk;
    const char* content;
  };
  const Case cases[] = {
      {"wave\xE3\x80\x9C.V5", "wave\xE3\x80\x9C.V5", "wave dash"},  // U+301C: 0x8160
      {"wave\xEF\xBD\x9E.V5", "wave\xEF\xBD\x9E.V5", "tilde"},      // U+FF5E: 0x8160 too
      {"sub\xC2\xA5y.V5", "sub\xC2\xA5y.V5", "yen"},  // U+00A5 is 0x5C, yet no separator
      {"sub\\y.V5", "sub/y.V5", "in sub"},            // a typed backslash is one
  };
  for (const Case& c : cases) Put(c.disk, c.content);
  for (const Case& c : cases) {
    const FileName name = *FileName::FromTyped(Disk(c.typed));
    EXPECT_EQ(ReadAll(name), c.content) << c.typed;
  }
  Put("chart.GRA", "");
  const FileName found = fs_.FoundName(*FileName::FromTyped(Disk("CHART.GRA")));
  EXPECT_EQ(found.Host(), Disk("chart.GRA"));
  EXPECT_EQ(found.Sjis(), Sjis(Disk("chart.GRA")));
  const FileName missing = *FileName::FromTyped(Disk("sub\\X.GRA"));
  EXPECT_EQ(fs_.FoundName(missing), missing);
}

}  // namespace
}  // namespace morva
