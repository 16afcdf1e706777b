// The terminal renderer: cells to glyphs and colours, the filler half of
// the two-column frame characters, and the diff into escape sequences.
#include "terminal/terminal_renderer.h"

#include <string_view>

#include "terminal/terminal_sequences.h"
#include "text/encoding.h"

namespace morva {
namespace {

constexpr uint32_t kBoxFirst = 0x2500;

// The first code point of a UTF-8 text (0 for an empty one).
uint32_t FirstCodePoint(std::string_view utf8) {
  return utf8.empty() ? 0 : Utf8CharacterAt(utf8, 0).code;
}

// The glyph of one screen character; control characters (C0 and C1) never
// reach the terminal.
std::string GlyphOf(const TextCell& cell) {
  const auto lead = static_cast<unsigned char>(cell.lead);
  if (!cell.wide) {
    if (lead < 0x20 || lead == 0x7F) return " ";
    if (lead < 0x80) return std::string(1, cell.lead);
  }
  const std::string sjis =
      cell.wide ? std::string{cell.lead, cell.trail} : std::string(1, cell.lead);
  std::string glyph = SjisToUtf8(sjis);
  const uint32_t code = FirstCodePoint(glyph);
  if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return " ";
  return glyph;
}

// What fills the second column of a double-byte character that the
// terminal shows in one: a frame character with an arm to the right goes on
// with that arm, anything else with a blank, so every box stays closed.
std::string FillerOf(const std::string& glyph) {
  const uint32_t code = FirstCodePoint(glyph);
  if (code < kBoxFirst || code > kBoxFirst + 0x1B) return " ";
  switch (code - kBoxFirst) {
    case 0x00:
    case 0x0C:
    case 0x0E:
    case 0x14:
    case 0x16:
      return "\u2500";  // light arm
    case 0x01:
    case 0x0D:
    case 0x0F:
    case 0x15:
    case 0x17:
      return "\u2501";  // heavy arm
    case 0x04:
    case 0x05:
    case 0x08:
    case 0x09:
      return glyph;  // dashed lines
    default:
      return " ";
  }
}

bool SameStyle(const ShownCell& a, const ShownCell& b) {
  return a.fg == b.fg && a.bg == b.bg && a.reverse == b.reverse && a.blink == b.blink;
}

}  // namespace

bool IsWideCodePoint(uint32_t code) {
  return (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0x303E) ||
         (code >= 0x3041 && code <= 0x33FF) || (code >= 0x3400 && code <= 0x4DBF) ||
         (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0xA000 && code <= 0xA4CF) ||
         (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
         (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
         (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x20000 && code <= 0x3FFFD);
}

uint8_t AnsiColor(int color) {
  static constexpr uint8_t kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[color & 7];
}

ShownFrame ComposeFrame(const TextScreen& screen, GraphicsMode mode, const ViewportSymbols* symbols,
                        TextColours text_colours) {
  ShownFrame frame;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const TextCell& cell = screen.Cell(row, column);
      ShownCell& shown = frame[static_cast<size_t>((row - 1) * kScreenColumns + (column - 1))];
      if (InViewport(column) && IsClearCell(cell) && mode != GraphicsMode::kNone) {
        if (mode == GraphicsMode::kImage || symbols == nullptr) {
          shown.image = true;
          shown.glyph.clear();
          continue;
        }
        const SymbolCell& symbol = (*symbols)[ViewportCellIndex(row, column)];
        shown.glyph = symbol.glyph;
        shown.fg = symbol.fg;
        shown.bg = symbol.bg;
        continue;
      }
      const bool own = text_colours == TextColours::kScreen;
      shown.fg = own ? AnsiColor(cell.color) : kTerminalColour;
      shown.bg = own ? 0 : kTerminalColour;
      shown.reverse = (cell.color & 8) != 0;
      shown.blink = (cell.color & 16) != 0;
      if (cell.continuation && column > 1) {
        const ShownCell& lead =
            frame[static_cast<size_t>((row - 1) * kScreenColumns + (column - 2))];
        shown.glyph =
            IsWideCodePoint(FirstCodePoint(lead.glyph)) ? std::string() : FillerOf(lead.glyph);
      } else {
        shown.glyph = GlyphOf(cell);
      }
    }
  }
  return frame;
}

std::string RenderFrame(const ShownFrame* before, const ShownFrame& after) {
  std::string out;
  const ShownCell* style = nullptr;  // the style the terminal has now
  int cursor_row = 0;                // 0: not known
  int cursor_column = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const size_t i = static_cast<size_t>((row - 1) * kScreenColumns + (column - 1));
      const ShownCell& cell = after[i];
      if (before != nullptr && (*before)[i] == cell) continue;
      std::string_view glyph = cell.glyph;
      if (cell.image) {
        // A cell the picture is to cover is emptied first: what stood there
        // must not stay where a terminal draws no picture, nor beside a
        // picture smaller than the viewport.
        if (before == nullptr || (*before)[i].image) continue;
        glyph = " ";
      } else if (glyph.empty()) {
        continue;
      }
      if (cursor_row != row || cursor_column != column) AppendCursorMove(out, row, column);
      if (style == nullptr || !SameStyle(*style, cell)) {
        AppendCellStyle(out, cell.fg, cell.bg, cell.reverse, cell.blink);
      }
      style = &cell;
      out += glyph;
      const uint32_t code = FirstCodePoint(glyph);
      cursor_row = row;
      if (code < 0x80) {
        cursor_column = column + 1;
      } else if (IsWideCodePoint(code)) {
        cursor_column = column + 2;
      } else {
        cursor_row = 0;  // a terminal may draw it one or two columns wide
      }
    }
  }
  if (!out.empty()) out += kResetStyle;
  return out;
}

}  // namespace morva
