// The letter-case fallback of the POSIX file layer, with each folder read
// once. A name that does not exist is looked up among the names of its
// folder that differ only in ASCII letter case; reading the folder for
// every look-up made a batch over an archive of thousands of plot files
// cost in proportion to the square of its size. So a folder is read once
// into its names folded for case, and the run keeps that true for the files
// it puts there itself.
//
// Another process may change the folder after it was read. A variant found
// is checked to exist before it is used, and the folder read again when it
// has gone, so a removed file is never answered. A file to read that the
// list does not hold is looked for in the folder read again (a missing
// plot file is rare, and the user may just have made it). For an output, a
// variant made by another process after the folder was read is not seen:
// the name then stays as written, and a file is made beside that variant
// rather than over it (an output made new refuses a file of the exact name
// made meanwhile, as before). So a stale list never replaces a file that
// was not asked for.
#pragma once

#include <sys/types.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace morva {

class LetterCaseIndex {
 public:
  // The path with each component that does not exist replaced by an
  // existing entry of its folder that differs only in ASCII letter case
  // (the first such name in byte order); components that match nothing
  // stay as written. "." and ".." stay as they are. `reading`: a component
  // the list does not hold is looked for in the folder read again.
  std::string Resolve(const std::string& path, bool reading = false);
  // This run put a file under `path` (renamed or linked into place).
  void Added(const std::string& path);
  // This run removed the file at `path`.
  void Removed(const std::string& path);

 private:
  using FolderKey = std::pair<dev_t, ino_t>;
  // A folder's names by their ASCII-lowercase form, each list in byte order.
  using Names = std::unordered_map<std::string, std::vector<std::string>>;

  std::optional<std::string> FindVariant(const std::string& folder, std::string_view component,
                                         bool reading);
  // The folder's names, read when first asked for (or again when `fresh`;
  // `read` tells whether it was read now); null when it cannot be read.
  // Under `mutex_`; `key` is the folder's, as found before.
  Names* NamesOf(const std::string& folder, const FolderKey& key, bool fresh, bool& read);
  // The names of the folder with `key`, when they were read. Under
  // `mutex_`, the key found before.
  Names* KnownNames(const std::optional<FolderKey>& key);

  // Held for the lists alone, never across a call of the system: outputs
  // are opened and closed on many threads at once.
  std::mutex mutex_;
  std::map<FolderKey, Names> folders_;
};

}  // namespace morva
