// The example MORVA.INI that ships with morva must read as its lines say:
// every value lands in its own entry, none shifted by a stray or missing
// comma, and its CR LF line ends are the ones the reader needs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "posix/posix_file_system.h"
#include "state/program_state.h"

namespace morva {
namespace {

class DocsFolder final : public Environment {
 public:
  std::string GetHost(std::string_view name) override {
    return name == "MORVAPATH" ? std::string(MORVA_SOURCE_DIR) + "/docs" : "";
  }
};

// The text before the first comma of each line but the two headings.
std::vector<std::string> ValuesWrittenInTheFile() {
  std::ifstream file(std::string(MORVA_SOURCE_DIR) + "/docs/MORVA.INI", std::ios::binary);
  std::stringstream contents;
  contents << file.rdbuf();
  const std::string text = contents.str();
  std::vector<std::string> values;
  size_t start = 0;
  for (int line = 1; line <= 17; ++line) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) break;
    if (line != 1 && line != 10)
      values.push_back(text.substr(start, text.find(',', start) - start));
    start = end + 2;
  }
  return values;
}

TEST(ShippedSettingsFileTest, EveryValueLandsInItsEntry) {
  const std::vector<std::string> values = ValuesWrittenInTheFile();
  ASSERT_EQ(values.size(), 15u);
  ProgramState state;
  for (int entry = kColorMode; entry <= kLeftMargin; ++entry) state.SettingsTable[entry] = "unread";
  for (int pen = 1; pen <= 7; ++pen) state.PenWidthTable[pen] = "unread";
  PosixFileSystem files;
  DocsFolder environment;
  LoadSettingsFile(state, files, environment);
  // The settings' values in their order, then the pens'.
  size_t next = 0;
  for (int entry = kColorMode; entry <= kLeftMargin; ++entry) {
    EXPECT_EQ(state.SettingsTable[entry], values[next++]) << "entry " << entry;
  }
  for (int pen = 1; pen <= 7; ++pen) {
    EXPECT_EQ(state.PenWidthTable[pen], values[next++]) << "pen " << pen;
  }
}

}  // namespace
}  // namespace morva
