// The batch mode in two passes: first every plot file gets a fresh program
// state whose settings are answered from the options and whose file names
// are completed and checked, each file by what its name reaches, so no
// output replaces an input or another output; only when all of them pass
// are the files converted, one after another, stopping at the first
// untrapped error.
#include "batch_mode.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "batch_file_names.h"
#include "state/program_state.h"
#include "settings_file.h"
#include "convert/chunked_conversion.h"
#include "convert/convert_plot_file.h"
#include "state/answer_tests.h"
#include "text/encoding.h"
#include "platform/graphics_plane.h"
#include "platform/png_file.h"
#include "text/visible_text.h"
#include "preview/plane_drawing.h"
#include "preview/set_up_preview.h"
#include "text/error.h"
#include "untrapped_error.h"

namespace morva {
namespace {

// The console of a batch preview: only its graphics plane is kept; the
// texts of the preview screen have nowhere to go, and there is no keyboard.
class PreviewConsole final : public Console {
 public:
  void ClearScreen() override { plane_.Clear(); }
  void MoveCursor(int, int) override {}
  void SetTextColor(int color) override { plane_.SetDrawColor(color % 8); }
  void PrintText(std::string_view) override {}
  void PrintLine(std::string_view) override {}
  std::string ReadLine() override { RaiseError(kReadPastEnd, "ReadLine"); }
  std::string PollKey() override { return ""; }
  std::string WaitKey() override { RaiseError(kReadPastEnd, "WaitKey"); }
  GraphicsPlane& Plane() override { return plane_; }

 private:
  GraphicsPlane plane_;
};

// The picture of one run: made new when the checks found no file there.
struct Preview {
  std::string name;
  WriteMode mode = WriteMode::kCreateNew;
};

// What an interrupt now would leave incomplete.
void WhileWriting(InterruptNotice* interrupts, const std::string& what, const std::string& name) {
  if (interrupts == nullptr) return;
  interrupts->Set(name.empty() ? ""
                               : "morva: interrupted; the " + what + " '" + VisibleText(name) +
                                     "' is incomplete");
}

// Converts one run, drawing into a preview picture when one is asked for.
ConversionResult Convert(const CommandLineOptions& options, const Preview* preview,
                         FileSystem& files, ProgramState& state, InterruptNotice* interrupts) {
  WhileWriting(interrupts, "GRA file", state.OutputFile);
  // Without a picture nothing orders the records but the GRA file, so the
  // pieces of the plot file can be translated side by side.
  if (preview == nullptr) return ConvertPlotFileInChunks(state, files, ChunkOptions{});
  PreviewConsole screen;
  SetUpPreview(screen);
  PlaneDrawing drawing(screen);
  const ConversionResult result = ConvertPlotFile(state, files, drawing);
  WhileWriting(interrupts, "preview picture", preview->name);
  WritePreviewPng(screen.Plane(), options.preview_scale, files, preview->name, preview->mode);
  return result;
}

// Messages are composed in Shift-JIS, as the console expects; the fixed
// parts are ASCII, which reads the same in both encodings.
void Say(Console& messages, const std::string& sjis) { messages.PrintLine("morva: " + sjis); }

std::string Quoted(const std::string& sjis) { return "'" + sjis + "'"; }

// A user's name: through the spellings, when there are any, so the name
// opens the file it names.
std::optional<std::string> ToSjis(const std::string& utf8, NameSpellings* spellings) {
  return spellings != nullptr ? spellings->Convert(utf8) : Utf8ToSjis(utf8);
}

// The message of an error number with the operating system's detail.
std::string Describe(const MorvaError& error) {
  std::string text = ErrorMessage(error.number());
  if (!error.detail().empty()) {
    text += " (" + Utf8ToSjis(error.detail()).value_or("?") + ")";
  }
  return text;
}

// A fresh state with the defaults, the settings file and the answers of the
// options; empty text when all answers pass, else the message.
std::string AnswerSettings(const CommandLineOptions& options, FileSystem& files,
                           Environment& environment, ProgramState& state) {
  LoadPromptTextsAndDefaults(state);
  LoadSettingsFile(state, files, environment);
  for (int prompt = kColorMode; prompt != 0; prompt = NextPrompt(state, prompt)) {
    const std::optional<std::string>& given = options.answers[static_cast<size_t>(prompt)];
    std::string answer;
    if (given.has_value()) {
      std::optional<std::string> sjis = Utf8ToSjis(*given);
      if (!sjis.has_value()) {
        return AnswerOptionName(prompt) + " has a character without a Shift-JIS form";
      }
      answer = *sjis;
    }
    if (!ApplyAnswer(state, prompt, answer)) {
      const std::string& value = state.SettingsTable[static_cast<size_t>(prompt)];
      std::string rule = AnswerOptionHelp(prompt);
      if (given.has_value()) {
        return AnswerOptionName(prompt) + "=" + value + " is refused (" + rule + ")";
      }
      return "the settings file's value " + Quoted(value) + " for " + AnswerOptionName(prompt) +
             " is refused (" + rule + "); give " + AnswerOptionName(prompt);
    }
  }
  return "";
}

// Whether the file can be opened for reading; `error` gets the reason.
bool Opens(FileSystem& files, const std::string& name, std::optional<MorvaError>& error) {
  try {
    std::unique_ptr<ByteReader> reader = files.OpenForReading(name);
    return true;
  } catch (const MorvaError& e) {
    error = e;
    return false;
  }
}

// Whether the plot file's first line ends in a line feed without a carriage
// return: the reader ends lines at carriage returns only, so such a file
// (one copied with Linux line ends) runs together into one record.
bool HasLinuxLineEnds(FileSystem& files, const std::string& name) {
  try {
    std::unique_ptr<ByteReader> reader = files.OpenForReading(name);
    constexpr size_t kLooked = 64 * 1024;
    std::string head(kLooked, '\0');
    head.resize(reader->Read(head.data(), head.size()));
    const size_t line_feed = head.find('\n');
    return line_feed != std::string::npos && head.find('\r') > line_feed;
  } catch (const MorvaError&) {
    return false;  // the conversion reports what keeps the file from being read
  }
}

// A file the run reads or writes, with what it resolves to.
struct RunFile {
  std::string label;  // "GRA file 'A.GRA'"
  std::string made_from;  // of a GRA file: the plot file's name
  FileIdentity identity;
  bool written = false;

  std::string Description() const {
    return "the " + label + (made_from.empty() ? "" : " of " + Quoted(made_from));
  }
};

// What the file system says of a file the run writes, which is added to
// `run_files`; empty text when it may be written as far as can be told.
std::string CheckOutput(FileSystem& files, const std::string& label, const std::string& name,
                        const std::string& made_from, std::vector<RunFile>& run_files) {
  RunFile file{label + " " + Quoted(name), made_from, {}, true};
  try {
    file.identity = files.Identify(name);
  } catch (const MorvaError& e) {
    return file.label + " cannot be checked: " + Describe(e);
  }
  // An existing file is refused without --force only once the run is known
  // to be sound, so a name that reaches a file of the run is told so first.
  if (file.identity.kind == FileKind::kMissing && file.identity.write_error != 0) {
    return file.label + " cannot be written: " + ErrorMessage(file.identity.write_error);
  }
  run_files.push_back(file);
  return "";
}

// Completes and checks the names of one run; empty text when it may go on.
std::string CheckFiles(FileSystem& files, const std::string& plot_file,
                       const std::optional<std::string>& output, const NameSpellings* spellings,
                       ProgramState& state, std::vector<RunFile>& run_files) {
  if (!CompleteBatchFileNames(state, plot_file, output, spellings)) {
    return "the GRA file " + Quoted(state.OutputFile) + " would replace its own plot file";
  }
  std::optional<MorvaError> error;
  const std::string plot = "plot file " + Quoted(state.InputFile);
  if (!Opens(files, state.InputFile, error)) return plot + " cannot be opened: " + Describe(*error);
  const FileIdentity input = files.Identify(state.InputFile);
  if (input.kind != FileKind::kRegular) {
    // A check would consume what a pipe holds, and a device never ends.
    return plot + " is no regular file (a pipe, socket or device)";
  }
  run_files.push_back(RunFile{plot, "", input, false});
  std::string problem = CheckOutput(files, "GRA file", state.OutputFile, state.InputFile, run_files);
  // A GRA file found absent is made new, so one made meanwhile is kept.
  if (problem.empty()) state.ReplaceOutputFile = run_files.back().identity.kind != FileKind::kMissing;
  return problem;
}

// No file the run writes may be a file it reads or another file it writes,
// by whatever spelling or link: the later file would destroy the earlier.
std::string CheckCollisions(const std::vector<RunFile>& run_files) {
  struct Seen {
    const RunFile* read = nullptr;
    const RunFile* written = nullptr;
  };
  std::unordered_map<std::string, Seen> seen;
  for (const RunFile& file : run_files) {
    Seen& earlier = seen[FileKey(file.identity)];
    if (file.written && earlier.read != nullptr) {
      return file.Description() + " would replace " + earlier.read->Description();
    }
    if (!file.written && earlier.written != nullptr) {
      return earlier.written->Description() + " would replace " + file.Description();
    }
    if (file.written && earlier.written != nullptr) {
      const RunFile& other = *earlier.written;
      if (!file.made_from.empty() && !other.made_from.empty()) {
        return "plot files " + Quoted(other.made_from) + " and " + Quoted(file.made_from) +
               " would both be written to " + other.label.substr(other.label.find('\''));
      }
      return other.Description() + " and " + file.Description() + " would be one file";
    }
    (file.written ? earlier.written : earlier.read) = &file;
  }
  return "";
}

// Files that exist are replaced only with --force, and only when they can be.
std::string CheckReplacements(const CommandLineOptions& options,
                              const std::vector<RunFile>& run_files) {
  for (const RunFile& file : run_files) {
    if (!file.written || file.identity.kind == FileKind::kMissing) continue;
    if (!options.force) return file.label + " exists; give --force to replace it";
    if (file.identity.write_error != 0) {
      return file.label + " cannot be written: " + ErrorMessage(file.identity.write_error);
    }
  }
  return "";
}

}  // namespace

std::string PreviewPathFor(const std::string& path, size_t index, size_t count) {
  if (count <= 1) return path;
  const std::string number = "-" + std::to_string(index + 1);
  constexpr std::string_view kPng = ".png";
  if (path.size() > kPng.size() && path.ends_with(kPng)) {
    return path.substr(0, path.size() - kPng.size()) + number + std::string(kPng);
  }
  return path + number;
}

int RunBatchMode(const CommandLineOptions& options, FileSystem& files, Environment& environment,
                 Console& messages, NameSpellings* spellings, InterruptNotice* interrupts) {
  if (options.operands.empty()) {
    Say(messages, "--batch needs at least one plot file (see morva --help)");
    return kBatchRefused;
  }
  if (options.output.has_value() && options.operands.size() > 1) {
    Say(messages, "-o/--output names the GRA file of a single plot file, but " +
                      std::to_string(options.operands.size()) + " plot files were given");
    return kBatchRefused;
  }
  std::optional<std::string> output;
  if (options.output.has_value()) {
    output = ToSjis(*options.output, spellings);
    if (!output.has_value()) {
      Say(messages, "the GRA file name has a character without a Shift-JIS form");
      return kBatchRefused;
    }
  }

  // Every name is taken before any is looked up, so each is spelled as it
  // was typed whichever run looks at it.
  std::vector<std::string> plot_files;
  for (size_t i = 0; i < options.operands.size(); ++i) {
    std::optional<std::string> plot_file = ToSjis(options.operands[i], spellings);
    if (!plot_file.has_value()) {
      Say(messages, "plot file name " + std::to_string(i + 1) +
                        " has a character without a Shift-JIS form");
      return kBatchRefused;
    }
    for (size_t j = 0; j < i; ++j) {
      // Such as U+301C WAVE DASH and U+FF5E FULLWIDTH TILDE, both 0x8160.
      if (plot_files[j] == *plot_file && options.operands[j] != options.operands[i]) {
        Say(messages, "plot file names " + std::to_string(j + 1) + " and " +
                          std::to_string(i + 1) +
                          " are one name in Shift-JIS; convert them in separate runs");
        return kBatchRefused;
      }
    }
    plot_files.push_back(*plot_file);
  }
  std::optional<std::string> preview;
  if (!options.preview_path.empty()) {
    preview = ToSjis(options.preview_path, spellings);
    if (!preview.has_value()) {
      Say(messages, "the preview file name has a character without a Shift-JIS form");
      return kBatchRefused;
    }
  }

  // First pass: every run's settings and files, before anything is written.
  std::vector<ProgramState> runs(options.operands.size());
  std::vector<RunFile> run_files;
  for (size_t i = 0; i < runs.size(); ++i) {
    std::string problem = AnswerSettings(options, files, environment, runs[i]);
    if (!problem.empty()) {
      Say(messages, problem);
      return kBatchRefused;
    }
    problem = CheckFiles(files, plot_files[i], output, spellings, runs[i], run_files);
    if (!problem.empty()) {
      Say(messages, problem);
      return kBatchRefused;
    }
    if (HasLinuxLineEnds(files, runs[i].InputFile)) {
      Say(messages, "warning: " + Quoted(runs[i].InputFile) +
                        " has lines ending in LF without CR; they run together into one record "
                        "(sed 's/$/\\r/' gives them CR LF)");
    }
  }
  std::vector<Preview> previews;
  if (preview.has_value()) {
    for (size_t i = 0; i < runs.size(); ++i) {
      previews.push_back(Preview{PreviewPathFor(*preview, i, runs.size())});
      const std::string problem =
          CheckOutput(files, "preview picture", previews.back().name, "", run_files);
      if (!problem.empty()) {
        Say(messages, problem);
        return kBatchRefused;
      }
      if (run_files.back().identity.kind != FileKind::kMissing) {
        previews.back().mode = WriteMode::kReplace;
      }
    }
  }
  // The settings file is read by every run; it counts where there is one.
  try {
    const FileIdentity settings = files.Identify(runs[0].SettingsFile);
    if (settings.kind != FileKind::kMissing) {
      run_files.push_back(RunFile{"settings file " + Quoted(runs[0].SettingsFile), "", settings, false});
    }
  } catch (const MorvaError&) {
    // A name that maps to no file names none that could be replaced.
  }
  std::string problem = CheckCollisions(run_files);
  if (problem.empty()) problem = CheckReplacements(options, run_files);
  if (!problem.empty()) {
    Say(messages, problem);
    return kBatchRefused;
  }
  if (options.answers[kLineWidth].has_value() && runs[0].SettingsTable[kWidthMode] != "0" &&
      !options.quiet) {
    Say(messages, "--line-width is not used in width mode " + runs[0].SettingsTable[kWidthMode]);
  }

  // Second pass: the conversions, each on its own fresh state.
  for (size_t i = 0; i < runs.size(); ++i) {
    ProgramState& state = runs[i];
    ConversionResult result;
    try {
      result = Convert(options, previews.empty() ? nullptr : &previews[i], files, state, interrupts);
      WhileWriting(interrupts, "", "");
    } catch (const MorvaError& error) {
      WhileWriting(interrupts, "", "");
      ReportUntrappedError(messages, error);
      if (i + 1 < runs.size()) {
        std::string rest;
        for (size_t j = i + 1; j < runs.size(); ++j) rest += " " + runs[j].InputFile;
        Say(messages, "not converted:" + rest);
      }
      return kBatchConversionFailed;
    }
    if (result.refused) {
      // The file holds what the records gave; the user learns where Ngraph
      // will stop reading it.
      Say(messages, "warning: line " + std::to_string(result.refused->plot_line) + " of " +
                        Quoted(state.InputFile) + " gives the GRA line " + Quoted(result.refused->text) +
                        ", at which Ngraph stops reading " + Quoted(state.OutputFile) +
                        ": the drawing after it is missing in Ngraph");
    }
    if (!options.quiet) {
      messages.PrintLine(state.InputFile + " -> " + state.OutputFile + ": " +
                         std::to_string(result.lines_read) + " records");
    }
  }
  return kBatchDone;
}

}  // namespace morva
