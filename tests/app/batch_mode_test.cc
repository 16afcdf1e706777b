// Tests of the batch mode over an in-memory file system: the options as
// answers, the refusals that write nothing, --force, -o, the settings file
// under the options, fresh state per plot file and the stop at an error.
#include "app/batch_mode.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "fakes/memory_file_system.h"
#include "platform/graphics_plane.h"
#include "support/gra_file.h"
#include "support/map_environment.h"
#include "support/printed_text_console.h"
#include "text/error.h"

namespace morva {
namespace {

std::string Gra(const std::string& body) { return GraHeader() + body + GraTrailer(); }

struct BatchRun {
  MemoryFileSystem files;
  MapEnvironment environment;
  PrintedTextConsole messages;

  ExitStatus Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "--batch");
    CommandLineResult parsed = ParseCommandLine(arguments);
    EXPECT_EQ(parsed.error, "");
    return RunBatchMode(parsed.options, files, environment, messages);
  }
};

TEST(BatchModeTest, ConvertsWithDefaultsAndNamesTheOutput) {
  BatchRun run;
  run.files.files["PLOT.V5"] = "L 1000 2000 3000 4000 0 1\r\n";
  EXPECT_EQ(run.Run({"PLOT"}), ExitStatus::kSuccess);
  EXPECT_EQ(run.files.files["PLOT.GRA"], Gra("A,4,0,20,0,0,\r\nL,4,1000,2000,3000,4000,\r\n"));
  EXPECT_EQ(run.messages.text, "PLOT.V5 -> PLOT.GRA: 1 records\n");
  EXPECT_EQ(run.files.open_files, 0);
}

// 〜 (U+301C) and ～ (U+FF5E) are both 0x8160 in Shift-JIS, yet two files:
// each plot file is converted into its own GRA file, none into a file it
// never named, and the messages name them as they were typed.
TEST(BatchModeTest, NamesOfOneShiftJisTextAreTheirOwnFiles) {
  const std::string wave = "\xE3\x80\x9C";
  const std::string tilde = "\xEF\xBD\x9E";
  BatchRun run;
  run.files.files[wave + ".d/y.V5"] = "L 1 1 1 1 0 1\r\n";
  run.files.files[tilde + ".V5"] = "L 2 2 2 2 0 1\r\n";
  run.files.files[wave + ".GRA"] = "other data";
  run.files.files[tilde + ".GRA"] = "old";
  EXPECT_EQ(run.Run({"--force", wave + ".d/y.V5", tilde + ".V5"}), ExitStatus::kSuccess)
      << run.messages.text;
  EXPECT_EQ(run.files.files[wave + ".d/y.GRA"], Gra("A,4,0,20,0,0,\r\nL,4,1,1,1,1,\r\n"));
  EXPECT_EQ(run.files.files[tilde + ".GRA"], Gra("A,4,0,20,0,0,\r\nL,4,2,2,2,2,\r\n"));
  EXPECT_EQ(run.files.files[wave + ".GRA"], "other data");
  EXPECT_EQ(run.messages.text, wave + ".d/y.V5 -> " + wave + ".d/y.GRA: 1 records\n" + tilde +
                                   ".V5 -> " + tilde + ".GRA: 1 records\n");

  // Refusals name the files as typed too: a yen sign stays a yen sign.
  BatchRun refused;
  refused.files.files["\xC2\xA5.V5"] = "";
  refused.files.files["\xC2\xA5.GRA"] = "";
  EXPECT_EQ(refused.Run({"\xC2\xA5.V5"}), ExitStatus::kRefused);
  EXPECT_EQ(refused.messages.text,
            "morva: GRA file '\xC2\xA5.GRA' exists; give --force to replace it\n");
}

// MORVAPATH that can name no folder is refused before anything is written,
// not taken for an unset variable.
TEST(BatchModeTest, AnUnusableMorvapathIsRefused) {
  for (const char* value : {"\xF0\x9F\x98\x80", "cfg\xFF"}) {
    BatchRun run;
    run.environment.values["MORVAPATH"] = value;
    run.files.files["A.V5"] = "L 1 1 1 1 0 1\r\n";
    run.files.files["/MORVA.INI"] = "";
    EXPECT_EQ(run.Run({"A.V5"}), ExitStatus::kRefused) << value;
    EXPECT_NE(run.messages.text.find("MORVAPATH='"), std::string::npos) << run.messages.text;
    EXPECT_NE(run.messages.text.find("names no folder"), std::string::npos) << run.messages.text;
    EXPECT_EQ(run.files.files.count("A.GRA"), 0u) << value;
  }
}

TEST(BatchModeTest, OptionsAnswerThePrompts) {
  struct Case {
    std::vector<std::string> options;
    std::string plot;
    std::string body;
  };
  // clang-format off
  const Case cases[] = {
      {{"--color-mode=0", "--width-mode=0", "--line-width=050", "--top-margin=1",
        "--left-margin=-2.5"},
       "L 100 100 200 200 1 3\r\n",
       "A,4,2,50,0,0,\r\nL,4,75,110,175,210,\r\n"},
      {{"--width-mode=1", "--line-width=0"},  // prompt 5 is not asked in width mode 1
       "C 500 600 70 0 7\r\n",
       "A,4,0,120,6,0,\r\nC,4,500,600,70,0,\r\n"},
      {{"--font=4", "--kanji-face=3", "--style=2"},
       "K 100 200 0041 350 350 0 0 1\r\nK 100 200 3021 350 350 0 0 1\r\n",
       "A,4,0,20,0,0,\r\nM,2,100,200,\r\nF,6,4,2,9,9,0,0,\r\nS,-1,A,\r\n"
       "M,2,100,200,\r\nF,6,3,2,9,9,0,0,\r\nK,-1,\x88\x9f,\r\n"},
      {{"--color-mode=", "--font="},  // empty answers keep the defaults
       "L 0 0 1 1 0 2\r\n",
       "A,4,0,30,1,0,\r\nL,4,0,0,1,1,\r\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    BatchRun run;
    run.files.files["P.V5"] = c.plot;
    std::vector<std::string> arguments = c.options;
    arguments.push_back("P.V5");
    EXPECT_EQ(run.Run(arguments), ExitStatus::kSuccess) << c.options[0] << "\n"
                                                        << run.messages.text;
    EXPECT_EQ(run.files.files["P.GRA"], Gra(c.body)) << c.options[0];
  }
}

TEST(BatchModeTest, RefusalsWriteNothing) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;  // part of the message
  };
  // clang-format off
  const Case cases[] = {
      {{"--color-mode=2", "A.V5"}, "--color-mode=2 is refused"},
      {{"--width-mode= 0", "A.V5"}, "--width-mode= 0 is refused"},
      {{"--width-mode=0", "--line-width=0.5", "A.V5"}, "--line-width=0.5 is refused"},
      {{"--width-mode=0", "--line-width=1000.5", "A.V5"}, "--line-width=1000.5 is refused"},
      {{"--width-mode=0", "--line-width=wide", "A.V5"}, "--line-width=wide is refused"},
      {{"--font=2", "A.V5"}, "--font=2 is refused"},
      {{"--kanji-face=1", "A.V5"}, "--kanji-face=1 is refused"},
      {{"--style=4", "A.V5"}, "--style=4 is refused"},
      {{"--top-margin=3000.06", "A.V5"}, "--top-margin=3000.06 is refused"},
      {{"--left-margin=1e300", "A.V5"}, "--left-margin=1e300 is refused"},
      {{"MISSING"}, "plot file 'MISSING.V5' cannot be opened"},
      {{"A.V5", "MISSING.V5"}, "plot file 'MISSING.V5' cannot be opened"},
      {{"OLD.V5"}, "GRA file 'OLD.GRA' exists; give --force"},
      {{"-o", "A.V5", "A.V5"}, "would replace its own plot file"},
      {{"-o", "X", "A.V5", "B.V5"}, "single plot file"},
      {{}, "needs at least one plot file"},
      {{"A.V5", "A.V3"}, "'A.V5' and 'A.V3' would both be written to 'A.GRA'"},
      {{"A.V5", "A.V5"}, "would both be written"},
      {{"A.V5", "-o", "BUSY.V5"}, "GRA file 'BUSY.V5' exists"},
      {{"--force", "A.V5", "-o", "DIR"}, "GRA file 'DIR.GRA' cannot be written"},
  };
  // clang-format on
  for (const Case& c : cases) {
    BatchRun run;
    run.files.files["A.V5"] = "L 0 0 1 1 0 1\r\n";
    run.files.files["A.V3"] = "L 0 0 1 1 0 1\r\n";
    run.files.files["B.V5"] = "L 0 0 1 1 0 1\r\n";
    run.files.files["OLD.V5"] = "L 0 0 1 1 0 1\r\n";
    run.files.files["OLD.GRA"] = "keep me";
    run.files.files["BUSY.V5"] = "keep me too";
    run.files.failing_opens["DIR.GRA"] = kPathAccessError;
    const std::map<std::string, std::string, std::less<>> before = run.files.files;
    EXPECT_EQ(run.Run(c.arguments), ExitStatus::kRefused) << c.message;
    EXPECT_NE(run.messages.text.find(c.message), std::string::npos)
        << c.message << " in: " << run.messages.text;
    EXPECT_EQ(run.files.files, before) << c.message;
    EXPECT_EQ(run.files.open_files, 0);
  }
}

// No spelling of a file the run reads or writes is a GRA file of it, not
// even with --force; pipes and devices are no plot files; a GRA file that
// cannot be written is found before any is written.
TEST(BatchModeTest, FilesAreComparedByWhatTheyReach) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // clang-format off
  const Case cases[] = {
      {{"--force", "-o", "a.V5", "A.V5"}, "the GRA file 'a.V5' of 'A.V5' would replace the plot file 'A.V5'"},
      {{"--force", "-o", "LINK.V5", "A.V5"}, "would replace the plot file 'A.V5'"},
      {{"--force", "A.V5", "B.V5"}, "plot files 'A.V5' and 'B.V5' would both be written to 'A.GRA'"},
      {{"--force", "B.V5", "C.V5"}, "the GRA file 'C.GRA' of 'C.V5' would replace the plot file 'B.V5'"},
      {{"--force", "-o", "morva.ini", "A.V5"}, "would replace the settings file 'INI/MORVA.INI'"},
      {{"PIPE.V5"}, "plot file 'PIPE.V5' is no regular file"},
      {{"DEVICE.V5"}, "plot file 'DEVICE.V5' is no regular file"},
      {{"A.V5", "READONLY.V5"}, "GRA file 'READONLY.GRA' cannot be written"},
      {{"--force", "A.V5", "OLDRO.V5"}, "GRA file 'OLDRO.GRA' cannot be written"},
      // BIND is MNT under another path (a bind mount): one folder.
      {{"MNT/A.V5", "BIND/A.V3"}, "plot files 'MNT/A.V5' and 'BIND/A.V3' would both be written to 'MNT/A.GRA'"},
  };
  // clang-format on
  for (const Case& c : cases) {
    BatchRun run;
    run.environment.values["MORVAPATH"] = "INI";
    for (const char* name : {"A.V5", "B.V5", "C.V5", "PIPE.V5", "DEVICE", "READONLY.V5", "OLDRO.V5",
                             "OLDRO.GRA", "INI/MORVA.INI", "MNT/A.V5", "MNT/A.V3"}) {
      run.files.files[name] = "";
    }
    run.files.aliases = {{"a.V5", "A.V5"},  {"LINK.V5", "A.V5"},     {"B.GRA", "A.GRA"},
                         {"C.GRA", "B.V5"}, {"DEVICE.V5", "DEVICE"}, {"morva.ini", "INI/MORVA.INI"},
                         {"BIND", "MNT"}};
    run.files.special_files = {"PIPE.V5", "DEVICE"};
    run.files.failing_writes = {{"READONLY.GRA", kWriteProtected}, {"OLDRO.GRA", kPathAccessError}};
    const std::map<std::string, std::string, std::less<>> before = run.files.files;
    EXPECT_EQ(run.Run(c.arguments), ExitStatus::kRefused) << c.message;
    EXPECT_NE(run.messages.text.find(c.message), std::string::npos)
        << c.message << " in: " << run.messages.text;
    EXPECT_EQ(run.files.files, before) << c.message;
  }
}

// A GRA file found absent is made new: one that appears meanwhile is kept
// and the run fails with a numbered error, not a silent replacement.
TEST(BatchModeTest, AGraFileMadeMeanwhileIsNeverReplaced) {
  class AppearingFiles final : public FileSystem {
   public:
    std::unique_ptr<ByteReader> OpenForReading(const FileName& name) override {
      return memory.OpenForReading(name);
    }
    std::unique_ptr<ByteWriter> OpenForWriting(const FileName& name, WriteMode mode) override {
      memory.files["A.GRA"] = "made meanwhile";
      return memory.OpenForWriting(name, mode);
    }
    FileIdentity Identify(const FileName& name) override { return memory.Identify(name); }
    FileName FoundName(const FileName& name) override { return memory.FoundName(name); }
    void Remove(const FileName& name) override { memory.Remove(name); }
    MemoryFileSystem memory;
  };
  AppearingFiles files;
  files.memory.files["A.V5"] = "";
  MapEnvironment environment;
  PrintedTextConsole messages;
  CommandLineResult parsed = ParseCommandLine({"--batch", "A.V5"});
  EXPECT_EQ(RunBatchMode(parsed.options, files, environment, messages), ExitStatus::kFailure);
  EXPECT_EQ(files.memory.files["A.GRA"], "made meanwhile");
  EXPECT_NE(messages.text.find("ERR=75"), std::string::npos) << messages.text;
}

TEST(BatchModeTest, ForceReplacesAnExistingFile) {
  BatchRun run;
  run.files.files["A.V5"] = "";
  run.files.files["OUT.GRA"] = "old contents";
  EXPECT_EQ(run.Run({"--force", "A.V5", "--output=OUT"}), ExitStatus::kSuccess);
  EXPECT_EQ(run.files.files["OUT.GRA"], Gra(""));
}

TEST(BatchModeTest, QuietPrintsNothingOnSuccess) {
  BatchRun run;
  run.files.files["A.V5"] = "";
  EXPECT_EQ(run.Run({"--quiet", "A.V5"}), ExitStatus::kSuccess);
  EXPECT_EQ(run.messages.text, "");
}

// A file with Linux line ends is converted as it is read (one long line),
// but not in silence, and not even with --quiet.
TEST(BatchModeTest, WarnsOfLinesEndingInLineFeedsAlone) {
  struct Case {
    std::string plot_file;
    bool warned;
  };
  // clang-format off
  const Case cases[] = {
      {"L 0 0 1 1 0 1\nL 0 0 2 2 0 1\n", true},
      {"L 0 0 1 1 0 1\nL 0 0 2 2 0 1\r\n", true},
      {"L 0 0 1 1 0 1\r\nL 0 0 2 2 0 1\n", false},
      {"L 0 0 1 1 0 1\r\n", false},
      {"L 0 0 1 1 0 1", false},
      {"", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    BatchRun run;
    run.files.files["A.V5"] = c.plot_file;
    EXPECT_EQ(run.Run({"--quiet", "A.V5"}), ExitStatus::kSuccess);
    EXPECT_EQ(
        run.messages.text.find("'A.V5' has lines ending in LF without CR") != std::string::npos,
        c.warned)
        << run.messages.text;
    EXPECT_EQ(run.files.files.count("A.GRA"), 1u);
  }
}

// A record that composes a line Ngraph stops reading at is written as it
// is, with one warning per GRA file that names the first such line; the
// run still succeeds.
TEST(BatchModeTest, WarnsOnceWhereNgraphStopsReading) {
  const std::string warning =
      "morva: warning: line 2 of 'A.V5' gives the GRA line 'C,4,0,0,,0,', at which Ngraph stops reading "
      "'A.GRA': the drawing after it is missing in Ngraph\n";
  struct Case {
    std::vector<std::string> options;
    std::string messages;
  };
  // clang-format off
  const Case cases[] = {
      {{"--quiet", "A.V5"}, warning},
      {{"A.V5"}, warning + "A.V5 -> A.GRA: 3 records\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    BatchRun run;
    run.files.files["A.V5"] = "L 0 0 1 1 0 1\r\nC 0 0  0 1\r\nC 0 0  0 1\r\n";
    EXPECT_EQ(run.Run(c.options), ExitStatus::kSuccess);
    EXPECT_EQ(run.messages.text, c.messages);
    EXPECT_EQ(run.files.files["A.GRA"],
              Gra("A,4,0,20,0,0,\r\nL,4,0,0,1,1,\r\nC,4,0,0,,0,\r\nC,4,0,0,,0,\r\n"));
  }
  BatchRun clean;
  clean.files.files["A.V5"] = "L 0 0 1 1 0 1\r\nK 0 0 0041 350 350 -30 0 8 X\r\n";
  EXPECT_EQ(clean.Run({"--quiet", "A.V5"}), ExitStatus::kSuccess);
  EXPECT_EQ(clean.messages.text, "");
}

// A refused line too long to show whole (a radius of 100 001 digits) is
// shown by its first 64 KiB and the count of the bytes left out; the GRA
// file holds it whole.
TEST(BatchModeTest, ShowsALongRefusedLineByItsFirstBytes) {
  const std::string radius = std::string(100000, '0') + "7";
  BatchRun run;
  run.files.files["A.V5"] = "C 0 0 " + radius + " 0 1\r\n";
  EXPECT_EQ(run.Run({"--quiet", "A.V5"}), ExitStatus::kSuccess);
  const std::string line = "C,4,0,0," + radius + ",0,";
  const std::string shown = line.substr(0, 64 * 1024);
  EXPECT_TRUE(run.messages.text == "morva: warning: line 1 of 'A.V5' gives the GRA line '" + shown +
                                       "' and " + std::to_string(line.size() - shown.size()) +
                                       " bytes more, at which Ngraph stops reading 'A.GRA': the "
                                       "drawing after it is missing in Ngraph\n");
  EXPECT_TRUE(run.files.files["A.GRA"] == Gra("A,4,0,20,0,0,\r\n" + line + "\r\n"));
}

// MORVA.INI: colour mode 0, width mode 0, line width 35, Helvetica, Gothic,
// Bold, top margin 10 (0.1 mm), left margin 20; pen widths 11 to 17.
constexpr const char* kSettingsFile =
    "MORVA settings\r\n0,colour\r\n0,width mode\r\n35,width\r\n1,font\r\n3,kanji\r\n1,style\r\n"
    "10,top\r\n20,left\r\npens\r\n11,1\r\n12,2\r\n13,3\r\n14,4\r\n15,5\r\n16,6\r\n17,7\r\n";

TEST(BatchModeTest, SettingsFileLiesUnderTheOptions) {
  struct Case {
    std::vector<std::string> options;
    std::string body;
  };
  // clang-format off
  const Case cases[] = {
      {{}, "A,4,0,35,0,0,\r\nL,4,200,100,200,100,\r\n"},
      {{"--width-mode=1", "--left-margin=0"}, "A,4,0,12,0,0,\r\nL,4,0,100,0,100,\r\n"},
      {{"--line-width=40", "--color-mode=1"}, "A,4,0,40,1,0,\r\nL,4,200,100,200,100,\r\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    BatchRun run;
    run.environment.values["MORVAPATH"] = "C:\\CFG";
    run.files.files["C:/CFG/MORVA.INI"] = kSettingsFile;
    run.files.files["A.V5"] = "L 0 0 0 0 0 2\r\n";
    std::vector<std::string> arguments = c.options;
    arguments.push_back("A.V5");
    EXPECT_EQ(run.Run(arguments), ExitStatus::kSuccess) << run.messages.text;
    EXPECT_EQ(run.files.files["A.GRA"], Gra(c.body));
  }
}

TEST(BatchModeTest, RefusedSettingsFileValueNeedsItsOption) {
  BatchRun run;
  run.environment.values["MORVAPATH"] = "CFG";
  run.files.files["CFG/MORVA.INI"] = "heading\r\n7,colour\r\n";
  run.files.files["A.V5"] = "";
  EXPECT_EQ(run.Run({"A.V5"}), ExitStatus::kRefused);
  EXPECT_NE(run.messages.text.find("settings file's value '7' for --color-mode is refused"),
            std::string::npos)
      << run.messages.text;
  EXPECT_EQ(run.files.files.count("A.GRA"), 0u);

  EXPECT_EQ(run.Run({"--color-mode=1", "A.V5"}), ExitStatus::kSuccess);
}

TEST(BatchModeTest, EachPlotFileStartsWithFreshState) {
  // The second file's short text record does not reach token 5; carried over
  // from the first file, that token would give a size of -100 points.
  BatchRun run;
  run.files.files["A.V5"] = "K 0 0 0041 350 -3529 0 0 1\r\n";
  run.files.files["B.V5"] = "K 100 200 0041 1\r\n";
  EXPECT_EQ(run.Run({"A.V5", "B.V5"}), ExitStatus::kSuccess) << run.messages.text;
  EXPECT_NE(run.files.files["A.GRA"].find("F,6,0,0,-100,-100,0,0,\r\n"), std::string::npos);
  EXPECT_NE(run.files.files["B.GRA"].find("F,6,0,0,0,0,"), std::string::npos)
      << run.files.files["B.GRA"];
  EXPECT_EQ(run.messages.text, "A.V5 -> A.GRA: 1 records\nB.V5 -> B.GRA: 1 records\n");
}

TEST(BatchModeTest, AnErrorStopsTheRunAndKeepsThePartialFile) {
  BatchRun run;
  run.files.files["A.V5"] = "L 0 0 1 1 0 1\r\nL 0 0 1 1 0 11\r\nL 0 0 1 1 0 1\r\n";
  run.files.files["B.V5"] = "L 0 0 1 1 0 1\r\n";
  EXPECT_EQ(run.Run({"A.V5", "B.V5"}), ExitStatus::kFailure);
  EXPECT_EQ(run.files.files["A.GRA"], GraHeader() + "A,4,0,20,0,0,\r\nL,4,0,0,1,1,\r\n");
  EXPECT_EQ(run.files.files.count("B.GRA"), 0u);
  EXPECT_NE(run.messages.text.find("A.V5"), std::string::npos) << run.messages.text;
  EXPECT_NE(run.messages.text.find("A.V5 line 2"), std::string::npos);
  EXPECT_NE(run.messages.text.find("not converted: B.V5"), std::string::npos);
  EXPECT_EQ(run.files.open_files, 0);
}

// A run stopped by a numbered error keeps its partial GRA file, and says
// where Ngraph will stop reading it as a whole run does: only for a line
// written before the error, with or without a picture, and when only the
// picture fails.
TEST(BatchModeTest, AnErrorStillWarnsWhereNgraphStopsReading) {
  const std::string warning =
      "morva: warning: line 2 of 'A.V5' gives the GRA line 'C,4,0,0,,0,', at which Ngraph stops "
      "reading 'A.GRA': the drawing after it is missing in Ngraph\n";
  std::string too_many_tokens = "L";
  for (int i = 0; i < 2001; ++i) too_many_tokens += " 0";
  struct Case {
    const char* name;
    std::string plot;
    std::vector<std::string> options;
    bool picture_fails;
    bool warned;
  };
  // clang-format off
  const Case cases[] = {
      {"error 9 after the line", "L 0 0 1 1 0 1\r\nC 0 0  0 1\r\n" + too_many_tokens + "\r\n", {}, false, true},
      {"with a picture", "L 0 0 1 1 0 1\r\nC 0 0  0 1\r\n" + too_many_tokens + "\r\n", {"--preview=A.png"},
       false, true},
      {"a pen out of range after the line", "L 0 0 1 1 0 1\r\nC 0 0  0 1\r\nL 0 0 1 1 0 11\r\n", {}, false,
       true},
      {"the picture cannot be written", "L 0 0 1 1 0 1\r\nC 0 0  0 1\r\n", {"--preview=A.png"}, true, true},
      {"the error before the line", "L 0 0 1 1 0 11\r\nC 0 0  0 1\r\n", {}, false, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchRun run;
    run.files.files["A.V5"] = c.plot;
    // Room for the whole GRA file, not for the picture after it.
    if (c.picture_fails)
      run.files.disk_space = Gra("A,4,0,20,0,0,\r\nL,4,0,0,1,1,\r\nC,4,0,0,,0,\r\n").size();
    std::vector<std::string> arguments = c.options;
    arguments.push_back("A.V5");
    EXPECT_EQ(run.Run(arguments), ExitStatus::kFailure);
    EXPECT_EQ(run.messages.text.find(warning) != std::string::npos, c.warned) << run.messages.text;
    EXPECT_EQ(run.files.files.count("A.GRA"), 1u);
    EXPECT_EQ(run.files.open_files, 0);
  }
}

}  // namespace
}  // namespace morva
