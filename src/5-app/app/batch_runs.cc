#include "batch_runs.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch_file_names.h"
#include "batch_messages.h"
#include "settings_file.h"
#include "state/answer_tests.h"
#include "text/encoding.h"

namespace morva {
namespace {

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

// Whether the plot file's first line ends in a line feed without a carriage
// return: the reader ends lines at carriage returns only, so such a file
// (one copied with Linux line ends) runs together into one record.
bool HasLinuxLineEnds(ByteReader& reader) {
  try {
    constexpr size_t kLooked = 64 * 1024;
    std::string head(kLooked, '\0');
    head.resize(reader.Read(head.data(), head.size()));
    const size_t line_feed = head.find('\n');
    return line_feed != std::string::npos && head.find('\r') > line_feed;
  } catch (const MorvaError&) {
    return false;  // the conversion reports what keeps the file from being read
  }
}

// What the file system says of a file the run writes, which is added to
// `run_files`; empty text when it may be written as far as can be told.
std::string CheckOutput(FileSystem& files, const std::string& label, const std::string& name,
                        const std::string& made_from, std::vector<RunFile>& run_files) {
  RunFile file{name, label + " " + Quoted(name), made_from, {}, true};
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

// Completes and checks the names of one run in `state`; empty text when it
// may go on. `linux_line_ends` tells whether the plot file needs a warning.
std::string CheckFiles(FileSystem& files, const std::string& plot_file,
                       const std::optional<std::string>& output, const NameSpellings* spellings,
                       ProgramState& state, std::vector<RunFile>& run_files,
                       bool& linux_line_ends) {
  if (!CompleteBatchFileNames(state, plot_file, output, spellings)) {
    return "the GRA file " + Quoted(state.OutputFile) + " would replace its own plot file";
  }
  const std::string plot = "plot file " + Quoted(state.InputFile);
  std::unique_ptr<ByteReader> reader;
  try {
    reader = files.OpenForReading(state.InputFile);
  } catch (const MorvaError& error) {
    return plot + " cannot be opened: " + Describe(error);
  }
  const FileIdentity input = files.Identify(state.InputFile);
  if (input.kind != FileKind::kRegular) {
    // A check would consume what a pipe holds, and a device never ends.
    return plot + " is no regular file (a pipe, socket or device)";
  }
  run_files.push_back(RunFile{state.InputFile, plot, "", input, false});
  const std::string problem =
      CheckOutput(files, "GRA file", state.OutputFile, state.InputFile, run_files);
  if (!problem.empty()) return problem;
  // A GRA file found absent is made new, so one made meanwhile is kept.
  state.ReplaceOutputFile = run_files.back().identity.kind != FileKind::kMissing;
  linux_line_ends = HasLinuxLineEnds(*reader);
  return "";
}

}  // namespace

std::string RunFile::Description() const {
  return "the " + label + (made_from.empty() ? "" : " of " + Quoted(made_from));
}

std::string PreviewPathFor(const std::string& path, size_t index, size_t count) {
  if (count <= 1) return path;
  const std::string number = "-" + std::to_string(index + 1);
  constexpr std::string_view kPng = ".png";
  if (path.size() > kPng.size() && path.ends_with(kPng)) {
    return path.substr(0, path.size() - kPng.size()) + number + std::string(kPng);
  }
  return path + number;
}

ProgramState RunState(const ProgramState& settings, const BatchRun& run) {
  ProgramState state = settings;
  state.InputFile = state.SettingsTable[kInputFileEntry] = run.input_file;
  state.OutputFile = state.SettingsTable[kOutputFileEntry] = run.output_file;
  state.ReplaceOutputFile = run.replace_output_file;
  return state;
}

std::string PrepareBatchRuns(const CommandLineOptions& options, const BatchNames& names,
                             FileSystem& files, Environment& environment,
                             const NameSpellings* spellings, Console& messages, BatchRuns& batch) {
  // The answers do not depend on the plot file: they are given once.
  const std::string answered = AnswerSettings(options, files, environment, batch.settings);
  if (!answered.empty()) return answered;
  ProgramState state = batch.settings;  // each run's names in turn
  for (const std::string& plot_file : names.plot_files) {
    bool linux_line_ends = false;
    const std::string problem =
        CheckFiles(files, plot_file, names.output, spellings, state, batch.files, linux_line_ends);
    if (!problem.empty()) return problem;
    batch.runs.push_back(BatchRun{state.InputFile, state.OutputFile, state.ReplaceOutputFile});
    if (linux_line_ends) {
      Say(messages, "warning: " + Quoted(state.InputFile) +
                        " has lines ending in LF without CR; they run together into one record "
                        "(sed 's/$/\\r/' gives them CR LF)");
    }
  }
  if (!names.preview.has_value()) return "";
  for (size_t i = 0; i < batch.runs.size(); ++i) {
    batch.previews.push_back(Preview{PreviewPathFor(*names.preview, i, batch.runs.size())});
    const std::string problem =
        CheckOutput(files, "preview picture", batch.previews.back().name, "", batch.files);
    if (!problem.empty()) return problem;
    if (batch.files.back().identity.kind != FileKind::kMissing) {
      batch.previews.back().mode = WriteMode::kReplace;
    }
  }
  return "";
}

}  // namespace morva
