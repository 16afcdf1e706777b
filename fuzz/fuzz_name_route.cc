// Fuzz target for the route of a name: the bytes are typed names (the plot
// file, the GRA file, the preview picture, split at line feeds), taken in
// as the edges take them, completed as the dialogue and the batch mode
// complete them, and opened through the in-memory file system with its
// letter-case fallback. The rule checked: the path opened is the path
// checked, and a name made from another is made on both spellings at once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/batch_file_names.h"
#include "app/batch_runs.h"
#include "app/plot_file_argument.h"
#include "convert/convert_plot_file.h"
#include "fakes/memory_file_system.h"
#include "finish/viewer.h"
#include "fuzz_target.h"
#include "state/answer_rules.h"
#include "text/encoding.h"
#include "text/error.h"
#include "text/file_name.h"
#include "text/text_rules.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Every host path the conversion hands the file system, by operation.
class RecordingFiles final : public morva::FileSystem {
 public:
  std::unique_ptr<morva::ByteReader> OpenForReading(const morva::FileName& name) override {
    read.push_back(name.Host());
    return memory.OpenForReading(name);
  }
  std::unique_ptr<morva::ByteWriter> OpenForWriting(const morva::FileName& name,
                                                    morva::WriteMode mode) override {
    written.push_back(name.Host());
    return memory.OpenForWriting(name, mode);
  }
  morva::FileIdentity Identify(const morva::FileName& name) override {
    return memory.Identify(name);
  }
  morva::FileName FoundName(const morva::FileName& name) override { return memory.FoundName(name); }
  void Remove(const morva::FileName& name) override { memory.Remove(name); }

  morva::MemoryFileSystem memory;
  std::vector<std::string> read;
  std::vector<std::string> written;
};

// The two spellings of a name stay paired: cut at its own name's start and
// joined again it is the same name, and each part's host spelling is the
// start or the rest of the whole's.
void CheckPaired(const morva::FileName& name) {
  const size_t cut = name.OwnNameStart();
  const morva::FileName folder = name.Prefix(cut);
  const morva::FileName own = name.Slice(cut, name.Sjis().size());
  Check(folder + own == name);
  Check(name.Host() == folder.Host() + own.Host());
  Check(own.OwnNameStart() == 0);
}

// A name typed as `typed` keeps its bytes (a "\" as "/") beside their
// Shift-JIS form.
void CheckTyped(std::string_view typed, const morva::FileName& name) {
  std::string host(typed);
  for (char& c : host) {
    if (c == '\\') c = '/';
  }
  Check(name.Host() == host);
  Check(name.Sjis() == morva::Utf8ToSjis(typed).value_or(""));
  CheckPaired(name);
}

std::string FlipAsciiCase(std::string text, uint8_t pattern) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (((pattern >> (i % 8)) & 1) == 0) continue;
    if (c >= 'a' && c <= 'z') text[i] = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') text[i] = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The dialogue's completion of prompts 1 and 2, then the conversion and the
// command line of the hand-over.
void CheckDialogueRoute(const morva::FileName& plot, const morva::FileName& output,
                        uint8_t case_pattern) {
  morva::ProgramState state;
  morva::LoadPromptTextsAndDefaults(state);
  state.InputFile = morva::PlotFileFromArgument(plot);
  morva::CompleteInputFileName(state);
  CheckPaired(state.InputFile);
  CheckPaired(state.BaseName);
  Check(state.InputFile.Host().starts_with(state.BaseName.Host()));
  Check(state.SettingsTable[morva::kInputFileEntry] == state.InputFile.Sjis());
  state.OutputFile = output;
  const bool differs = morva::CompleteOutputFileName(state);
  CheckPaired(state.OutputFile);
  if (output.empty()) Check(state.OutputFile.Host().starts_with(state.BaseName.Host()));
  if (!differs || state.InputFile.Unusable() != nullptr || state.OutputFile.Unusable() != nullptr) {
    return;
  }

  RecordingFiles files;
  files.memory.letter_case_fallback = true;
  // The plot file, found by another letter case when the pattern says so.
  files.memory.files[FlipAsciiCase(state.InputFile.Host(), case_pattern)] = "L 0 0 1 1 0 1\r\n";
  const morva::FileIdentity checked = files.Identify(state.OutputFile);
  state.ReplaceOutputFile = checked.kind != morva::FileKind::kMissing;
  try {
    morva::ConvertPlotFileInChunks(state, files, morva::ChunkOptions{});
  } catch (const morva::MorvaError&) {
    return;  // a plot file the letter case does not find, or the GRA file is the plot file
  }
  // The plot file opened is the one named, and the GRA file written is the
  // one checked; GRA2 gets the file written, found as it was opened.
  Check(files.read.size() == 1 && files.read[0] == state.InputFile.Host());
  Check(files.written.size() == 1 && files.written[0] == state.OutputFile.Host());
  Check(morva::SameFile(checked, files.Identify(state.WrittenFile)) ||
        checked.kind == morva::FileKind::kMissing);
  Check(files.memory.files.count(state.WrittenFile.Host()) == 1);
  Check(morva::EqualIgnoringAsciiCase(state.WrittenFile.Host(), state.OutputFile.Host()));
  Check(morva::EqualIgnoringAsciiCase(state.WrittenFile.Sjis(), state.OutputFile.Sjis()));
  std::string viewed = state.WrittenFile.Host();
  if (viewed.starts_with("-")) viewed = "./" + viewed;
  std::string quoted = "'";
  for (const char c : viewed) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  Check(morva::FirstViewerCommand(state) == "GRA2 " + quoted + "' -f -C");
}

// The batch mode's completion and the names of its preview pictures.
void CheckBatchRoute(const morva::FileName& plot, const std::optional<morva::FileName>& output,
                     const morva::FileName& preview) {
  morva::ProgramState state;
  morva::CompleteBatchFileNames(state, plot, output);
  for (const morva::FileName* name : {&state.InputFile, &state.BaseName, &state.OutputFile}) {
    CheckPaired(*name);
  }
  Check(state.InputFile.Host().starts_with(plot.Host()));
  Check(state.InputFile.Host().starts_with(state.BaseName.Host()));
  Check(state.SettingsTable[morva::kOutputFileEntry] == state.OutputFile.Sjis());
  for (size_t i = 0; i < 3; ++i) {
    const morva::FileName picture = morva::PreviewPathFor(preview, i, 3);
    CheckPaired(picture);
    const std::string number = "-" + std::to_string(i + 1);
    const std::string& host = preview.Host();
    const size_t stem = preview.Sjis().size() - 4;
    const bool png = preview.Sjis().size() > 4 && preview.Sjis().ends_with(".png") &&
                     preview.Prefix(stem).Sjis().size() == stem;
    Check(picture.Host() ==
          (png ? host.substr(0, host.size() - 4) + number + ".png" : host + number));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t case_pattern = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string_view> typed;
  for (size_t start = 0; typed.size() < 3;) {
    const size_t end = std::min(text.find('\n', start), text.size());
    typed.push_back(text.substr(start, end - start));
    start = end + 1;
    if (end == text.size()) break;
  }
  typed.resize(3);
  std::vector<morva::FileName> names;
  for (const std::string_view one : typed) {
    std::optional<morva::FileName> name = morva::FileName::FromTyped(one);
    if (name) CheckTyped(one, *name);
    // A name of Shift-JIS bytes alone takes the other edge's route.
    names.push_back(name ? *name : morva::FileName::FromSjis(one));
    CheckPaired(names.back());
  }
  CheckDialogueRoute(names[0], names[1], case_pattern);
  CheckBatchRoute(names[0], names[1].empty() ? std::nullopt : std::optional(names[1]), names[2]);
  return 0;
}
