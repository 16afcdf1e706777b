#include "app/batch_file_names.h"

#include "posix/standard_stream_files.h"
#include "text/text_rules.h"

namespace morva {
namespace {

bool OwnNameHasDot(const FileName& name) {
  return FindInText(1, name.Sjis().substr(name.OwnNameStart()), ".") != 0;
}

}  // namespace

bool CompleteBatchFileNames(ProgramState& state, const FileName& plot_file,
                            const std::optional<FileName>& output) {
  state.InputFile = plot_file;
  if (IsStandardStream(plot_file)) {
    // Standard input has no name to make one from: its GRA file goes to
    // standard output unless -o names one.
    state.BaseName = plot_file;
  } else if (OwnNameHasDot(plot_file)) {
    const size_t own_name = plot_file.OwnNameStart();
    const size_t before_dot = TextBefore(plot_file.Sjis().substr(own_name), ".").size();
    state.BaseName = plot_file.Prefix(own_name + before_dot);
  } else {
    state.BaseName = plot_file;
    state.InputFile += ".V5";
  }
  state.OutputFile = output.value_or(FileName());
  if (state.OutputFile.empty()) state.OutputFile = state.BaseName;  // no -o, or -o ""
  const bool to_standard_output = IsStandardStream(state.OutputFile);
  if (!to_standard_output && !OwnNameHasDot(state.OutputFile)) state.OutputFile += ".GRA";
  state.SettingsTable[kInputFileEntry] = state.InputFile.Sjis();
  state.SettingsTable[kOutputFileEntry] = state.OutputFile.Sjis();
  // "-" read and "-" written are two streams.
  return to_standard_output || state.OutputFile != state.InputFile;
}

}  // namespace morva
