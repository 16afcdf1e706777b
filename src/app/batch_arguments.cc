// Two operands that are one Shift-JIS text but different names on the host
// (U+301C WAVE DASH and U+FF5E FULLWIDTH TILDE are both 0x8160) are two
// files, each kept by its own spelling; the later checks refuse two names
// of one file.
#include "app/batch_arguments.h"

#include <memory>
#include <optional>
#include <string>

#include "app/batch_messages.h"
#include "app/batch_name_list.h"
#include "app/batch_render.h"
#include "posix/standard_stream_files.h"

namespace morva {

namespace {

// The names of the --files-from list, after the operands.
std::string ReadListedNames(const std::string& list_name, bool null_separated, FileSystem& files,
                            ByteReader* standard_input, BatchNames& names) {
  if (list_name == "-") {
    if (standard_input == nullptr) return "standard input cannot be read as a list of names";
    return ReadNameList(*standard_input, "standard input", null_separated, names.plot_files);
  }
  std::optional<FileName> name = FileName::FromTyped(list_name);
  if (!name.has_value()) return std::string("the --files-from name ") + NameFlaw(list_name);
  const std::string shown = "the list " + Quoted(*name);
  std::unique_ptr<ByteReader> list;
  try {
    // A pipe is a list too: `--files-from=<(find ...)`.
    list = files.OpenForReading(*name);
  } catch (const MorvaError& error) {
    return shown + " cannot be opened: " + Describe(error);
  }
  return ReadNameList(*list, shown, null_separated, names.plot_files);
}

}  // namespace

std::string CheckBatchArguments(const CommandLineOptions& options, FileSystem& files,
                                ByteReader* standard_input, BatchNames& names) {
  for (size_t i = 0; i < options.operands.size(); ++i) {
    std::optional<FileName> plot_file = FileName::FromTyped(options.operands[i]);
    if (!plot_file.has_value()) {
      return "plot file name " + std::to_string(i + 1) + " " + NameFlaw(options.operands[i]);
    }
    names.plot_files.push_back(*plot_file);
  }
  if (options.files_from.has_value()) {
    const std::string problem =
        ReadListedNames(*options.files_from, options.null_separated, files, standard_input, names);
    if (!problem.empty()) return problem;
  }
  if (names.plot_files.empty()) {
    return options.files_from.has_value()
               ? "the --files-from list names no plot file"
               : "--batch needs at least one plot file (see morva --help)";
  }
  // Standard input holds one thing: the list of names or one plot file.
  size_t from_standard_input = options.files_from == "-" ? 1 : 0;
  for (const FileName& plot_file : names.plot_files)
    from_standard_input += IsStandardStream(plot_file);
  if (from_standard_input > 1) {
    return "standard input is read once: as one plot file \"-\" or as the list of --files-from=-";
  }
  if (options.output.has_value() && names.plot_files.size() > 1) {
    return "-o/--output names the GRA file of a single plot file, but " +
           std::to_string(names.plot_files.size()) + " plot files were given";
  }
  if (options.output.has_value()) {
    names.output = FileName::FromTyped(*options.output);
    if (!names.output.has_value()) {
      return std::string("the GRA file name ") + NameFlaw(*options.output);
    }
  }
  if (!options.render_path.empty()) {
    const std::string problem = RenderName(options.render_path, names.render);
    if (!problem.empty()) return problem;
  }
  if (!options.preview_path.empty()) {
    names.preview = FileName::FromTyped(options.preview_path);
    if (!names.preview.has_value()) {
      return std::string("the preview file name ") + NameFlaw(options.preview_path);
    }
  }
  return "";
}

}  // namespace morva
