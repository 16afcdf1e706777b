// morva: converts CANDY5/CANDY4 plot files into Ngraph GRA files.
// main only parses the command line, picks the mode, and turns the outcome
// into the exit status; everything else lives in morva_core.
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "app/batch_mode.h"
#include "app/command_line.h"
#include "platform/posix_environment.h"
#include "platform/posix_file_system.h"
#include "platform/stream_console.h"
#include "text/error.h"
#include "text/untrapped_error.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const morva::CommandLineResult parsed = morva::ParseCommandLine(arguments);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "morva: %s\nTry 'morva --help'.\n", parsed.error.c_str());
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
  morva::StreamConsole messages(stderr);
  try {
    morva::PosixFileSystem files;
    morva::PosixEnvironment environment;
    if (options.batch) {
      return morva::RunBatchMode(options, files, environment, messages);
    }
    // Interactive mode: the call of RunProgram (the program flow) goes here.
    std::fputs("morva: interactive mode is not available yet\n", stderr);
    return 2;
  } catch (const morva::MorvaError& error) {
    morva::ReportUntrappedError(messages, error);
    return 1;
  } catch (const std::bad_alloc&) {
    morva::ReportUntrappedError(messages, morva::MorvaError(morva::kOutOfMemory, "main"));
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "morva: %s\n", error.what());
    return 1;
  }
}
