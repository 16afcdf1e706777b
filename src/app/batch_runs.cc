#include "app/batch_runs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/batch_conversion.h"
#include "app/batch_file_names.h"
#include "app/batch_messages.h"
#include "app/run_files.h"
#include "app/settings_file.h"
#include "app/side_by_side.h"
#include "posix/standard_stream_files.h"
#include "state/answer_rules.h"
#include "text/encoding.h"
#include "text/visible_text.h"

namespace morva {
namespace {

// A fresh state with the defaults, the settings file and the answers of the
// options; empty text when all answers pass, else the message.
std::string AnswerSettings(const CommandLineOptions& options, FileSystem& files,
                           Environment& environment, ProgramState& state) {
  LoadPromptTextsAndDefaults(state);
  if (!SettingsFileName(environment)) return UnusableSettingsPathMessage(environment);
  const std::string refused = LoadSettingsFile(state, files, environment);
  if (!refused.empty()) return refused;
  for (int prompt = kColorMode; prompt != 0; prompt = NextPrompt(state, prompt)) {
    const std::optional<std::string>& given = options.answers[prompt];
    std::string answer;
    if (given.has_value()) {
      std::optional<std::string> sjis = Utf8ToSjis(*given);
      if (!sjis.has_value()) {
        return AnswerOptionName(prompt) + " has a character without a Shift-JIS form";
      }
      answer = *sjis;
    }
    if (!ApplyAnswer(state, prompt, answer)) {
      const std::string& value = state.SettingsTable[prompt];
      std::string rule = AnswerOptionHelp(prompt);
      if (given.has_value()) {
        return AnswerOptionName(prompt) + "=" + VisibleText(value) + " is refused (" + rule + ")";
      }
      return "the settings file's value " + QuotedText(value) + " for " + AnswerOptionName(prompt) +
             " is refused (" + rule + "); give " + AnswerOptionName(prompt);
    }
  }
  return "";
}

// Whether the plot file's first line ends in a line feed without a carriage
// return: the reader ends lines at carriage returns only, so such a file
// (one copied with Linux line ends) runs together into one record.
// `size`: the file's length as found, so a small file costs no more than
// its bytes.
bool HasLinuxLineEnds(ByteReader& reader, uint64_t size) {
  try {
    constexpr size_t kLooked = 64 * 1024;
    std::string head(static_cast<size_t>(std::min<uint64_t>(kLooked, size)), '\0');
    head.resize(reader.Read(head.data(), head.size()));
    const size_t line_feed = head.find('\n');
    return line_feed != std::string::npos && head.find('\r') > line_feed;
  } catch (const MorvaError&) {
    return false;  // the conversion reports what keeps the file from being read
  }
}

constexpr char kReadHint[] = "- reads standard input";
constexpr char kWrittenHint[] = "-o - writes standard output";

// The message for a name that reaches a device, a named pipe or a socket:
// a rename over one would replace it, reading one may never end, and
// neither is a file of the run's.
std::string SpecialFileMessage(const std::string& labelled_name, const char* hint) {
  return "the " + labelled_name + " is no regular file (a pipe, socket or device); " + hint;
}

// Names in /dev and /proc stand for devices and for the descriptors of a
// process (/dev/stdout may reach a regular file a shell redirected it to):
// neither is a file of the run's, and no file is made there.
bool InDeviceFolder(const FileName& name) {
  const std::string& host = name.Host();
  return host.starts_with("/dev/") || host.starts_with("/proc/");
}

// A name given on its own that reaches such a file: its message, else empty
// text (a name that reaches nothing is completed and checked as such).
std::string RefuseSpecialName(FileSystem& files, const std::string& label, const FileName& name,
                              const char* hint) {
  if (IsStandardStream(name)) return "";
  if (!InDeviceFolder(name)) {
    try {
      if (files.Identify(name).kind != FileKind::kOther) return "";
    } catch (const MorvaError&) {
      return "";  // the checks of the completed name report it
    }
  }
  return SpecialFileMessage(label + " " + Quoted(name), hint);
}

// Completes and checks the names of one run in `state`; empty text when it
// may go on. `linux_line_ends` tells whether the plot file needs a warning,
// `plot_file_bytes` its length.
std::string CheckFiles(FileSystem& files, const FileName& plot_file,
                       const std::optional<FileName>& output, ProgramState& state,
                       std::vector<RunFile>& run_files, bool& linux_line_ends,
                       uint64_t& plot_file_bytes) {
  // Names given as they are, before ".V5" or ".GRA" is added: "/dev/stdin"
  // and "-o /dev/stdout" mean those files, never "/dev/stdout.GRA".
  std::string refused = RefuseSpecialName(files, "plot file", plot_file, kReadHint);
  if (refused.empty() && output)
    refused = RefuseSpecialName(files, "GRA file", *output, kWrittenHint);
  if (!refused.empty()) return refused;
  if (!CompleteBatchFileNames(state, plot_file, output)) {
    return "the GRA file " + Quoted(state.OutputFile) + " would replace its own plot file";
  }
  const std::string plot = IsStandardStream(state.InputFile)
                               ? std::string("plot file '-' (standard input)")
                               : "plot file " + Quoted(state.InputFile);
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
  plot_file_bytes = input.size;
  run_files.push_back(RunFile{state.InputFile, plot, FileName(), input, false});
  const std::string problem =
      CheckOutput(files, "GRA file", state.OutputFile, state.InputFile, run_files);
  if (!problem.empty()) return problem;
  // A GRA file found absent is made new, so one made meanwhile is kept.
  state.ReplaceOutputFile = run_files.back().identity.kind != FileKind::kMissing;
  linux_line_ends = HasLinuxLineEnds(*reader, plot_file_bytes);
  return "";
}

// What the checks found of one plot file.
struct PlotFileCheck {
  std::string problem;       // empty when its run may go on
  std::exception_ptr error;  // what stopped the checks themselves
  std::vector<RunFile> files;
  BatchRun run;
  bool linux_line_ends = false;
};

// Below this many plot files a thread of their own, the checks would wait
// for the thread's start longer than for the files.
constexpr size_t kPlotFilesPerThread = 16;

// The checks of every plot file up to the first that may not go on, side by
// side: a large archive's files are each looked at before any is written,
// and one after another that alone took as long as copying them.
std::vector<PlotFileCheck> CheckPlotFiles(const CommandLineOptions& options,
                                          const BatchNames& names, FileSystem& files,
                                          const ProgramState& settings) {
  const size_t count = names.plot_files.size();
  std::vector<PlotFileCheck> checks(count);
  const int threads =
      static_cast<int>(std::min<size_t>(static_cast<size_t>(BatchJobs(options, count)),
                                        std::max<size_t>(1, count / kPlotFilesPerThread)));
  // A file system not made for threads is called one call at a time.
  std::mutex files_mutex;
  const std::atomic<bool> stopped{false};
  std::atomic<uint64_t> bytes_read{0};
  std::vector<ParkedOutput> parked;
  RunFileSystem locked(files, &files_mutex, stopped, bytes_read, parked);
  FileSystem& shared = threads == 1 || files.SafeForThreads() ? files : locked;
  // A state for each thread, whose names each check sets.
  std::vector<ProgramState> states(static_cast<size_t>(threads), settings);
  RunSideBySide(count, threads, [&](size_t index, int thread) {
    PlotFileCheck& check = checks[index];
    ProgramState& state = states[static_cast<size_t>(thread)];
    try {
      check.problem = CheckFiles(shared, names.plot_files[index], names.output, state, check.files,
                                 check.linux_line_ends, check.run.plot_file_bytes);
    } catch (...) {
      check.error = std::current_exception();
      return false;
    }
    check.run.input_file = state.InputFile;
    check.run.output_file = state.OutputFile;
    check.run.replace_output_file = state.ReplaceOutputFile;
    return check.problem.empty();
  });
  return checks;
}

}  // namespace

// What the file system says of a file the run writes, which is added to
// `run_files`; empty text when it may be written as far as can be told.
std::string CheckOutput(FileSystem& files, const std::string& label, const FileName& name,
                        const FileName& made_from, std::vector<RunFile>& run_files) {
  RunFile file{name, label + " " + Quoted(name), made_from, {}, true};
  if (IsStandardStream(name)) {
    run_files.push_back(
        RunFile{name, label + " '-' (standard output)", made_from, StandardOutputIdentity(), true});
    return "";
  }
  try {
    file.identity = files.Identify(name);
  } catch (const MorvaError& e) {
    return file.label + " cannot be checked: " + Describe(e);
  }
  // No file is made in /dev or /proc ("-o /dev/stdout" would have made
  // "/dev/stdout.GRA"). A completed name that reaches a device, as a link
  // to /dev/full does, is written in place (posix_output_file.h).
  if (InDeviceFolder(name)) {
    return SpecialFileMessage(file.label, label == "GRA file" ? kWrittenHint : "it is not made");
  }
  // An existing file is refused without --force only once the run is known
  // to be sound, so a name that reaches a file of the run is told so first.
  if (file.identity.kind == FileKind::kMissing && file.identity.write_error != 0) {
    return file.label + " cannot be written: " + ErrorText(file.identity.write_error);
  }
  run_files.push_back(file);
  return "";
}

FileName PreviewPathFor(const FileName& path, size_t index, size_t count, std::string_view ending) {
  if (count <= 1) return path;
  const FileName number = FileName::FromSjis("-" + std::to_string(index + 1));
  const std::string& sjis = path.Sjis();
  if (sjis.size() > ending.size() && sjis.ends_with(ending)) {
    // Four characters of their own, not the second byte of one before.
    const FileName stem = path.Prefix(sjis.size() - ending.size());
    if (stem.Sjis().size() == sjis.size() - ending.size()) {
      return stem + number + FileName::FromSjis(std::string(ending));
    }
  }
  return path + number;
}

ProgramState RunState(const ProgramState& settings, const BatchRun& run) {
  ProgramState state = settings;
  state.InputFile = run.input_file;
  state.OutputFile = run.output_file;
  state.SettingsTable[kInputFileEntry] = run.input_file.Sjis();
  state.SettingsTable[kOutputFileEntry] = run.output_file.Sjis();
  state.ReplaceOutputFile = run.replace_output_file;
  return state;
}

std::string PrepareBatchRuns(const CommandLineOptions& options, const BatchNames& names,
                             FileSystem& files, Environment& environment, MessageSink& messages,
                             BatchRuns& batch) {
  // The answers do not depend on the plot file: they are given once.
  const std::string answered = AnswerSettings(options, files, environment, batch.settings);
  if (!answered.empty()) return answered;
  batch.settings.NgraphEscapes = options.ngraph_escapes;
  // Taken in the order of the plot files, as if checked one after another.
  for (PlotFileCheck& check : CheckPlotFiles(options, names, files, batch.settings)) {
    if (check.error) std::rethrow_exception(check.error);
    batch.files.insert(batch.files.end(), std::make_move_iterator(check.files.begin()),
                       std::make_move_iterator(check.files.end()));
    if (!check.problem.empty()) return check.problem;
    if (check.linux_line_ends) {
      Say(messages, "warning: " + Quoted(check.run.input_file) +
                        " has lines ending in LF without CR; they run together into one record "
                        "(sed 's/$/\\r/' gives them CR LF)");
    }
    batch.runs.push_back(std::move(check.run));
  }
  if (names.render.has_value()) {
    // The ending as given (".svg", ".SVG"), the number before it.
    const std::string& render = names.render->Sjis();
    const std::string ending = render.substr(render.size() - 4);
    for (size_t i = 0; i < batch.runs.size(); ++i) {
      batch.renders.push_back(Preview{PreviewPathFor(*names.render, i, batch.runs.size(), ending)});
      const std::string problem =
          CheckOutput(files, "rendered page", batch.renders.back().name, FileName(), batch.files);
      if (!problem.empty()) return problem;
      if (batch.files.back().identity.kind != FileKind::kMissing) {
        batch.renders.back().mode = WriteMode::kReplace;
      }
    }
  }
  if (!names.preview.has_value()) return "";
  for (size_t i = 0; i < batch.runs.size(); ++i) {
    batch.previews.push_back(Preview{PreviewPathFor(*names.preview, i, batch.runs.size())});
    const std::string problem =
        CheckOutput(files, "preview picture", batch.previews.back().name, FileName(), batch.files);
    if (!problem.empty()) return problem;
    if (batch.files.back().identity.kind != FileKind::kMissing) {
      batch.previews.back().mode = WriteMode::kReplace;
    }
  }
  return "";
}

}  // namespace morva
