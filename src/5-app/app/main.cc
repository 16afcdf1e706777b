// morva: converts CANDY5/CANDY4 plot files into Ngraph GRA files.
// main only parses the command line, picks the mode, and turns the outcome
// into the exit status; everything else lives in the layers below.
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "batch_mode.h"
#include "command_line.h"
#include "platform/graphics_choice.h"
#include "platform/interrupt_notice.h"
#include "platform/line_console.h"
#include "platform/make_console.h"
#include "platform/name_spellings.h"
#include "platform/posix_environment.h"
#include "platform/posix_file_system.h"
#include "platform/terminal_console.h"
#include "run_program.h"
#include "state/program_state.h"
#include "text/encoding.h"
#include "text/error.h"
#include "text/visible_text.h"
#include "untrapped_error.h"

namespace {

// The dialogue's plot file and preview picture from the command line; false
// after the message on standard error when they cannot be used.
bool TakeDialogueNames(const morva::CommandLineOptions& options, morva::FileSystem& files,
                       morva::NameSpellings& spellings, morva::ProgramOptions& program_options) {
  if (options.operands.size() > 1) {
    // The dialogue asks about one plot file; the others would go unconverted.
    std::fprintf(stderr,
                 "morva: the dialogue converts one plot file, but %zu were given; "
                 "give --batch to convert them all\n",
                 options.operands.size());
    return false;
  }
  if (!options.operands.empty()) {
    std::optional<std::string> name = spellings.Convert(options.operands.front());
    if (!name) {
      std::fprintf(stderr, "morva: the plot file name '%s' has no Shift-JIS form\n",
                   morva::VisibleUtf8(options.operands.front()).c_str());
      return false;
    }
    program_options.plot_file = *name;
  }
  if (!options.preview_path.empty()) {
    std::optional<std::string> path = spellings.Convert(options.preview_path);
    if (!path) {
      std::fprintf(stderr, "morva: the preview name '%s' has no Shift-JIS form\n",
                   morva::VisibleUtf8(options.preview_path).c_str());
      return false;
    }
    // The dialogue asks before it replaces a GRA file, but has no question
    // for the picture: an existing file is never replaced.
    if (files.Identify(*path).kind != morva::FileKind::kMissing) {
      std::fprintf(stderr,
                   "morva: the preview picture '%s' exists; remove it or name another file\n",
                   morva::VisibleUtf8(options.preview_path).c_str());
      return false;
    }
    program_options.preview_path = *path;
  }
  program_options.preview_scale = options.preview_scale;
  return true;
}

// The interactive program on the terminal, or on plain lines when standard
// input or output is not a terminal. An untrapped error is reported on the
// console's screen while it still exists; a pipe's caller also gets it on
// standard error.
int RunInteractive(const morva::CommandLineOptions& options, morva::FileSystem& files,
                   morva::Environment& environment, morva::Console& messages,
                   morva::NameSpellings& spellings) {
  morva::ProgramOptions program_options;
  if (!TakeDialogueNames(options, files, spellings, program_options)) return 2;
  // Checked before the terminal is taken over, so the message stays readable.
  const std::string graphics_value = environment.Get("MORVA_GRAPHICS");
  const std::optional<morva::GraphicsChoice> graphics = morva::ParseGraphicsChoice(graphics_value);
  if (!graphics) {
    std::fprintf(stderr, "morva: MORVA_GRAPHICS='%s' is not one of %s\n",
                 morva::SjisToUtf8(graphics_value).c_str(), morva::kGraphicsChoiceValues);
    return 2;
  }

  std::unique_ptr<morva::Console> console = morva::MakeConsole(*graphics, &spellings);
  std::unique_ptr<morva::CommandRunner> commands = morva::MakeCommandRunner(*console, &spellings);
  morva::Platform platform{*console, files, environment, *commands};
  morva::ProgramState state;
  try {
    return morva::RunProgram(state, platform, program_options);
  } catch (const morva::MorvaError& error) {
    morva::ReportUntrappedError(*console, error);
    if (dynamic_cast<morva::TerminalConsole*>(console.get()) == nullptr) {
      morva::ReportUntrappedError(messages, error);
    }
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const morva::CommandLineResult parsed = morva::ParseCommandLine(arguments);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "morva: %s\nTry 'morva --help'.\n",
                 morva::VisibleUtf8(parsed.error).c_str());
    return 2;
  }
  const morva::CommandLineOptions& options = parsed.options;
  if (options.help) {
    std::fputs(morva::HelpText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts("morva " MORVA_VERSION);
    return 0;
  }

  // Errors that no stage traps end here: reported once, exit status 1.
  morva::LineConsole messages(nullptr, std::cerr, morva::LineForm::kAsPrinted);
  try {
    // The names as the user typed them, for every edge that converts one.
    morva::NameSpellings spellings;
    morva::PosixFileSystem files(&spellings);
    morva::PosixEnvironment environment(&spellings);
    if (options.batch) {
      morva::InterruptNotice interrupts;
      return morva::RunBatchMode(options, files, environment, messages, &spellings, &interrupts);
    }
    return RunInteractive(options, files, environment, messages, spellings);
  } catch (const morva::MorvaError& error) {
    morva::ReportUntrappedError(messages, error);
    return 1;
  } catch (const std::bad_alloc&) {
    morva::ReportUntrappedError(messages, morva::MorvaError(morva::kOutOfMemory, "main"));
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "morva: %s\n", morva::VisibleUtf8(error.what()).c_str());
    return 1;
  }
}
