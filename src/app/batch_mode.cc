// The batch mode in two passes: first every plot file gets a fresh program
// state whose settings are answered from the options and whose file names
// are completed and checked; only when all of them pass are the files
// converted, one after another, stopping at the first untrapped error.
#include "app/batch_mode.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/batch_file_names.h"
#include "app/program_state.h"
#include "app/settings_file.h"
#include "convert/chunked_conversion.h"
#include "convert/convert_plot_file.h"
#include "dialogue/answer_tests.h"
#include "platform/encoding.h"
#include "platform/graphics_plane.h"
#include "platform/png_file.h"
#include "preview/plane_drawing.h"
#include "preview/set_up_preview.h"
#include "text/error.h"
#include "text/untrapped_error.h"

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

// Converts one run, drawing into a preview picture when one is asked for.
ConversionResult Convert(const CommandLineOptions& options, const std::string& preview_path,
                FileSystem& files, ProgramState& state) {
  // Without a picture nothing orders the records but the GRA file, so the
  // pieces of the plot file can be translated side by side.
  if (preview_path.empty()) return ConvertPlotFileInChunks(state, files, ChunkOptions{});
  PreviewConsole screen;
  SetUpPreview(screen);
  PlaneDrawing drawing(screen);
  const ConversionResult result = ConvertPlotFile(state, files, drawing);
  WritePreviewPng(screen.Plane(), options.preview_scale, preview_path);
  return result;
}

// Messages are composed in Shift-JIS, as the console expects; the fixed
// parts are ASCII, which reads the same in both encodings.
void Say(Console& messages, const std::string& sjis) { messages.PrintLine("morva: " + sjis); }

std::string Quoted(const std::string& sjis) { return "'" + sjis + "'"; }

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

// Completes and checks the names of one run; empty text when it may go on.
std::string CheckFiles(const CommandLineOptions& options, FileSystem& files,
                       const std::string& plot_file, const std::optional<std::string>& output,
                       ProgramState& state) {
  if (!CompleteBatchFileNames(state, plot_file, output)) {
    return "the GRA file " + Quoted(state.OutputFile) + " would replace its own plot file";
  }
  std::optional<MorvaError> error;
  if (!Opens(files, state.InputFile, error)) {
    return "plot file " + Quoted(state.InputFile) + " cannot be opened: " + Describe(*error);
  }
  if (Opens(files, state.OutputFile, error)) {
    if (!options.force) {
      return "GRA file " + Quoted(state.OutputFile) + " exists; give --force to replace it";
    }
  } else if (error->number() != kFileNotFound) {
    return "GRA file " + Quoted(state.OutputFile) + " cannot be checked: " + Describe(*error);
  }
  return "";
}

// Two runs must not write the same GRA file, nor one run the plot file of
// another, nor a preview picture either: the later file would destroy the
// earlier one.
std::string CheckCollisions(const std::vector<ProgramState>& runs,
                            const std::vector<std::string>& previews) {
  for (size_t i = 0; i < runs.size(); ++i) {
    for (const std::string& preview : previews) {
      if (preview == runs[i].InputFile) {
        return "the preview picture " + Quoted(preview) + " would replace a plot file";
      }
      if (preview == runs[i].OutputFile) {
        return "the preview picture " + Quoted(preview) + " would replace a GRA file";
      }
    }
    for (size_t j = 0; j < runs.size(); ++j) {
      if (i == j) continue;
      if (j > i && runs[i].OutputFile == runs[j].OutputFile) {
        return "plot files " + Quoted(runs[i].InputFile) + " and " + Quoted(runs[j].InputFile) +
               " would both be written to " + Quoted(runs[i].OutputFile);
      }
      if (runs[i].OutputFile == runs[j].InputFile) {
        return "the GRA file of " + Quoted(runs[i].InputFile) + " would replace the plot file " +
               Quoted(runs[j].InputFile);
      }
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
                 Console& messages) {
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
    output = Utf8ToSjis(*options.output);
    if (!output.has_value()) {
      Say(messages, "the GRA file name has a character without a Shift-JIS form");
      return kBatchRefused;
    }
  }

  // First pass: every run's settings and files, before anything is written.
  std::vector<ProgramState> runs(options.operands.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    std::string problem = AnswerSettings(options, files, environment, runs[i]);
    if (!problem.empty()) {
      Say(messages, problem);
      return kBatchRefused;
    }
    std::optional<std::string> plot_file = Utf8ToSjis(options.operands[i]);
    if (!plot_file.has_value()) {
      Say(messages, "plot file name " + std::to_string(i + 1) +
                        " has a character without a Shift-JIS form");
      return kBatchRefused;
    }
    problem = CheckFiles(options, files, *plot_file, output, runs[i]);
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
  std::vector<std::string> previews;
  if (!options.preview_path.empty()) {
    std::optional<std::string> preview = Utf8ToSjis(options.preview_path);
    if (!preview.has_value()) {
      Say(messages, "the preview file name has a character without a Shift-JIS form");
      return kBatchRefused;
    }
    for (size_t i = 0; i < runs.size(); ++i) {
      previews.push_back(PreviewPathFor(*preview, i, runs.size()));
    }
  }
  std::string problem = CheckCollisions(runs, previews);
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
      result = Convert(options, previews.empty() ? "" : previews[i], files, state);
    } catch (const MorvaError& error) {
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
