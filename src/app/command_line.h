// The command line of morva: one table of options that both the parser and
// --help read, and the plain struct the parser fills. Values stay as the
// shell gave them (UTF-8); the modes turn them into Shift-JIS themselves.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/numbered_table.h"
#include "state/program_state.h"

namespace morva {

struct CommandLineOptions {
  bool help = false;
  bool version = false;
  bool batch = false;
  bool force = false;
  bool quiet = false;
  // Batch answers to prompts 3 to 10, indexed by prompt number; unset where
  // the option was left out. An empty value is an empty answer.
  NumberedTable<std::optional<std::string>, kPromptCount + 1> answers;
  std::optional<std::string> output;  // -o / --output
  std::string preview_path;           // empty: no preview picture
  int preview_scale = 2;
  std::string render_path;              // --render; empty: no rendered page
  int render_dpi = 100;                 // --render-dpi, for a PNG page
  std::optional<std::string> from_gra;  // --from-gra: render this GRA file
  bool ngraph_escapes = false;          // --ngraph-escapes
  // -j/--jobs: plot files converted side by side; 0 when not given (as many
  // as the allowed cores).
  int jobs = 0;
  std::optional<std::string> files_from;  // --files-from: "-" standard input
  bool null_separated = false;            // --null
  // The arguments that are not options, in order: the plot files.
  std::vector<std::string> operands;
};

struct CommandLineResult {
  CommandLineOptions options;
  // Empty when the command line is usable; otherwise a one-line message
  // (UTF-8) that names the offending argument.
  std::string error;
};

// Parses the arguments after the program name. Options and operands may come
// in any order; "--" ends the options. A long option's value follows "=" or
// comes as the next argument.
CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments);

// The --help text (UTF-8), generated from the option table.
std::string HelpText();

// The command-line option that answers the given prompt (3..10), such as
// "--color-mode".
std::string AnswerOptionName(int prompt);
// Its help text: the accepted answers, such as "colour mode: 0 monochrome, 1 colour".
std::string AnswerOptionHelp(int prompt);

// The most plot files converted side by side.
constexpr int kMaxJobs = 64;

}  // namespace morva
