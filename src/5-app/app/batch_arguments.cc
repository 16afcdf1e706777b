// Every name is taken before any is looked up, so each is spelled as it was
// typed whichever run looks at it.
#include "batch_arguments.h"

#include <string>
#include <unordered_map>

#include "text/encoding.h"

namespace morva {
namespace {

// A user's name: through the spellings, when there are any, so the name
// opens the file it names.
std::optional<std::string> ToSjis(const std::string& utf8, NameSpellings* spellings) {
  return spellings != nullptr ? spellings->Convert(utf8) : Utf8ToSjis(utf8);
}

}  // namespace

std::string CheckBatchArguments(const CommandLineOptions& options, NameSpellings* spellings,
                                BatchNames& names) {
  if (options.operands.empty()) return "--batch needs at least one plot file (see morva --help)";
  if (options.output.has_value() && options.operands.size() > 1) {
    return "-o/--output names the GRA file of a single plot file, but " +
           std::to_string(options.operands.size()) + " plot files were given";
  }
  if (options.output.has_value()) {
    names.output = ToSjis(*options.output, spellings);
    if (!names.output.has_value()) {
      return "the GRA file name has a character without a Shift-JIS form";
    }
  }
  std::unordered_map<std::string, size_t> first_index;  // a Shift-JIS name's first operand
  for (size_t i = 0; i < options.operands.size(); ++i) {
    std::optional<std::string> plot_file = ToSjis(options.operands[i], spellings);
    if (!plot_file.has_value()) {
      return "plot file name " + std::to_string(i + 1) +
             " has a character without a Shift-JIS form";
    }
    // Such as U+301C WAVE DASH and U+FF5E FULLWIDTH TILDE, both 0x8160; a
    // name typed twice alike is no clash. Comparing with the first operand
    // of the name finds the first clash, as every earlier one spells it so.
    const size_t j = first_index.try_emplace(*plot_file, i).first->second;
    if (options.operands[j] != options.operands[i]) {
      return "plot file names " + std::to_string(j + 1) + " and " + std::to_string(i + 1) +
             " are one name in Shift-JIS; convert them in separate runs";
    }
    names.plot_files.push_back(*plot_file);
  }
  if (!options.preview_path.empty()) {
    names.preview = ToSjis(options.preview_path, spellings);
    if (!names.preview.has_value()) {
      return "the preview file name has a character without a Shift-JIS form";
    }
  }
  return "";
}

}  // namespace morva
