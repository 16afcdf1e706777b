// MORVA_GRAPHICS and the choice of the preview's display. The database
// knows terminals by their environment and misses those it cannot name (an
// xterm started with sixel graphics looks like any other); the terminal's
// own answer misses nothing but may come too late over a slow line. Either
// one naming a protocol is enough.
#include "graphics_choice.h"

#include <string>

#include "text/text_rules.h"

namespace morva {
namespace {

std::string Lowercase(std::string_view value) {
  std::string lower(value);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

GraphicsChoice Picture(PictureProtocol protocol) {
  GraphicsChoice choice;
  choice.detect = false;
  choice.picture = protocol;
  return choice;
}

GraphicsChoice Symbols(std::optional<SymbolStyle> style) {
  GraphicsChoice choice;
  choice.detect = false;
  choice.symbol_style = style;
  return choice;
}

}  // namespace

std::optional<GraphicsChoice> ParseGraphicsChoice(std::string_view value) {
  const std::string name = Lowercase(value);
  if (name.empty() || name == "auto") return GraphicsChoice{};
  if (name == "sixel") return Picture(PictureProtocol::kSixel);
  if (name == "kitty") return Picture(PictureProtocol::kKitty);
  if (name == "text") return Symbols(std::nullopt);
  if (name == "braille") return Symbols(SymbolStyle::kBraille);
  if (name == "sextant") return Symbols(SymbolStyle::kSextant);
  if (name == "halfblocks") return Symbols(SymbolStyle::kHalfBlocks);
  return std::nullopt;
}

PreviewDisplay ChoosePreviewDisplay(const GraphicsChoice& choice, PictureSupport database,
                                    PictureSupport terminal) {
  if (!choice.detect) return {choice.picture, choice.symbol_style};
  if (database.kitty || terminal.kitty) return {PictureProtocol::kKitty, std::nullopt};
  if (database.sixel || terminal.sixel) return {PictureProtocol::kSixel, std::nullopt};
  return {PictureProtocol::kNone, std::nullopt};
}

}  // namespace morva
