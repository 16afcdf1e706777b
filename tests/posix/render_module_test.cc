// Tests of the page renderer's module: the real module, loaded from beside
// the test program as the program loads its own, drawing through the file
// system it is handed and returning that file system's errors as values;
// the places it is looked for; and what a missing, broken or foreign
// module makes of a run, batch and --from-gra, before anything is written.
#include "posix/render_module.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/batch_mode.h"
#include "app/batch_render.h"
#include "app/command_line.h"
#include "fakes/memory_file_system.h"
#include "support/map_environment.h"
#include "support/printed_text_console.h"
#include "support/scratch_folder.h"
#include "text/error.h"

namespace morva {
namespace {

constexpr std::string_view kGra = " Ngraph GRA file\r\nx\r\nA,4,0,20,4,0,\r\nL,4,0,0,100,100,\r\n";

FileName Name(const std::string& name) { return FileName::FromSjis(name); }

// The module of the running test program, loaded once for all the cases.
PageRenderer& RealRenderer() {
  static RenderModule module;
  std::string problem;
  PageRenderer* renderer = module.Get(problem);
  EXPECT_EQ(problem, "");
  if (renderer == nullptr) std::abort();
  return *renderer;
}

TEST(RenderModuleTest, TheModuleBesideTheProgramDrawsThroughTheFilesItIsGiven) {
  MemoryFileSystem files;
  files.files["IN.GRA"] = std::string(kGra);
  const RenderedPage page =
      RealRenderer().Render(files, Name("IN.GRA"), Name("P.svg"), WriteMode::kCreateNew,
                            RenderFormat::kSvg, kDefaultRenderDpi);
  EXPECT_EQ(page.error, 0);
  EXPECT_TRUE(page.result.old_form);
  EXPECT_EQ(files.files["P.svg"].substr(0, 5), "<?xml");
  EXPECT_EQ(files.open_files, 0);
}

// The file system raises its errors in the program's code; they pass
// through the module's and come back as values, and no picture is left.
TEST(RenderModuleTest, TheFileSystemsErrorsComeBackAsValues) {
  struct Case {
    const char* what;
    RenderFormat format;
    size_t disk_space;
    const char* existing;  // a picture there before, or null
    int error;
  };
  const Case cases[] = {
      {"disk full while SVG is written", RenderFormat::kSvg, 100, nullptr, kDiskFull},
      {"disk full while cairo writes PNG", RenderFormat::kPng, 100, nullptr, kDiskFull},
      {"disk full while cairo writes PDF", RenderFormat::kPdf, 100, nullptr, kDiskFull},
      {"a picture made meanwhile", RenderFormat::kSvg, static_cast<size_t>(-1), "mine",
       kPathAccessError},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    files.files["IN.GRA"] = std::string(kGra);
    if (c.existing != nullptr) files.files["P"] = c.existing;
    files.disk_space = c.disk_space;
    const RenderedPage page = RealRenderer().Render(files, Name("IN.GRA"), Name("P"),
                                                    WriteMode::kCreateNew, c.format, 100);
    EXPECT_EQ(page.error, c.error) << c.what;
    EXPECT_FALSE(page.routine.empty()) << c.what;
    const auto left = files.files.find("P");
    EXPECT_EQ(left != files.files.end() ? left->second : "(none)",
              c.existing != nullptr ? c.existing : "(none)")
        << c.what;
    EXPECT_EQ(files.open_files, 0) << c.what;
  }
}

TEST(RenderModuleTest, TheModuleIsLookedForBesideTheProgramThenWhereItIsInstalled) {
  const std::vector<std::string> places = RenderModulePlaces("/opt/m/bin/morva");
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0], "/opt/m/bin/morva-render.so");
  // Under the same prefix, the path written out.
  EXPECT_EQ(places[1].rfind("/opt/m/", 0), 0u) << places[1];
  EXPECT_EQ(places[1].find("/../"), std::string::npos) << places[1];
  EXPECT_NE(places[1], places[0]);
  EXPECT_TRUE(places[1].ends_with("/morva/" + std::string(kRenderModuleName))) << places[1];
}

class RenderModuleFolderTest : public ::testing::Test {
 protected:
  std::string Place(const std::string& name) const { return folder_ + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Place(name), std::ios::binary) << bytes;
  }

 private:
  ScratchFolder scratch_{"module"};
  const std::string& folder_ = scratch_.path();
};

TEST_F(RenderModuleFolderTest, AMissingBrokenOrForeignModuleIsAClearProblem) {
  struct Case {
    const char* what;
    std::string beside;  // the file beside the program, "" none
    std::string says;
  };
  const Case cases[] = {
      {"none in either place", "",
       "the page renderer, which --render needs, is not installed: there is no '" +
           Place("lib/morva-render.so") + "' (nor '" + Place("morva-render.so") + "')"},
      {"a file that is no shared object", "text",
       "the page renderer '" + Place("morva-render.so") + "' cannot be loaded: "},
      {"a shared object without the entry point", MORVA_PLAIN_MODULE,
       "the page renderer '" + Place("morva-render.so") + "' is no page renderer of morva"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(Place("morva-render.so"));
    if (c.beside == MORVA_PLAIN_MODULE) {
      std::filesystem::copy_file(MORVA_PLAIN_MODULE, Place("morva-render.so"));
    } else if (!c.beside.empty()) {
      Write("morva-render.so", c.beside);
    }
    RenderModule module({Place("morva-render.so"), Place("lib/morva-render.so")});
    for (int attempt = 0; attempt < 2; ++attempt) {
      std::string problem;
      EXPECT_EQ(module.Get(problem), nullptr) << c.what;
      EXPECT_EQ(problem.substr(0, c.says.size()), c.says) << c.what << ", attempt " << attempt;
    }
  }
}

// The first place that holds a file is the one tried: a broken module
// beside the program is not passed over for another.
TEST_F(RenderModuleFolderTest, TheFirstModuleFoundIsTheOneLoaded) {
  Write("morva-render.so", "text");
  RenderModule module({Place("morva-render.so"), MORVA_RENDER_MODULE});
  std::string problem;
  EXPECT_EQ(module.Get(problem), nullptr);
  EXPECT_NE(problem.find("cannot be loaded"), std::string::npos) << problem;
  RenderModule found({Place("nothing.so"), MORVA_RENDER_MODULE});
  problem.clear();
  EXPECT_NE(found.Get(problem), nullptr) << problem;
}

// A renderer that cannot be had refuses the run before anything is
// written: no GRA file, no picture, exit status 2.
TEST(RenderModuleTest, NoRendererRefusesTheRunBeforeAnythingIsWritten) {
  RenderModule missing(std::vector<std::string>{"/nonexistent/morva-render.so"});
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"batch", {"--batch", "--render=P.svg", "PLOT.V5"}},
      {"from-gra", {"--render=P.svg", "--from-gra=IN.GRA"}},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    MapEnvironment environment;
    PrintedTextConsole messages;
    files.files["PLOT.V5"] = "L 1000 2000 3000 4000 0 1\r\n";
    files.files["IN.GRA"] = std::string(kGra);
    const CommandLineResult parsed = ParseCommandLine(c.arguments);
    ASSERT_EQ(parsed.error, "") << c.what;
    BatchSurroundings surroundings;
    surroundings.renderers = &missing;
    const ExitStatus status =
        parsed.options.from_gra
            ? RenderFromGra(parsed.options, files, messages, nullptr, &missing)
            : RunBatchMode(parsed.options, files, environment, messages, surroundings);
    EXPECT_EQ(status, ExitStatus::kRefused) << c.what;
    EXPECT_EQ(messages.text,
              "morva: the page renderer, which --render needs, is not installed: there is no "
              "'/nonexistent/morva-render.so'\n")
        << c.what;
    EXPECT_EQ(files.files.size(), 2u) << c.what;
  }
}

}  // namespace
}  // namespace morva
