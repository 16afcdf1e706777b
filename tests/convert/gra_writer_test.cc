// The GRA writer: whole lines with CR LF, large outputs through the block
// buffer, and a full disk.
#include "convert/gra_writer.h"

#include <gtest/gtest.h>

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

// Lines and joined blocks longer than the buffer, between short ones.
TEST(GraWriter, LongLinesAndBlocksComeWholeAndInOrder) {
  MemoryFileSystem files;
  GraWriter gra(files.OpenForWriting("G", WriteMode::kReplace));
  const std::string long_text(200000, 'x');
  const std::string block = "L,4,1,2,3,4,\r\n" + long_text + "\r\n";
  gra.WriteLine("A");
  gra.WriteLine(long_text);
  gra.WriteLines(block);
  gra.WriteLine("B");
  gra.WriteLines("C\r\n");
  gra.WriteLines("");
  gra.WriteLine(long_text + "y");
  gra.Close();
  EXPECT_EQ(files.files["G"],
            "A\r\n" + long_text + "\r\n" + block + "B\r\nC\r\n" + long_text + "y\r\n");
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
