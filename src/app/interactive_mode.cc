// The interactive mode's setup: the plot file and the preview picture from
// the command line, the settings file and MORVA_GRAPHICS are checked, then
// the console is made and the program runs on it.
#include "app/interactive_mode.h"

#include <optional>
#include <string>

#include "app/batch_messages.h"
#include "app/run_program.h"
#include "app/settings_file.h"
#include "app/untrapped_error.h"
#include "state/program_state.h"
#include "text/error.h"
#include "text/visible_text.h"

namespace morva {
namespace {

// The dialogue's plot file and preview picture from the command line; the
// message when they cannot be used, else empty text.
std::string TakeDialogueNames(const CommandLineOptions& options, FileSystem& files,
                              ProgramOptions& program_options) {
  if (options.operands.size() > 1) {
    // The dialogue asks about one plot file; the others would go unconverted.
    return "the dialogue converts one plot file, but " + std::to_string(options.operands.size()) +
           " were given; give --batch to convert them all";
  }
  if (!options.operands.empty()) {
    std::optional<FileName> name = FileName::FromTyped(options.operands.front());
    if (!name) {
      return "the plot file name '" + VisibleUtf8(options.operands.front()) + "' " +
             NameFlaw(options.operands.front());
    }
    program_options.plot_file = *name;
  }
  if (!options.preview_path.empty()) {
    const std::string shown = VisibleUtf8(options.preview_path);
    std::optional<FileName> path = FileName::FromTyped(options.preview_path);
    if (!path) return "the preview name '" + shown + "' " + NameFlaw(options.preview_path);
    // The dialogue asks before it replaces a GRA file, but has no question
    // for the picture: an existing file is never replaced. One that could
    // not be made is found now, not after every prompt and the conversion.
    const FileIdentity picture = files.Identify(*path);
    if (picture.kind != FileKind::kMissing) {
      return "the preview picture '" + shown + "' exists; remove it or name another file";
    }
    if (picture.write_error != 0) {
      return "the preview picture '" + shown +
             "' cannot be written: " + VisibleText(ErrorMessage(picture.write_error));
    }
    program_options.preview_path = *path;
  }
  program_options.preview_scale = options.preview_scale;
  program_options.ngraph_escapes = options.ngraph_escapes;
  return "";
}

// What keeps the settings file from being read, or empty text.
std::string SettingsFileProblem(FileSystem& files, Environment& environment) {
  if (!SettingsFileName(environment)) return UnusableSettingsPathMessage(environment);
  return CheckSettingsFile(files, environment);
}

}  // namespace

ExitStatus RunInteractiveMode(const CommandLineOptions& options, FileSystem& files,
                              Environment& environment, MessageSink& messages,
                              const InteractiveSurroundings& surroundings) {
  ProgramOptions program_options;
  std::string problem = TakeDialogueNames(options, files, program_options);
  // Checked before the terminal is taken over, so the message stays readable.
  if (problem.empty()) problem = SettingsFileProblem(files, environment);
  const std::string graphics_value = environment.Get("MORVA_GRAPHICS");
  const std::optional<GraphicsChoice> graphics = ParseGraphicsChoice(graphics_value);
  if (problem.empty() && !graphics) {
    problem = "MORVA_GRAPHICS='" + VisibleText(graphics_value) + "' is not one of " +
              kGraphicsChoiceValues;
  }
  if (!problem.empty()) {
    Say(messages, problem);
    return ExitStatus::kRefused;
  }

  MadeConsole made = surroundings.make_console(*graphics);
  Platform platform{*made.console, files, environment, *made.commands, surroundings.interrupts};
  ProgramState state;
  try {
    return RunProgram(state, platform, program_options);
  } catch (const MorvaError& error) {
    // What was written is kept: an interrupt now has nothing to say of it.
    if (surroundings.interrupts != nullptr) surroundings.interrupts->WhileWriting("", FileName());
    ReportUntrappedError(*made.console, error);
    if (!made.on_terminal) ReportUntrappedError(messages, error);
    return ExitStatus::kFailure;
  }
}

}  // namespace morva
