// An output file that is whole or absent. The bytes go to a file without a
// name in the folder of the name, linked under the name once complete (a
// file that replaces another: under a temporary name renamed over it), or,
// where the folder cannot hold such a file, to a temporary file there
// (".NAME.morva-XXXXXX", made with O_EXCL) renamed over the name. So a
// reader never sees a torn file, two runs writing one name never mix, and a
// run that ends early leaves the earlier file as it was, or none. A name
// that is a symbolic link replaces the link's target; a replaced file keeps
// its permission bits. Names that are no regular file (a device, a named
// pipe) are written in place, as a rename over them would replace the
// device itself.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "posix/letter_case_index.h"

namespace morva {

// Opens `path` for writing as WriteMode says; errors are raised as the
// program's numbered errors (75 when kCreateNew finds the name taken). A
// file put under its name is added to `names`, when given.
std::unique_ptr<ByteWriter> OpenOutputFile(const std::string& path, WriteMode mode,
                                           std::shared_ptr<LetterCaseIndex> names = nullptr);

// What became of the output being written when the program is stopped now.
enum class UnfinishedOutput {
  kNone,        // no output is open
  kDiscarded,   // its temporary file is removed; no file of the name existed
  kOldKept,     // its temporary file is removed; the earlier file stays
  kCutInPlace,  // it is written in place (no regular file) and stays cut
  kWritten,     // the output last opened is whole under its name
};

// Outputs open at once that an interrupt knows of; a batch keeps fewer
// open.
constexpr size_t kOutputSlots = 160;

// Tells what became of one output, with the notice announced for it.
using OutputNoticeWriter = void (*)(const char* notice, size_t length, UnfinishedOutput left);

// The outputs this thread opens from now on are told by `notice` (UTF-8,
// cut at 4 KiB) when an interrupt comes; empty text: by none. An output
// closed whole stays told as written until the thread's next notice.
void AnnounceOutput(std::string_view notice);

// Removes the temporary file of every output open now, and calls `say`
// (when given) for each output announced with a notice, in no set order.
// Returns what became of the last output looked at (kNone when there was
// none). Safe in a signal handler: unlink(2) of paths in a static table,
// after the other threads have finished making, renaming or removing
// temporary files (they make no more from then on). The files' writers
// then find their temporary files gone.
UnfinishedOutput DiscardUnfinishedOutputsSignalSafe(OutputNoticeWriter say);
// The same without notices, after which outputs are made again (for
// tests); for one output, what became of it.
UnfinishedOutput DiscardUnfinishedOutputSignalSafe();

}  // namespace morva
