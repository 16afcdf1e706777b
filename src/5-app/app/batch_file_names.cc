/*
 * Derives the input, output and base names of one batch conversion from a plot file name and an
 * optional output name. A dot counts as an extension only after the last folder separator, which
 * FileNameStart finds; a name without one gets the default extension. The finished names are then
 * copied into the settings table.
 */
#include "batch_file_names.h"

#include "text/text_rules.h"

namespace morva {
namespace {

bool OwnNameHasDot(std::string_view sjis_name, const NameSpellings* spellings) {
  return FindInText(1, sjis_name.substr(FileNameStart(sjis_name, spellings)), ".") != 0;
}

}  // namespace

size_t FileNameStart(std::string_view sjis_name, const NameSpellings* spellings) {
  size_t start = 0;
  // By whole characters: a second byte may be 0x5C, which is no "\" there.
  for (size_t i = 0; i < sjis_name.size(); i += SjisCharLength(sjis_name, i)) {
    if (sjis_name[i] != '/' && sjis_name[i] != '\\') continue;
    if (spellings == nullptr || spellings->IsFolderSeparator(sjis_name, i)) start = i + 1;
  }
  return start;
}

bool CompleteBatchFileNames(ProgramState& state, const std::string& plot_file,
                            const std::optional<std::string>& output,
                            const NameSpellings* spellings) {
  const size_t own_name = FileNameStart(plot_file, spellings);
  state.InputFile = plot_file;
  if (OwnNameHasDot(plot_file, spellings)) {
    // Only the own name is cut: "d.1/P.V5" gives "d.1/P".
    state.BaseName = plot_file.substr(0, own_name) + TextBefore(plot_file.substr(own_name), ".");
  } else {
    state.BaseName = plot_file;
    state.InputFile += ".V5";
  }
  state.OutputFile = output.value_or("");
  if (state.OutputFile.empty()) state.OutputFile = state.BaseName;  // no -o, or -o ""
  if (!OwnNameHasDot(state.OutputFile, spellings)) state.OutputFile += ".GRA";
  state.SettingsTable[kInputFileEntry] = state.InputFile;
  state.SettingsTable[kOutputFileEntry] = state.OutputFile;
  // False when both names are the same text: "P.GRA" without an output name gives base "P" and
  // output "P.GRA" again.
  return state.OutputFile != state.InputFile;
}

}  // namespace morva
