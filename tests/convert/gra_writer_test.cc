// The GRA writer: whole lines with CR LF, large outputs through the block
// buffer, and a full disk.
#include "convert/gra_writer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/convert_fixture.h"

namespace morva {
namespace {

TEST(GraWriter, WritesWholeLinesWithCrLf) {
  MemoryFileSystem files;
  GraWriter gra(files.OpenForWriting("G", WriteMode::kReplace));
  gra.WriteLine("E,0,");
  gra.WriteLine("");
  gra.Close();
  EXPECT_EQ(files.files["G"], "E,0,\r\n\r\n");
  EXPECT_EQ(files.open_files, 0);
}

TEST(GraWriter, ManyLinesArriveInOrder) {
  MemoryFileSystem files;
  GraWriter gra(files.OpenForWriting("G", WriteMode::kReplace));
  std::string expected;
  for (int i = 0; i < 50000; ++i) {
    const std::string line = "L,4," + std::to_string(i) + ",";
    gra.WriteLine(line);
    expected += line + "\r\n";
  }
  gra.Close();
  EXPECT_EQ(files.files["G"], expected);
}

// Lines and joined blocks longer than the buffer, between short ones, and
// blocks whose storage is taken, written here or by the writer thread.
TEST(GraWriter, LongLinesAndBlocksComeWholeAndInOrder) {
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background ? "writer thread" : "written here");
    MemoryFileSystem files;
    GraWriter gra(files.OpenForWriting("G", WriteMode::kReplace));
    if (background) gra.WriteInBackground();
    const std::string long_text(200000, 'x');
    const std::string block = "L,4,1,2,3,4,\r\n" + long_text + "\r\n";
    std::string taken = "skipped\r\n" + block;
    std::string small_taken = "D\r\n";
    gra.WriteLine("A");
    gra.WriteLine(long_text);
    gra.WriteLines(block);
    gra.WriteLine("B");
    gra.WriteLinesTaken(taken, 9);
    gra.WriteLinesTaken(small_taken, 0);
    gra.WriteLines("C\r\n");
    gra.WriteLines("");
    gra.WriteLine(long_text + "y");
    gra.WaitForWrites();
    gra.WriteLines(block);
    gra.Close();
    EXPECT_EQ(files.files["G"], "A\r\n" + long_text + "\r\n" + block + "B\r\n" + block +
                                    "D\r\nC\r\n" + long_text + "y\r\n" + block);
  }
}

// A failed write on the writer thread is raised at the next hand-over or
// wait, and nothing after it reaches the file.
TEST(GraWriter, AFailedBackgroundWriteIsRaisedLaterAndEndsTheFile) {
  MemoryFileSystem files;
  files.disk_space = 100000;
  GraWriter gra(files.OpenForWriting("G", WriteMode::kReplace));
  gra.WriteInBackground();
  std::string block(80000, 'a');
  int raised = 0;
  for (int i = 0; i < 6; ++i) {
    block.assign(80000, static_cast<char>('a' + i));
    try {
      gra.WriteLinesTaken(block, 0);
      gra.WaitForWrites();
    } catch (const MorvaError& error) {
      EXPECT_EQ(error.number(), kDiskFull);
      ++raised;
    }
  }
  EXPECT_EQ(raised, 5);  // the second block fails, and every hand-over after it
  gra.CloseAfterError();
  EXPECT_EQ(files.files["G"], std::string(80000, 'a') + std::string(20000, 'b'));
  EXPECT_EQ(files.open_files, 0);
}

// Taken blocks written here are held until they make one large write: a
// full disk is raised at the hand-over that writes them, the file keeps
// what fitted, and the blocks held after it are dropped at the close.
TEST(GraWriter, TakenBlocksHeldForOneWriteEndTheFileWhereTheDiskIsFull) {
  MemoryFileSystem files;
  files.disk_space = 100000;
  GraWriter gra(files.OpenForWriting("G", WriteMode::kReplace));
  std::string block;
  std::vector<int> raised_at;
  for (int i = 0; i < 6; ++i) {
    block.assign(80000, static_cast<char>('a' + i));
    try {
      gra.WriteLinesTaken(block, 0);
    } catch (const MorvaError& error) {
      EXPECT_EQ(error.number(), kDiskFull);
      raised_at.push_back(i);
    }
  }
  // Four blocks are the first that make a large write.
  EXPECT_EQ(raised_at, std::vector<int>{3});
  gra.CloseAfterError();
  EXPECT_EQ(files.files["G"], std::string(80000, 'a') + std::string(20000, 'b'));
  EXPECT_EQ(files.open_files, 0);
}

TEST(GraWriter, AFullDiskIsRaisedAndTheFileKeepsWhatFitted) {
  MemoryFileSystem files;
  files.disk_space = 10;
  GraWriter gra(files.OpenForWriting("G", WriteMode::kReplace));
  gra.WriteLine("L,4,1,2,3,4,");
  try {
    gra.Close();
    FAIL() << "no error";
  } catch (const MorvaError& error) {
    EXPECT_EQ(error.number(), kDiskFull);
  }
  gra.CloseAfterError();
  EXPECT_EQ(files.files["G"], "L,4,1,2,3,");
  EXPECT_EQ(files.open_files, 0);
}

}  // namespace
}  // namespace morva
