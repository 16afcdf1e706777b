// morva: converts CANDY5/CANDY4 plot files into Ngraph GRA files.
// main only parses the command line, picks the mode, and turns the outcome
// into the exit status; everything else lives in the layers below.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/batch_mode.h"
#include "app/batch_render.h"
#include "app/command_line.h"
#include "app/exit_status.h"
#include "app/interactive_mode.h"
#include "app/make_console.h"
#include "app/untrapped_error.h"
#include "platform/leak_check_hooks.h"
#include "platform/message_sink.h"
#include "posix/interrupt_notice.h"
#include "posix/posix_environment.h"
#include "posix/posix_file_system.h"
#include "posix/render_module.h"
#include "posix/standard_descriptors.h"
#include "posix/standard_input_reader.h"
#include "posix/standard_stream_files.h"
#include "terminal/status_line.h"
#include "text/error.h"
#include "text/visible_text.h"

namespace {

// What went to standard output must have reached it: a full disk or a
// closed descriptor loses the help, the version or the dialogue's lines, so
// a run that did all else ends with status 1 and says why.
morva::ExitStatus CheckStandardOutput(morva::ExitStatus status) {
  const bool flushed = std::fflush(stdout) == 0;
  const int cause = errno;
  std::cout.flush();
  if (flushed && !std::ferror(stdout) && !std::cout.fail()) return status;
  std::fprintf(stderr, "morva: cannot write to standard output%s%s\n", flushed ? "" : ": ",
               flushed ? "" : std::strerror(cause));
  return status == morva::ExitStatus::kSuccess ? morva::ExitStatus::kFailure : status;
}

morva::ExitStatus Run(int argc, char** argv) {
  // Before anything is opened, so no file becomes standard error.
  const morva::ClosedStandardDescriptors closed = morva::OpenClosedStandardDescriptors();
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const morva::CommandLineResult parsed = morva::ParseCommandLine(arguments);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "morva: %s\nTry 'morva --help'.\n",
                 morva::VisibleUtf8(parsed.error).c_str());
    return morva::ExitStatus::kRefused;
  }
  const morva::CommandLineOptions& options = parsed.options;
  if ((options.help || options.version) && closed.output) {
    // What was asked for would go nowhere.
    std::fputs("morva: standard output is closed\n", stderr);
    return morva::ExitStatus::kFailure;
  }
  if (options.help) {
    // Longer than stdout's buffer: a write that fails is told with its
    // cause here, as the final flush no longer knows it.
    if (std::fputs(morva::HelpText().c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "morva: cannot write to standard output: %s\n", std::strerror(errno));
      std::clearerr(stdout);
      return morva::ExitStatus::kFailure;
    }
    return morva::ExitStatus::kSuccess;
  }
  if (options.version) {
    std::puts("morva " MORVA_VERSION);
    return morva::ExitStatus::kSuccess;
  }

  // Errors that no stage traps end here: reported once, exit status 1.
  morva::StreamMessages messages(std::cerr);
  try {
    morva::PosixFileSystem files;
    morva::PosixEnvironment environment;
    // An interrupt removes the output being written and says so.
    morva::InterruptNotice interrupts;
    // Loaded only when a page is to be drawn.
    morva::RenderModule renderers;
    if (options.from_gra) {
      return morva::RenderFromGra(options, files, messages, &interrupts, &renderers);
    }
    if (options.batch) {
      morva::StandardInputReader standard_input;
      // The progress line only where someone watches it.
      std::optional<morva::TerminalStatusLine> status_line;
      if (isatty(STDERR_FILENO) == 1) status_line.emplace(std::cerr);
      morva::BatchSurroundings surroundings{&interrupts, &standard_input,
                                            status_line ? &*status_line : nullptr,
                                            &morva::TheSteadyClock(), &renderers};
      // "-" is standard input as a plot file, standard output as a GRA file.
      morva::StandardStreamFiles batch_files(files);
      return morva::RunBatchMode(options, batch_files, environment, messages, surroundings);
    }
    const morva::InteractiveSurroundings surroundings{morva::MakeConsole, &interrupts};
    return morva::RunInteractiveMode(options, files, environment, messages, surroundings);
  } catch (const morva::MorvaError& error) {
    morva::ReportUntrappedError(messages, error);
    return morva::ExitStatus::kFailure;
  } catch (const std::bad_alloc&) {
    morva::ReportUntrappedError(messages, morva::MorvaError(morva::kOutOfMemory, "main"));
    return morva::ExitStatus::kFailure;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "morva: %s\n", morva::VisibleUtf8(error.what()).c_str());
    return morva::ExitStatus::kFailure;
  }
}

}  // namespace

int main(int argc, char** argv) { return morva::ExitCode(CheckStandardOutput(Run(argc, argv))); }
