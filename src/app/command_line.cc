// Option parsing for morva. Every option is one row of kOptions; the parser
// looks options up there and --help prints the same rows, so the two cannot
// drift apart.
#include "app/command_line.h"

#include <string>
#include <string_view>

namespace morva {
namespace {

// Store switches on these ids without a default case, so a new id with no case there would be
// accepted and change nothing. The eight rows that answer a prompt share kAnswer and differ by
// their prompt number.
enum class OptionId {
  kHelp,
  kVersion,
  kBatch,
  kForce,
  kQuiet,
  kOutput,
  kPreview,
  kPreviewScale,
  kRender,
  kRenderDpi,
  kFromGra,
  kNgraphEscapes,
  kJobs,
  kFilesFrom,
  kNull,
  kAnswer
};

// The views point at string literals, so rows and pointers to them stay valid for the whole run.
struct OptionEntry {
  std::string_view long_name;   // without the leading "--"
  char short_name;              // 0 when there is none
  // Also decides parsing: a non-empty name makes the value compulsory, an empty one makes "=value"
  // an error.
  std::string_view value_name;  // empty for an option without a value
  OptionId id;
  // 0 in the rows that answer no prompt; read only after the id is known to be kAnswer.
  int prompt;  // the prompt a kAnswer option answers
  // Checked once all arguments are read, so --batch may follow the option it permits.
  bool batch_only;
  std::string_view help;
};

// Row order is the order of --help. The lookups return the first match, so a repeated long or
// short name would hide the later row.
constexpr OptionEntry kOptions[] = {
    {"batch", 0, "", OptionId::kBatch, 0, false, "convert the plot files without asking anything"},
    {"color-mode", 0, "V", OptionId::kAnswer, kColorMode, true,
     "colour mode: 0 monochrome, 1 colour"},
    {"width-mode", 0, "V", OptionId::kAnswer, kWidthMode, true,
     "line-width mode: 0 one width for all pens, 1 a width per pen"},
    {"line-width", 0, "V", OptionId::kAnswer, kLineWidth, true,
     "the one line width of width mode 0, 1 to 1000 (0.01 mm)"},
    {"font", 0, "V", OptionId::kAnswer, kFontNumber, true,
     "Latin font: 0 Times, 1 Helvetica, 4 Courier"},
    {"kanji-face", 0, "V", OptionId::kAnswer, kKanjiFace, true,
     "Japanese typeface: 2 Mincho, 3 Gothic"},
    {"style", 0, "V", OptionId::kAnswer, kFontStyle, true,
     "font style: 0 Roman, 1 Bold, 2 Italic, 3 BoldItalic"},
    {"top-margin", 0, "V", OptionId::kAnswer, kTopMargin, true,
     "top margin, -3000 to 3000 (0.1 mm)"},
    {"left-margin", 0, "V", OptionId::kAnswer, kLeftMargin, true,
     "left margin, -3000 to 3000 (0.1 mm)"},
    {"output", 'o', "GRAFILE", OptionId::kOutput, 0, true,
     "the GRA file of a single plot file (default: the plot file's name up to the first \".\" of "
     "its own name, plus \".GRA\", in the plot file's folder)"},
    {"force", 0, "", OptionId::kForce, 0, true, "replace GRA files that already exist"},
    {"quiet", 0, "", OptionId::kQuiet, 0, true,
     "print nothing when the conversions succeed, and no progress line"},
    {"jobs", 'j', "N", OptionId::kJobs, 0, true,
     "convert N plot files side by side, 1 to 64 (default: one per core morva may run on, at "
     "most 64); messages still come in the order of the plot files"},
    {"files-from", 0, "FILE", OptionId::kFilesFrom, 0, true,
     "also convert the plot files named in FILE (\"-\": standard input), one name a line"},
    {"null", 0, "", OptionId::kNull, 0, true,
     "the names of --files-from end in NUL bytes, as find -print0 writes them"},
    {"preview", 0, "FILE.png", OptionId::kPreview, 0, false,
     "also write the preview picture as PNG; with several plot files, the N-th (from 1) goes to "
     "FILE-N.png"},
    {"preview-scale", 0, "N", OptionId::kPreviewScale, 0, false,
     "enlarge the 400 x 400 preview picture N times, 1 to 4 (default 2)"},
    {"render", 0, "FILE", OptionId::kRender, 0, false,
     "also draw each GRA page as Ngraph draws it, with its lines, arcs, colours and characters, "
     "into FILE: SVG, PDF or PNG by its ending (.svg, .pdf, .png); with several plot files, the "
     "N-th goes to FILE-N before the ending [batch or --from-gra]"},
    {"render-dpi", 0, "N", OptionId::kRenderDpi, 0, false,
     "the resolution of a PNG page of --render, 10 to 600 dots per inch (default 100: the A4 "
     "page as 826 x 1169 dots)"},
    {"from-gra", 0, "GRAFILE", OptionId::kFromGra, 0, false,
     "draw the existing GRA file GRAFILE into the --render file, converting nothing"},
    {"ngraph-escapes", 0, "", OptionId::kNgraphEscapes, 0, false,
     "write each backslash byte of a character doubled (a single-byte backslash as four), so that "
     "Ngraph, which reads the backslash as an escape, shows the characters that hold one (the "
     "backslash, kanji such as 0x955C); without it the character lines are byte for byte the "
     "original's"},
    {"help", 0, "", OptionId::kHelp, 0, false, "show this help and end"},
    {"version", 0, "", OptionId::kVersion, 0, false, "show the version and end"},
};

// Only the full name matches: "preview-s" finds nothing, and neither does the empty name of
// "--=x".
const OptionEntry* FindLong(std::string_view name) {
  for (const OptionEntry& option : kOptions) {
    if (option.long_name == name) return &option;
  }
  return nullptr;
}

const OptionEntry* FindShort(char name) {
  for (const OptionEntry& option : kOptions) {
    // The test against 0 keeps a NUL character from matching the rows that have no short name.
    if (option.short_name != 0 && option.short_name == name) return &option;
  }
  return nullptr;
}

// The help of one option from the help column on, its words wrapped to
// lines of at most 79 columns.
std::string WrapHelp(const std::string& help, size_t column) {
  // Hides, within this function, the prompt constant of the same name that the table uses.
  constexpr size_t kLineWidth = 79;
  std::string text;
  // The caller has already padded the first line to this column, so counting starts there and only
  // continuation lines are indented here.
  size_t used = column;
  size_t start = 0;
  while (start < help.size()) {
    size_t end = help.find(' ', start);
    if (end == std::string::npos) end = help.size();
    const std::string word = help.substr(start, end - start);
    // The 1 is the joining space: with 74 columns used, a 4-letter word ends at 79 and stays, a
    // 5-letter word would reach 80 and wraps. Without the first test, a word too long for any line
    // would get an empty line before it.
    if (used > column && used + 1 + word.size() > kLineWidth) {
      text += "\n" + std::string(column, ' ');
      used = column;
    }
    if (used > column) {
      text += " ";
      ++used;
    }
    text += word;
    used += word.size();
    start = end + 1;
  }
  return text + "\n";
}

std::string DisplayName(const OptionEntry& option) { return "--" + std::string(option.long_name); }

// Stores one option; returns an error message or empty text.
std::string Store(const OptionEntry& option, const std::string& value,
                  CommandLineOptions& options) {
  // Each check comes before its assignment, so a refused value leaves the field as it was. A
  // repeated option overwrites the earlier value, so the last one wins.
  switch (option.id) {
    case OptionId::kHelp:
      options.help = true;
      break;
    case OptionId::kVersion:
      options.version = true;
      break;
    case OptionId::kBatch:
      options.batch = true;
      break;
    case OptionId::kForce:
      options.force = true;
      break;
    case OptionId::kQuiet:
      options.quiet = true;
      break;
    case OptionId::kOutput:
      options.output = value;
      break;
    case OptionId::kAnswer:
      // The text is kept unchecked, so --font=9 gets through the parser. The prompt is the index,
      // so a row's number must not exceed kPromptCount.
      options.answers[option.prompt] = value;
      break;
    case OptionId::kPreview:
      // An empty path means "no picture" in the options, so accepting it would silently drop the
      // request.
      if (value.empty()) return "--preview needs a file name";
      options.preview_path = value;
      break;
    case OptionId::kJobs: {
      int jobs = 0;
      for (char c : value) {
        // Testing the size before the next digit is added keeps the number at 649 or less, so a
        // long digit string cannot overflow. "100000" stops at the fourth character, when jobs is
        // 100.
        if (c < '0' || c > '9' || jobs > kMaxJobs) {
          jobs = 0;
          break;
        }
        jobs = jobs * 10 + (c - '0');
      }
      // Zero stands for an empty value, a stray character or a real 0, and all are refused here.
      // "128" leaves the loop as 128 and fails the upper bound; "08" passes as 8.
      if (jobs < 1 || jobs > kMaxJobs) {
        return "-j/--jobs must be a whole number from 1 to " + std::to_string(kMaxJobs) +
               ", not '" + value + "'";
      }
      options.jobs = jobs;
      break;
    }
    case OptionId::kFilesFrom:
      if (value.empty()) return "--files-from needs a file name (\"-\" for standard input)";
      options.files_from = value;
      break;
    case OptionId::kNull:
      options.null_separated = true;
      break;
    case OptionId::kRender:
      if (value.empty()) return "--render needs a file name";
      options.render_path = value;
      break;
    case OptionId::kRenderDpi: {
      int dpi = 0;
      for (char c : value) {
        // Works as for --jobs: the number cannot pass 10009, and a bad character leaves 0, which
        // the lower bound of 10 refuses.
        if (c < '0' || c > '9' || dpi > 1000) {
          dpi = 0;
          break;
        }
        dpi = dpi * 10 + (c - '0');
      }
      if (dpi < 10 || dpi > 600) {
        return "--render-dpi must be a whole number from 10 to 600, not '" + value + "'";
      }
      options.render_dpi = dpi;
      break;
    }
    case OptionId::kFromGra:
      if (value.empty()) return "--from-gra needs a file name";
      options.from_gra = value;
      break;
    case OptionId::kNgraphEscapes:
      options.ngraph_escapes = true;
      break;
    case OptionId::kPreviewScale:
      // Exactly one character is accepted, so "02" is refused here although --jobs takes it.
      if (value.size() != 1 || value[0] < '1' || value[0] > '4') {
        return "--preview-scale must be 1, 2, 3 or 4, not '" + value + "'";
      }
      options.preview_scale = value[0] - '0';
      break;
  }
  return "";
}

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLineResult result;
  CommandLineOptions& options = result.options;
  // Kept in command-line order, so the batch check at the end names the first offending option.
  std::vector<const OptionEntry*> given;
  bool options_ended = false;

  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // The size test comes before the character is read and guarantees that argument[1] exists
    // below. An empty argument counts as an operand.
    if (options_ended || argument.size() < 2 || argument[0] != '-') {
      options.operands.push_back(argument);  // "-" alone is a name too
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }

    const OptionEntry* option = nullptr;
    // Unset means no value was attached; "--font=" sets it to empty text, which must not make the
    // parser take the next argument.
    std::optional<std::string> value;
    std::string shown;  // the option as the user wrote it, for messages
    if (argument[1] == '-') {
      std::string_view body = std::string_view(argument).substr(2);
      // Only the first "=" separates: "--output=a=b" gives the name "output" and the value "a=b".
      // Without one, equals is npos and substr takes the whole body.
      size_t equals = body.find('=');
      std::string_view name = body.substr(0, equals);
      shown = "--" + std::string(name);
      option = FindLong(name);
      if (option != nullptr && equals != std::string_view::npos) {
        if (option->value_name.empty()) {
          result.error = shown + " takes no value";
          return result;
        }
        value = std::string(body.substr(equals + 1));
      }
    } else {
      // The rest of the argument is the value: "-j8" gives "8", while "-j=8" gives "=8", which
      // Store refuses.
      shown = argument.substr(0, 2);
      option = FindShort(argument[1]);
      if (option != nullptr && argument.size() > 2) {
        if (option->value_name.empty()) {
          result.error = "unknown option '" + argument + "'";
          return result;
        }
        value = argument.substr(2);
      }
    }
    if (option == nullptr) {
      result.error = "unknown option '" + shown + "'";
      return result;
    }
    if (!option->value_name.empty() && !value.has_value()) {
      if (i + 1 >= arguments.size()) {
        result.error = shown + " needs a value (" + std::string(option->value_name) + ")";
        return result;
      }
      // Taken whatever it looks like, so "--top-margin -30" works, and "--output --force" names a
      // file "--force". The increment keeps the loop from reading it again.
      value = arguments[++i];
    }
    result.error = Store(*option, value.value_or(""), options);
    if (!result.error.empty()) return result;
    given.push_back(option);
  }

  // Help and version skip the combination checks below, but a bad option anywhere on the line has
  // already been refused by the loop.
  if (options.help || options.version) return result;
  if (options.null_separated && !options.files_from.has_value()) {
    result.error = "--null is only used with --files-from";
    return result;
  }
  // Returns before the batch checks, so --force is accepted here without --batch.
  if (options.from_gra.has_value()) {
    if (options.render_path.empty()) {
      result.error = "--from-gra needs --render, the file to draw the GRA page into";
    } else if (!options.operands.empty() || options.files_from.has_value()) {
      result.error = "--from-gra draws a GRA file and converts no plot file";
    }
    return result;
  }
  // The --render row is not marked batch_only because --from-gra uses it too, so it needs its own
  // check.
  if (!options.render_path.empty() && !options.batch) {
    result.error = "--render is only used with --batch or --from-gra";
    return result;
  }
  if (!options.batch) {
    for (const OptionEntry* option : given) {
      if (option->batch_only) {
        result.error = DisplayName(*option) + " is only used with --batch";
        return result;
      }
    }
  }
  return result;
}

std::string HelpText() {
  std::string text =
      "Usage: morva [--preview=FILE.png] [--preview-scale=N] [PLOTFILE]\n"
      "       morva --batch [OPTIONS] PLOTFILE...\n"
      "       morva --batch [OPTIONS] --files-from=FILE [--null] [PLOTFILE...]\n"
      "       morva --render=FILE --from-gra=GRAFILE [--render-dpi=N] [--force]\n"
      "\n"
      "Converts CANDY5 .V5 and CANDY4 .V3 plot files into Ngraph GRA files.\n"
      "Without --batch the settings are asked on the screen; with --batch each\n"
      "answer comes from its option, and an option left out keeps the value of\n"
      "the settings file or the built-in default, and an empty value (--font=)\n"
      "is an empty answer, which keeps that value too. The settings file is\n"
      "$MORVAPATH/MORVA.INI; without MORVAPATH, $XDG_CONFIG_HOME/morva/MORVA.INI\n"
      "(~/.config/morva/MORVA.INI) where it exists, else /MORVA.INI.\n"
      "In batch mode the plot file \"-\" is standard input, and \"-o -\" writes\n"
      "the GRA file to standard output (a plot file \"-\" without -o too).\n"
      "A plot file whose own name has no \".\" gets \".V5\", a GRA file \".GRA\"\n"
      "(the dots of folder names do not count). Exit status: 0 done, 1 a\n"
      "conversion failed, 2 nothing was converted (bad option or answer,\n"
      "missing plot file, existing GRA file).\n"
      "\n"
      "Options:\n";
  for (const OptionEntry& option : kOptions) {
    std::string left = "  ";
    if (option.short_name != 0) {
      // Starting from a std::string matters: adding a char to a bare literal would move the
      // pointer instead of appending.
      left += std::string("-") + option.short_name + " " + std::string(option.value_name) + ", ";
    }
    left += DisplayName(option);
    if (!option.value_name.empty()) left += "=" + std::string(option.value_name);
    constexpr size_t kHelpColumn = 30;
    // Keeps at least two blanks before the help. "  -j N, --jobs=N" is 16 long and gets 14 blanks;
    // the --output row is 30 long, so its help starts on the next line.
    if (left.size() + 2 > kHelpColumn) {
      text += left + "\n" + std::string(kHelpColumn, ' ');
    } else {
      text += left + std::string(kHelpColumn - left.size(), ' ');
    }
    std::string help(option.help);
    // Added before wrapping, so the mark counts towards the line width.
    if (option.batch_only) help += " [batch]";
    text += WrapHelp(help, kHelpColumn);
  }
  return text;
}

std::string AnswerOptionName(int prompt) {
  for (const OptionEntry& option : kOptions) {
    // The id test is needed because rows without a prompt hold 0; prompt 0 therefore yields empty
    // text, as does any number without a row.
    if (option.id == OptionId::kAnswer && option.prompt == prompt) return DisplayName(option);
  }
  return "";
}

std::string AnswerOptionHelp(int prompt) {
  for (const OptionEntry& option : kOptions) {
    if (option.id == OptionId::kAnswer && option.prompt == prompt) return std::string(option.help);
  }
  return "";
}

}  // namespace morva
