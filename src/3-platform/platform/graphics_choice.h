// How the preview is shown on a terminal: the user's choice in
// MORVA_GRAPHICS, and the decision from that choice, what chafa's terminal
// database knows of the terminal and what the terminal itself answered.
#pragma once

#include <optional>
#include <string_view>

#include "symbol_style.h"

namespace morva {

enum class PictureProtocol { kNone, kSixel, kKitty };

// The value of MORVA_GRAPHICS.
struct GraphicsChoice {
  bool detect = true;                                // unset, empty or "auto"
  PictureProtocol picture = PictureProtocol::kNone;  // when not detecting
  std::optional<SymbolStyle> symbol_style =
      std::nullopt;  // the symbols' form; none: the painter's own
};

// The accepted values, for the message on any other.
inline constexpr char kGraphicsChoiceValues[] =
    "auto, sixel, kitty, text, braille, sextant, halfblocks";

// The choice a value names (in any case); nullopt for an unknown value.
std::optional<GraphicsChoice> ParseGraphicsChoice(std::string_view value);

// The picture protocols that one source says the terminal has.
struct PictureSupport {
  bool sixel = false;
  bool kitty = false;
};

// The way the viewport is shown: a picture, or symbols in a form.
struct PreviewDisplay {
  PictureProtocol picture = PictureProtocol::kNone;
  std::optional<SymbolStyle> symbol_style = std::nullopt;

  bool operator==(const PreviewDisplay&) const = default;
};

// The user's choice holds; detecting, a protocol that either the database
// or the terminal names is used, kitty before sixel.
PreviewDisplay ChoosePreviewDisplay(const GraphicsChoice& choice, PictureSupport database,
                                    PictureSupport terminal);

}  // namespace morva
