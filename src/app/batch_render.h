// The rendered page of a batch: each run's GRA file drawn as Ngraph draws
// it into an SVG, PDF or PNG file (--render), once the GRA file is on its
// disk; and the same for an existing GRA file (--from-gra), with the name
// checks of every output.
#pragma once

#include <optional>
#include <string>

#include "app/batch_runs.h"
#include "app/command_line.h"
#include "app/exit_status.h"
#include "convert/gra_writer.h"
#include "platform/file_system.h"
#include "platform/message_sink.h"
#include "platform/page_renderer.h"
#include "posix/interrupt_notice.h"
#include "state/program_state.h"

namespace morva {

// The --render name as typed, in both spellings; empty text when it names
// a picture of a known format, else the message.
std::string RenderName(const std::string& typed, std::optional<FileName>& name);

// The renderer of `renderers` (none given: there is none); nullptr after
// `problem` says why not.
PageRenderer* GetPageRenderer(PageRendererSource* renderers, std::string& problem);

// Draws the GRA file of `run` into `page`; false after the message when it
// could not be written.
bool RenderRunPage(PageRenderer& renderer, const BatchRun& run, const Preview& page,
                   const CommandLineOptions& options, FileSystem& files, MessageSink& messages,
                   InterruptNotice* interrupts);

// Tells that Ngraph will not show a character the GRA file holds.
void WarnOfHiddenCharacter(MessageSink& messages, const ProgramState& state,
                           const std::optional<HiddenCharacter>& hidden);

// morva --render=FILE --from-gra=GRAFILE: returns the exit status.
// The renderer is loaded after the names pass their checks, before
// anything is written.
ExitStatus RenderFromGra(const CommandLineOptions& options, FileSystem& files,
                         MessageSink& messages, InterruptNotice* interrupts,
                         PageRendererSource* renderers);

}  // namespace morva
