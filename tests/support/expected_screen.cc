/*
 * Turns an expected-screen text file into a grid of cells and compares it with a live screen, cell
 * by cell. ReadFixture gathers the rows, converts their text to Shift-JIS through FixtureRowToSjis
 * and then lays the colours over the same cells; a malformed file ends in a message, which
 * ScreenMatches returns as the failure. Describe words single differences, and ScreenAsFixture
 * prints the whole screen in the two-block layout of the file. Screen rows and columns count from
 * 1, the grid from 0.
 */
#include "support/expected_screen.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "text/encoding.h"
#include "text/text_rules.h"

namespace morva {
namespace {

using Row = std::array<TextCell, kScreenColumns>;
using Screen = std::array<Row, kScreenRows>;

// Ten digits and the 22 letters a to v make 32 entries, so a colour is its own index: 10 is 'a',
// 31 is 'v'.
constexpr char kColorDigits[] = "0123456789abcdefghijklmnopqrstuv";

std::optional<int> ColorOfDigit(char digit) {
  if (digit == '.') return 0;
  for (int color = 0; color < 32; ++color) {
    if (kColorDigits[color] == digit) return color;
  }
  return std::nullopt;
}

char DigitOfColor(int color) { return color == 0 ? '.' : kColorDigits[color & 31]; }

// The Shift-JIS of a fixture row. The box-drawing characters U+2500 to
// U+251B stand for the machine's frame characters 0x86A2 + k, which the
// code page would turn into its own box-drawing characters instead.
std::optional<std::string> FixtureRowToSjis(std::string_view utf8) {
  std::string sjis;
  size_t start = 0;
  // Runs one step past the end so that the text after the last frame character is still converted
  // and returned.
  for (size_t at = 0;; ++at) {
    // U+2500 to U+251B are E2 94 80 to E2 94 9B in UTF-8; U+2502, ending in 82, becomes 0x86 0xA4.
    const bool frame = at + 2 < utf8.size() && utf8[at] == '\xE2' && utf8[at + 1] == '\x94' &&
                       static_cast<unsigned char>(utf8[at + 2]) >= 0x80 &&
                       static_cast<unsigned char>(utf8[at + 2]) <= 0x9B;
    if (!frame && at < utf8.size()) continue;
    const std::optional<std::string> run = Utf8ToSjis(utf8.substr(start, at - start));
    if (!run) return std::nullopt;
    sjis += *run;
    if (!frame) return sjis;
    sjis += '\x86';
    sjis += static_cast<char>(0xA2 + (static_cast<unsigned char>(utf8[at + 2]) - 0x80));
    // With the loop's own step this skips the three bytes, and the next run starts right behind
    // them.
    at += 2;
    start = at + 1;
  }
}

// Reads the expected screen; on a malformed file `problem` says why.
std::optional<Screen> ReadFixture(const std::string& path, std::string& problem) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    problem = "cannot read " + path;
    return std::nullopt;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines stay in, as they stand for blank rows; dropping them would shift the rows below.
    if (line.empty() || line[0] != '#') lines.push_back(line);
  }
  if (lines.size() != 2 * kScreenRows) {
    problem =
        path + ": " + std::to_string(lines.size()) + " rows, not 25 of text and 25 of colours";
    return std::nullopt;
  }
  Screen screen{};
  for (int r = 0; r < kScreenRows; ++r) {
    const std::string where = path + " row " + std::to_string(r + 1);
    const std::optional<std::string> sjis = FixtureRowToSjis(lines[static_cast<size_t>(r)]);
    if (!sjis) {
      problem = where + ": text without a Shift-JIS form";
      return std::nullopt;
    }
    Row& row = screen[static_cast<size_t>(r)];
    size_t column = 0;
    for (size_t at = 0; at < sjis->size();) {
      const size_t length = SjisCharLength(*sjis, at);
      // Tested before the write, so a double-byte character in the last column (79 + 2 > 80)
      // cannot put its right half outside the row.
      if (column + length > kScreenColumns) {
        problem = where + ": text wider than 80 columns";
        return std::nullopt;
      }
      row[column].lead = (*sjis)[at];
      if (length == 2) {
        row[column].trail = (*sjis)[at + 1];
        row[column].wide = true;
        row[column + 1].continuation = true;
      }
      column += length;
      at += length;
    }
    // Colours of row r lie 25 lines below its text; they go by column, so a double-byte character
    // takes two of them.
    const std::string& colors = lines[static_cast<size_t>(r + kScreenRows)];
    if (colors.size() > kScreenColumns) {
      problem = where + ": more than 80 colours";
      return std::nullopt;
    }
    for (size_t c = 0; c < colors.size(); ++c) {
      const std::optional<int> color = ColorOfDigit(colors[c]);
      if (!color) {
        problem = where + ": '" + colors.substr(c, 1) + "' is no colour";
        return std::nullopt;
      }
      row[c].color = static_cast<uint8_t>(*color);
    }
  }
  return screen;
}

std::string Describe(const TextCell& cell) {
  std::string text;
  if (cell.continuation) {
    text = "right half of a double-byte character";
  } else {
    std::string sjis(1, cell.lead);
    if (cell.wide) sjis += cell.trail;
    char code[8];
    // The casts keep a byte such as 0x86 from being sign-extended to FFFFFF86; the one-byte format
    // ignores the trail argument.
    std::snprintf(code, sizeof code, cell.wide ? "%02X%02X" : "%02X",
                  static_cast<unsigned char>(cell.lead), static_cast<unsigned char>(cell.trail));
    text = "'" + SjisToUtf8(sjis) + "' (" + code + ")";
  }
  return text + " colour " + std::to_string(cell.color);
}

}  // namespace

std::string ScreenAsFixture(const TextScreen& screen) {
  std::string text;
  std::string colors;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string line = screen.RowText(row);
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole line goes.
    line.erase(line.find_last_not_of(' ') + 1);
    text += SjisToUtf8(line) + "\n";
    std::string digits;
    for (int column = 1; column <= kScreenColumns; ++column)
      digits += DigitOfColor(screen.CellColor(row, column));
    digits.erase(digits.find_last_not_of('.') + 1);
    colors += digits + "\n";
  }
  return text + "# colours\n" + colors;
}

::testing::AssertionResult ScreenMatches(const TextScreen& screen, const std::string& fixture) {
  std::string problem;
  const std::optional<Screen> expected =
      ReadFixture(std::string(MORVA_SOURCE_DIR) + "/tests/" + fixture, problem);
  if (!expected) return ::testing::AssertionFailure() << problem;
  std::ostringstream differences;
  int count = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const TextCell& want =
          (*expected)[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
      const TextCell& got = screen.Cell(row, column);
      if (want == got) continue;
      // Counting goes on past 40 while the listing stops: 45 differences give 40 lines and "5
      // more".
      if (++count <= 40) {
        differences << "row " << row << ", column " << column << ": expected " << Describe(want)
                    << ", got " << Describe(got) << "\n";
      }
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  if (count > 40) differences << "... " << count - 40 << " more cells differ\n";
  return ::testing::AssertionFailure() << count << " cells differ from " << fixture << ":\n"
                                       << differences.str() << "The screen as shown:\n"
                                       << ScreenAsFixture(screen);
}

}  // namespace morva
