#include "app/batch_render.h"

#include <vector>

#include "app/batch_messages.h"
#include "app/batch_name_checks.h"
#include "text/visible_text.h"

namespace morva {
namespace {

// Why Ngraph leaves the character out, and the way to have it shown.
constexpr std::string_view kWhyHidden =
    ", which Ngraph does not show: it reads its byte 0x5C as an escape (--ngraph-escapes writes "
    "the byte so that Ngraph shows it)";

void WhileWriting(InterruptNotice* interrupts, std::string_view what, const FileName& name) {
  if (interrupts != nullptr) interrupts->WhileWriting(what, name);
}

// Draws `gra` into `page`; the message of a failure, or empty text.
std::string Render(PageRenderer& renderer, FileSystem& files, const FileName& gra,
                   const FileName& page, WriteMode mode, int dpi, InterruptNotice* interrupts,
                   GraPageResult& result) {
  const std::optional<RenderFormat> format = RenderFormatFor(page);
  if (!format) return "the rendered page " + Quoted(page) + " ends in none of .svg, .pdf, .png";
  WhileWriting(interrupts, "rendered page", page);
  RenderedPage drawn = renderer.Render(files, gra, page, mode, *format, dpi);
  WhileWriting(interrupts, "", FileName());
  if (drawn.error != 0) {
    MorvaError error(drawn.error, std::move(drawn.routine));
    error.SetDetail(std::move(drawn.detail));
    return "the rendered page " + Quoted(page) + " of " + Quoted(gra) +
           " could not be written: " + Describe(error);
  }
  result = std::move(drawn.result);
  if (!result.old_form) {
    return Quoted(gra) +
           " is no GRA file of Ngraph's old form (its first line is not \" Ngraph "
           "GRA file\"); nothing was drawn";
  }
  return "";
}

// The GRA file read: its identity, or the message why it cannot be told.
std::string IdentifyGraFile(FileSystem& files, const FileName& name,
                            std::vector<RunFile>& run_files) {
  RunFile file{name, "GRA file " + Quoted(name), FileName(), {}, false};
  try {
    file.identity = files.Identify(name);
  } catch (const MorvaError& error) {
    return file.label + " cannot be checked: " + Describe(error);
  }
  run_files.push_back(file);
  return "";
}

}  // namespace

std::string RenderName(const std::string& typed, std::optional<FileName>& name) {
  name = FileName::FromTyped(typed);
  if (!name) return std::string("the rendered page's name ") + NameFlaw(typed);
  if (!RenderFormatFor(*name)) {
    return "--render needs a name ending in .svg, .pdf or .png, not " + Quoted(*name);
  }
  return "";
}

PageRenderer* GetPageRenderer(PageRendererSource* renderers, std::string& problem) {
  if (renderers == nullptr) {
    problem = "no page renderer was given to draw the page";
    return nullptr;
  }
  return renderers->Get(problem);
}

bool RenderRunPage(PageRenderer& renderer, const BatchRun& run, const Preview& page,
                   const CommandLineOptions& options, FileSystem& files, MessageSink& messages,
                   InterruptNotice* interrupts) {
  // What Ngraph stops at or leaves out was told of the conversion already.
  GraPageResult result;
  const std::string problem = Render(renderer, files, run.output_file, page.name, page.mode,
                                     options.render_dpi, interrupts, result);
  if (!problem.empty()) {
    Say(messages, problem);
    return false;
  }
  return true;
}

void WarnOfHiddenCharacter(MessageSink& messages, const ProgramState& state,
                           const std::optional<HiddenCharacter>& hidden) {
  if (!hidden) return;
  Say(messages, "warning: line " + std::to_string(hidden->plot_line) + " of " +
                    Quoted(state.InputFile) + " gives the character " +
                    QuotedText(hidden->character) + " in " + Quoted(state.OutputFile) +
                    std::string(kWhyHidden));
}

ExitStatus RenderFromGra(const CommandLineOptions& options, FileSystem& files,
                         MessageSink& messages, InterruptNotice* interrupts,
                         PageRendererSource* renderers) {
  const std::optional<FileName> gra = FileName::FromTyped(*options.from_gra);
  if (!gra) {
    Say(messages, std::string("the GRA file's name ") + NameFlaw(*options.from_gra));
    return ExitStatus::kRefused;
  }
  std::optional<FileName> page;
  std::string problem = RenderName(options.render_path, page);
  // The same checks as every output: never over the input, an existing
  // file only with --force.
  std::vector<RunFile> run_files;
  if (problem.empty()) problem = IdentifyGraFile(files, *gra, run_files);
  if (problem.empty()) problem = CheckOutput(files, "rendered page", *page, FileName(), run_files);
  if (problem.empty()) {
    const FileIdentity& input = run_files[0].identity;
    if (input.kind != FileKind::kRegular) {
      problem = run_files[0].label + (input.kind == FileKind::kMissing
                                          ? " does not exist"
                                          : " is no regular file (a pipe, socket or device)");
    } else {
      problem = CheckRunFiles(options, run_files);
    }
  }
  PageRenderer* renderer = nullptr;
  if (problem.empty()) renderer = GetPageRenderer(renderers, problem);
  if (!problem.empty()) {
    Say(messages, problem);
    return ExitStatus::kRefused;
  }
  const WriteMode mode = run_files[1].identity.kind == FileKind::kMissing ? WriteMode::kCreateNew
                                                                          : WriteMode::kReplace;
  GraPageResult result;
  problem = Render(*renderer, files, *gra, *page, mode, options.render_dpi, interrupts, result);
  if (!problem.empty()) {
    renderer->Release();
    Say(messages, problem);
    return ExitStatus::kFailure;
  }
  if (result.refused) {
    Say(messages, "warning: line " + std::to_string(result.refused->line) + " of " + Quoted(*gra) +
                      ", " + QuotedText(result.refused->text) +
                      ", is one at which Ngraph stops reading: the drawing ends there, in "
                      "Ngraph and in " +
                      Quoted(*page));
  }
  if (result.hidden) {
    Say(messages, "warning: line " + std::to_string(result.hidden->line) + " of " + Quoted(*gra) +
                      " holds the character " + QuotedText(result.hidden->text) +
                      std::string(kWhyHidden) + "; it is drawn in " + Quoted(*page));
  }
  renderer->Release();
  if (!options.quiet) {
    messages.PrintUtf8Line(VisibleUtf8(gra->Host()) + " -> " + VisibleUtf8(page->Host()) +
                           ": rendered");
  }
  return ExitStatus::kSuccess;
}

}  // namespace morva
