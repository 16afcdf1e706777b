/*
 * Drives the interactive mode from its arguments to its exit status with scripted answers and an
 * in-memory file system. InteractiveRun parses the arguments and passes the mode a factory that
 * builds a line console over two string streams. The factory notes the graphics choice it was
 * called with, which lets a test tell a refusal made before the console from a run that reached
 * the dialogue. Commands are put in a list instead of being run. Files, environment and
 * `on_terminal` have to be set before Run is called.
 */
#include "app/interactive_mode.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/memory_file_system.h"
#include "support/map_environment.h"
#include "support/printed_text_console.h"
#include "terminal/line_console.h"
#include "text/encoding.h"
#include "text/error.h"

namespace morva {
namespace {

// Notes each command line and runs nothing. The list belongs to InteractiveRun, not to this
// object, so it can still be read after the console and its runner are destroyed.
class ListedCommands final : public CommandRunner {
 public:
  explicit ListedCommands(std::vector<std::string>& commands) : commands_(commands) {}
  void RunCommand(std::string_view host_command_line) override {
    // Copies the text, because a view may not stay valid after the call.
    commands_.emplace_back(host_command_line);
  }

 private:
  std::vector<std::string>& commands_;
};

// One interactive run on a line console: its answers are the lines of
// `answers`, its transcript lands in `screen`.
struct InteractiveRun {
  MemoryFileSystem files;
  MapEnvironment environment;
  PrintedTextConsole messages;
  bool on_terminal = false;
  std::istringstream input;
  std::ostringstream screen;
  // Stays empty until the factory is called, so an empty value means that no console was made.
  std::optional<GraphicsChoice> made_with;
  std::vector<std::string> commands;

  ExitStatus Run(const std::vector<std::string>& arguments, const std::string& answers = "") {
    CommandLineResult parsed = ParseCommandLine(arguments);
    EXPECT_EQ(parsed.error, "");
    // These lines are all the input there is; a prompt after the last one meets the end of the
    // stream.
    input.str(answers);
    InteractiveSurroundings surroundings;
    // Captures the run itself, which outlives the call below, so what the factory notes is there
    // for the test afterwards.
    surroundings.make_console = [this](const GraphicsChoice& graphics) {
      made_with = graphics;
      MadeConsole made;
      made.console = std::make_unique<LineConsole>(&input, screen, LineForm::kTranscript);
      made.commands = std::make_unique<ListedCommands>(commands);
      made.on_terminal = on_terminal;
      return made;
    };
    return RunInteractiveMode(parsed.options, files, environment, messages, surroundings);
  }
};

// Prompt 2 and the defaults of prompts 3 to 10, no margin re-run, then the
// two keys GRA2 waits for.
const std::string kDefaultAnswers = std::string(8, '\n') + "n\n \n \n";

// Each case has one thing wrong and must end with a single message, no console and no file
// touched.
TEST(InteractiveModeTest, WhatCannotBeUsedIsRefusedBeforeTheConsoleIsMade) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    const char* morvapath;  // nullptr: unset
    const char* graphics;
    std::string message;  // a part of it
  };
  // U+2603 in UTF-8, a character that Shift-JIS does not have.
  const std::string snowman = "\xE2\x98\x83";
  const Case cases[] = {
      {"two plot files",
       {"A.V5", "B.V5"},
       nullptr,
       nullptr,
       "morva: the dialogue converts one plot file, but 2 were given; give --batch to convert "
       "them all\n"},
      {"a plot file name without Shift-JIS",
       {snowman + ".V5"},
       nullptr,
       nullptr,
       "morva: the plot file name '" + snowman + ".V5' has a character without a Shift-JIS form\n"},
      {"a preview name without Shift-JIS",
       {"--preview=" + snowman + ".png", "A.V5"},
       nullptr,
       nullptr,
       "morva: the preview name '" + snowman + ".png' has a character without a Shift-JIS form\n"},
      {"an existing preview picture",
       {"--preview=OLD.png", "A.V5"},
       nullptr,
       nullptr,
       "morva: the preview picture 'OLD.png' exists; remove it or name another file\n"},
      {"a preview picture that cannot be made",
       {"--preview=LOCKED.png", "A.V5"},
       nullptr,
       nullptr,
       "morva: the preview picture 'LOCKED.png' cannot be written: "},
      {"an unusable MORVAPATH", {"A.V5"}, "cfg\xFF", nullptr, "MORVAPATH='"},
      {"a settings file that is a pipe", {"A.V5"}, "PIPE", nullptr, "is no regular file"},
      {"an unknown MORVA_GRAPHICS",
       {"A.V5"},
       nullptr,
       "vga\x1B",
       "morva: MORVA_GRAPHICS='vga?' is not one of auto, sixel, kitty, text, braille, sextant, "
       "halfblocks\n"},
  };
  for (const Case& c : cases) {
    InteractiveRun run;
    // Every case gets the same files, so only its arguments and variables decide which refusal
    // comes.
    run.files.files["A.V5"] = "L 1 1 1 1 0 1\r\n";
    run.files.files["OLD.png"] = "picture";
    run.files.files["PIPE/MORVA.INI"] = "";
    run.files.special_files = {"PIPE/MORVA.INI"};
    run.files.failing_opens["LOCKED.png"] = kPathAccessError;
    if (c.morvapath != nullptr) run.environment.values["MORVAPATH"] = c.morvapath;
    if (c.graphics != nullptr) run.environment.values["MORVA_GRAPHICS"] = c.graphics;
    // The answers would carry a run through the whole dialogue, so a refusal that fails to come
    // shows up as a wrong status and not as a run short of input.
    EXPECT_EQ(run.Run(c.arguments, kDefaultAnswers), ExitStatus::kRefused) << c.what;
    EXPECT_NE(run.messages.text.find(c.message), std::string::npos)
        << c.what << ": " << run.messages.text;
    EXPECT_EQ(run.messages.lines.size(), 1u) << c.what;
    EXPECT_FALSE(run.made_with.has_value()) << c.what;
    EXPECT_EQ(run.files.files.count("A.GRA"), 0u) << c.what;
    EXPECT_EQ(run.files.files["OLD.png"], "picture") << c.what;
  }
}

TEST(InteractiveModeTest, ConvertsThePlotFileOfTheCommandLineOnTheConsoleItMade) {
  InteractiveRun run;
  run.files.files["A.V5"] = "L 1000 2000 3000 4000 0 1\r\n";
  run.environment.values["MORVA_GRAPHICS"] = "sixel";
  EXPECT_EQ(run.Run({"--preview=P.png", "A.V5"}, kDefaultAnswers), ExitStatus::kSuccess)
      << run.screen.str();
  ASSERT_TRUE(run.made_with.has_value());
  // Naming a protocol in MORVA_GRAPHICS turns detection off and fixes the picture form.
  EXPECT_FALSE(run.made_with->detect);
  EXPECT_EQ(run.made_with->display.picture, PictureProtocol::kSixel);
  // With the default margins the coordinates of the plot line reach the GRA file unchanged.
  EXPECT_NE(run.files.files["A.GRA"].find("L,4,1000,2000,3000,4000,"), std::string::npos);
  EXPECT_EQ(run.files.files.count("P.png"), 1u);
  EXPECT_EQ(run.commands, (std::vector<std::string>{"GRA2 'A.GRA' -f -C", "GRA2 'A.GRA' -C"}));
  EXPECT_EQ(run.messages.text, "");
  EXPECT_EQ(run.files.open_files, 0);
}

// An untrapped error is told on the console; a console that is no terminal
// may go where no one looks, so standard error gets it too.
TEST(InteractiveModeTest, AnUntrappedErrorIsToldOnTheConsoleAndOffTheTerminalAlso) {
  // Error texts are held in Shift-JIS, while the transcript and the messages are compared as
  // UTF-8.
  const std::string message = SjisToUtf8(ErrorMessage(kReadPastEnd));
  for (const bool on_terminal : {false, true}) {
    InteractiveRun run;
    run.on_terminal = on_terminal;
    run.files.files["A.V5"] = "L 1 1 1 1 0 1\r\n";
    // The one empty line answers prompt 2, since the plot file is already named. The next prompt
    // finds no input, which raises the read-past-end error before a GRA file is made.
    EXPECT_EQ(run.Run({"A.V5"}, "\n"), ExitStatus::kFailure) << on_terminal;
    EXPECT_NE(run.screen.str().find(message), std::string::npos) << run.screen.str();
    // Both sides are truth values: the message must be among the messages exactly when the console
    // is no terminal.
    EXPECT_EQ(run.messages.text.find(message) != std::string::npos, !on_terminal)
        << run.messages.text;
    EXPECT_EQ(run.files.files.count("A.GRA"), 0u);
  }
}

}  // namespace
}  // namespace morva
