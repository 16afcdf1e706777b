// MORVA.INI over the in-memory file system: where it is looked for, the item
// rule, files that end early or are cut into items differently, and that no
// file stays open.
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "fakes/memory_file_system.h"
#include "platform/text_item_reader.h"
#include "support/map_environment.h"
#include "text/error.h"

namespace morva {
namespace {

using Settings = std::array<const char*, 8>;  // entries 3 to 10
using Pens = std::array<const char*, 7>;      // pens 1 to 7

// The first value belongs to entry 3, so the third, "20", is the line width of entry 5.
constexpr Settings kDefaultSettings = {"1", "1", "20", "0", "2", "0", "0", "0"};
constexpr Pens kDefaultPens = {"20", "30", "40", "60", "80", "100", "120"};

// clang-format off
const std::vector<std::string> kFullFile = {
    "MORVA settings",  "0,colour mode", "0,width mode", "35,line width", "1,font",
    "3,kanji face",    "2,style",       "-100,top",     "250,left",      "pen widths, 0.01mm",
    "11,black",        "12,blue",       "13,red",       "14,purple",     "15,green",
    "16,light blue",   "17,yellow",
};
// clang-format on
constexpr Settings kFullSettings = {"0", "0", "35", "1", "3", "2", "-100", "250"};
// Each width differs from the others and from its default, so a value stored one pen too far or
// left unread shows at once.
constexpr Pens kFullPens = {"11", "12", "13", "14", "15", "16", "17"};

// kFullFile with some lines replaced, ended by `line_end`, cut after `lines`.
std::string FileText(std::map<int, std::string> replaced = {}, size_t lines = 17,
                     const std::string& line_end = "\r\n") {
  std::string text;
  for (size_t i = 0; i < lines && i < kFullFile.size(); ++i) {
    // `replaced` is keyed by line numbers from 1, as an editor counts them: key 2 is the colour
    // mode and key 10 the heading of the pen widths.
    const int line = static_cast<int>(i) + 1;
    // The parentheses make the line end follow a replaced line as well as an original one.
    // `replaced` is a copy, so indexing it changes nothing for the caller.
    text += (replaced.count(line) ? replaced[line] : kFullFile[i]) + line_end;
  }
  return text;
}

// The folder variable and the place of the file are given apart, so a case can put the file where
// the program does not look.
struct Case {
  const char* what;
  std::string morvapath;
  std::string file_name;  // where the file lies in the memory file system
  std::string content;
  Settings settings;
  Pens pens;
};

TEST(SettingsFile, LaysTheFilesValuesOverTheDefaults) {
  // clang-format off
  const Case cases[] = {
      {"no file", "C:\\MORVA", "C:\\OTHER\\MORVA.INI", FileText(), kDefaultSettings, kDefaultPens},
      {"complete file", "C:\\MORVA", "C:\\MORVA\\MORVA.INI", FileText(), kFullSettings, kFullPens},
      {"unset variable: the root folder", "", "\\MORVA.INI", FileText(), kFullSettings, kFullPens},
      {"path ending in a backslash is used unchanged", "C:\\MORVA\\", "C:\\MORVA\\\\MORVA.INI", FileText(),
       kFullSettings, kFullPens},
      {"lines after the seventeenth are not read", "", "\\MORVA.INI", FileText() + "garbage,\"\r\n",
       kFullSettings, kFullPens},
      {"empty file", "", "\\MORVA.INI", "", kDefaultSettings, kDefaultPens},
      {"only the heading", "", "\\MORVA.INI", FileText({}, 1), kDefaultSettings, kDefaultPens},
      {"stops after line 4", "", "\\MORVA.INI", FileText({}, 4),
       {"0", "0", "35", "0", "2", "0", "0", "0"}, kDefaultPens},
      {"last line without its line end", "", "\\MORVA.INI", FileText().substr(0, FileText().size() - 2),
       kFullSettings, kFullPens},
      {"stops inside the pen lines", "", "\\MORVA.INI", FileText({}, 12), kFullSettings,
       {"11", "12", "40", "60", "80", "100", "120"}},
      {"blanks around a value", "", "\\MORVA.INI", FileText({{2, "   0   ,  colour"}}), kFullSettings,
       kFullPens},
      {"quoted value holding a comma", "", "\\MORVA.INI", FileText({{4, "\" 1,5 \"  , width"}}),
       {"0", "0", " 1,5 ", "1", "3", "2", "-100", "250"}, kFullPens},
      {"quoted value right before the line end", "", "\\MORVA.INI",
       FileText({{10, "pens"}, {11, "\"9\"  "}}),
       kFullSettings, {"9", "blue", "red", "purple", "green", "light blue", "yellow"}},
      {"quote that never closes takes the rest", "", "\\MORVA.INI", FileText({{17, "\"17,yellow"}}),
       kFullSettings, {"11", "12", "13", "14", "15", "16", "17,yellow\r\n"}},
      {"line feed inside an item is skipped", "", "\\MORVA.INI", FileText({{4, "3\n5,width"}}),
       kFullSettings, kFullPens},
      {"value without comment, heading with a comma", "", "\\MORVA.INI", FileText({{2, "0"}}),
       {"0", "width mode", "line width", "font", "kanji face", "style", "top", "left"}, kFullPens},
      // Without a comma in the heading of line 10 the missing item shifts on
      // into the pen widths: the heading is taken as an item.
      {"value without comment, heading without a comma", "", "\\MORVA.INI",
       FileText({{2, "0"}, {10, "pen widths"}}),
       {"0", "width mode", "line width", "font", "kanji face", "style", "top", "left"},
       {"12", "13", "14", "15", "16", "17", "120"}},
      {"extra comma shifts the other way", "", "\\MORVA.INI", FileText({{2, "0,colour,mode"}}),
       {"0", "mode", "width mode", "line width", "font", "kanji face", "style", "top"},
       {"pen widths", "11", "12", "13", "14", "15", "16"}},
      {"line ends of a carriage return alone", "", "\\MORVA.INI", FileText({}, 17, "\r"), kFullSettings,
       kFullPens},
      {"line ends of a line feed alone", "", "\\MORVA.INI", FileText({}, 17, "\n"), kDefaultSettings,
       kDefaultPens},
      {"refused values are stored unchanged", "", "\\MORVA.INI", FileText({{2, "7,colour"}, {11, "abc,black"}}),
       {"7", "0", "35", "1", "3", "2", "-100", "250"}, {"abc", "12", "13", "14", "15", "16", "17"}},
      {"a long tail after the seventeenth line is never read", "", "\\MORVA.INI",
       FileText() + std::string(kSettingsFileReadLimit * 2, ' '), kFullSettings, kFullPens},
      {"values that end right at the limit", "", "\\MORVA.INI",
       std::string(kSettingsFileReadLimit - FileText().size(), ' ') + FileText(), kFullSettings,
       kFullPens},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Puts the name of the case into every failure of this round, as the checks below do not name
    // it.
    SCOPED_TRACE(c.what);
    ProgramState state;
    LoadPromptTextsAndDefaults(state);
    MemoryFileSystem files;
    // The cases spell paths the DOS way, but the memory file system is keyed by host names, so the
    // name is converted first.
    files.files[FileName::FromSjis(c.file_name).Host()] = c.content;
    MapEnvironment environment;
    // An empty string in the table leaves the variable unset, and the root folder's file is then
    // read.
    if (!c.morvapath.empty()) environment.values["MORVAPATH"] = c.morvapath;

    // An empty result means no refusal. It is also the answer for an absent file and for one that
    // ends early, since both are ordinary.
    EXPECT_EQ(LoadSettingsFile(state, files, environment), "");

    // The expected values count from 0 but the entries from 3, so the entry is counted separately
    // and ends at 10.
    int entry = kColorMode;
    for (const char* expected : c.settings) {
      EXPECT_EQ(state.SettingsTable[entry], expected) << entry;
      ++entry;
    }
    // Pens count from 1, so the first expected width belongs in slot 1 and the seventh in slot 7.
    int pen = 1;
    for (const char* expected : c.pens) {
      EXPECT_EQ(state.PenWidthTable[pen], expected) << "pen " << pen;
      ++pen;
    }
    EXPECT_EQ(state.SettingsTable[1], "");
    // Slots 0 and 8 lie just outside the seven pens. They must stay empty, which catches a load
    // that starts one slot early or runs one too far.
    EXPECT_EQ(state.PenWidthTable[0], "");
    EXPECT_EQ(state.PenWidthTable[8], "");
    // Checked in every case because reading ends in different places: at the seventeenth line,
    // inside a value or at the end of the file.
    EXPECT_EQ(files.open_files, 0);
  }
}

// What is no settings file is refused with a message, never waited on or
// read to its end: a pipe or a device (a FIFO with a silent writer, a link
// to an idle standard input, /dev/zero), or a file whose values do not end
// within the limit (a line or a value without end, a sparse file of blanks).
TEST(SettingsFile, RefusesWhatIsNoSettingsFile) {
  // The limit counts all bytes up to the end of the values, blanks in front included. Blanks plus
  // FileText() that make up exactly kSettingsFileReadLimit are accepted in the test above, and one
  // blank more is refused here. What follows the seventeenth line does not count, as the long tail
  // above shows.
  const std::string too_long = "is no settings file: its seventeen lines do not end within 64 KiB";
  // `message` is only a part of the expected text, so the cases that run over the limit can share
  // one.
  struct Refusal {
    const char* what;
    std::string content;
    bool special;
    std::string message;
  };
  // clang-format off
  const Refusal cases[] = {
      {"a pipe or a device", "", true, "the settings file 'INI/MORVA.INI' is no regular file"},
      {"a line without end", std::string(TextItemReader::kMaxTextLength + 10, 'x'), false, too_long},
      {"a value without end", FileText({}, 3) + std::string(TextItemReader::kMaxTextLength + 10, '9'),
       false, too_long},
      {"blanks without end", std::string(kSettingsFileReadLimit + 1, ' '), false, too_long},
      {"line ends without end", FileText({}, 1) + std::string(kSettingsFileReadLimit, '\n'), false,
       too_long},
      {"one byte too many", std::string(kSettingsFileReadLimit + 1 - FileText().size(), ' ') + FileText(),
       false, too_long},
  };
  // clang-format on
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem files;
    files.files["INI/MORVA.INI"] = c.content;
    // Marks the name as something other than a regular file. Its content is empty, so the refusal
    // has to come from the kind of file and not from what is read.
    if (c.special) files.special_files = {"INI/MORVA.INI"};
    MapEnvironment environment;
    environment.values["MORVAPATH"] = "INI";
    // The defaults are not loaded, because only the message is checked here and not the tables.
    ProgramState state;
    const std::string message = LoadSettingsFile(state, files, environment);
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    // The check made without a ProgramState must give the very same text as the load, so that a
    // refusal ahead of the dialogue and one during loading cannot differ.
    EXPECT_EQ(CheckSettingsFile(files, environment), message);
    // A refusal must close the file too, even when it comes in the middle of a value.
    EXPECT_EQ(files.open_files, 0);
  }
}

// An error on opening counts like an absent file: no message, and the defaults stay. That differs
// from the refusals above, where the name leads to something that is no settings file.
TEST(SettingsFile, AFileThatCannotBeOpenedKeepsTheDefaults) {
  for (int error : {kPathAccessError, kPathNotFound, kDeviceIoError}) {
    ProgramState state;
    LoadPromptTextsAndDefaults(state);
    MemoryFileSystem files;
    // The file is there and holds colour mode "0", so the "1" expected below shows that nothing of
    // it was used.
    files.files["/MORVA.INI"] = FileText();
    files.failing_opens["/MORVA.INI"] = error;
    // Without any variables there is no user's folder to look in, which leads the search to the
    // root folder's file.
    MapEnvironment environment;
    EXPECT_EQ(LoadSettingsFile(state, files, environment), "") << error;
    EXPECT_EQ(state.SettingsTable[kColorMode], "1") << error;
    EXPECT_EQ(files.open_files, 0);
  }
}

// Without MORVAPATH the user's own file comes before the root folder's:
// $XDG_CONFIG_HOME/morva/MORVA.INI, ~/.config/morva/MORVA.INI when that is
// unset or relative, and only where the file is there.
TEST(SettingsFile, WithoutMorvaPathTheUsersFileComesFirst) {
  // Each case lays out several files at once and names the one that must win, so it tests the
  // order of the search and not just that a file can be found.
  struct Place {
    const char* what;
    // Holds the complete environment of the case; a variable not listed is unset.
    std::map<std::string, std::string, std::less<>> variables;
    std::vector<std::string> files;
    std::string read;  // the host name of the file read
  };
  // clang-format off
  const Place cases[] = {
      {"XDG_CONFIG_HOME", {{"XDG_CONFIG_HOME", "/x/conf"}, {"HOME", "/home/u"}},
       {"/x/conf/morva/MORVA.INI", "/home/u/.config/morva/MORVA.INI", "/MORVA.INI"}, "/x/conf/morva/MORVA.INI"},
      {"HOME's .config", {{"HOME", "/home/u"}},
       {"/home/u/.config/morva/MORVA.INI", "/MORVA.INI"}, "/home/u/.config/morva/MORVA.INI"},
      {"a relative XDG_CONFIG_HOME is ignored", {{"XDG_CONFIG_HOME", "conf"}, {"HOME", "/home/u"}},
       {"conf/morva/MORVA.INI", "/home/u/.config/morva/MORVA.INI"}, "/home/u/.config/morva/MORVA.INI"},
      {"no user's file: the root folder's", {{"XDG_CONFIG_HOME", "/x/conf"}, {"HOME", "/home/u"}},
       {"/home/u/.config/morva/MORVA.INI", "/MORVA.INI"}, "/MORVA.INI"},
      {"no HOME", {}, {"/.config/morva/MORVA.INI", "/MORVA.INI"}, "/MORVA.INI"},
      {"MORVAPATH comes first", {{"MORVAPATH", "/m"}, {"XDG_CONFIG_HOME", "/x/conf"}},
       {"/m/MORVA.INI", "/x/conf/morva/MORVA.INI"}, "/m/MORVA.INI"},
      {"an empty MORVAPATH is none", {{"MORVAPATH", ""}, {"HOME", "/home/u"}},
       {"/home/u/.config/morva/MORVA.INI", "/MORVA.INI"}, "/home/u/.config/morva/MORVA.INI"},
      {"a backslash in the folder: not looked in", {{"HOME", "/home/a\\b"}},
       {"/home/a/b/.config/morva/MORVA.INI", "/MORVA.INI"}, "/MORVA.INI"},
  };
  // clang-format on
  for (const Place& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem files;
    // All files have the same content, so the values cannot tell which one was read. The name kept
    // in the state does that below.
    for (const std::string& name : c.files) files.files[name] = FileText();
    MapEnvironment environment;
    // Replaces the whole map, so no variable from elsewhere can steer the search.
    environment.values = c.variables;
    ProgramState state;
    EXPECT_EQ(LoadSettingsFile(state, files, environment), "");
    // The load leaves the name of the file it chose in the state. In the backslash case this must
    // be the root folder's file, although one lies at the path that results when the backslash is
    // read as a separator.
    EXPECT_EQ(state.SettingsFile.Host(), c.read);
    EXPECT_EQ(state.SettingsTable[kColorMode], "0");  // the file's value
  }
}

}  // namespace
}  // namespace morva
