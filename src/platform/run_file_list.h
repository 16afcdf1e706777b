// The files one run reads and writes, each with what its name reaches, and
// the one rule over them: no file written may be a file read or another
// file written, by whatever spelling or link. The dialogue and the batch
// mode both list their files here; identities come through the FileSystem
// interface, so the rule itself touches no file.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "text/file_name.h"

namespace morva {

// A file of the run, with what it resolves to.
struct RunFile {
  FileName name;       // "A.GRA"
  std::string label;   // how messages name it: "GRA file 'A.GRA'" (UTF-8)
  FileName made_from;  // of a GRA file: the plot file's name
  FileIdentity identity;
  bool written = false;
};

// Two files of the list that are one: `later` comes after `earlier`, and
// at least one of them is written.
struct FileCollision {
  const RunFile* earlier = nullptr;
  const RunFile* later = nullptr;
};

// What `name` reaches now; none for an empty name or one the file system
// refuses, as such a name reaches no file.
std::optional<FileIdentity> ReachedFile(FileSystem& files, const FileName& name);

// Lists the settings file as read where there is one to lose: a missing or
// refused one counts as none.
void AddSettingsFile(FileSystem& files, const FileName& name, const std::string& label,
                     std::vector<RunFile>& list);

// The first file of the list, in its order, that is one with a file before
// it; against a file read, the last such read before it is named.
std::optional<FileCollision> FindCollision(std::span<const RunFile> list);

// The file of `list` that `file` would be one with, the first in list order.
const RunFile* FindCollisionWith(std::span<const RunFile> list, const RunFile& file);

}  // namespace morva
