// MORVA_GRAPHICS and the choice of the preview's display. The database
// knows terminals by their environment and misses those it cannot name (an
// xterm started with sixel graphics looks like any other); the terminal's
// own answer misses nothing but may come too late over a slow line. Either
// one naming a protocol is enough.
#include "terminal/graphics_choice.h"

#include <chafa.h>

#include <array>
#include <string>

#include "terminal/kitty_picture.h"
#include "terminal/sixel_picture.h"
#include "terminal/terminal_sequences.h"
#include "text/text_rules.h"

namespace morva {
namespace {

constexpr std::array<PictureProtocolRow, 2> kProtocols = {{
    {PictureProtocol::kKitty, "kitty", &TerminalAnswer::kitty,
     CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1, kKittyEraseImages, EncodeKittyPicture},
    {PictureProtocol::kSixel, "sixel", &TerminalAnswer::sixel, CHAFA_TERM_SEQ_BEGIN_SIXELS, "",
     EncodeSixelPicture},
}};

std::string Lowercase(std::string_view value) {
  std::string lower(value);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

GraphicsChoice Chosen(PictureProtocol picture, SymbolStyle style) {
  return GraphicsChoice{false, {picture, style}};
}

}  // namespace

std::span<const PictureProtocolRow> PictureProtocols() { return kProtocols; }

const PictureProtocolRow* ProtocolRow(PictureProtocol protocol) {
  for (const PictureProtocolRow& row : kProtocols) {
    if (row.protocol == protocol) return &row;
  }
  return nullptr;
}

std::optional<GraphicsChoice> ParseGraphicsChoice(std::string_view value) {
  const std::string name = Lowercase(value);
  if (name.empty() || name == "auto") return GraphicsChoice{};
  for (const PictureProtocolRow& row : kProtocols) {
    if (name == row.name) return Chosen(row.protocol, SymbolStyle::kBraille);
  }
  if (name == "text" || name == "braille") {
    return Chosen(PictureProtocol::kNone, SymbolStyle::kBraille);
  }
  if (name == "sextant") return Chosen(PictureProtocol::kNone, SymbolStyle::kSextant);
  if (name == "halfblocks") return Chosen(PictureProtocol::kNone, SymbolStyle::kHalfBlocks);
  return std::nullopt;
}

PreviewDisplay ChoosePreviewDisplay(const GraphicsChoice& choice, PictureProtocol detected) {
  if (!choice.detect) return choice.display;
  return {detected, SymbolStyle::kBraille};
}

}  // namespace morva
