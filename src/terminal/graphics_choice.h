// How the preview is shown on a terminal: the picture protocols in one
// table, the user's choice in MORVA_GRAPHICS, and the decision from that
// choice and what is known of the terminal.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "terminal/symbol_style.h"
#include "terminal/terminal_replies.h"

namespace morva {

enum class PictureProtocol { kNone, kSixel, kKitty };

struct ViewportPixels;

// One way of drawing the viewport as a picture. Every place that knows a
// protocol reads it from here: the name the user chooses it by, how the
// terminal is found to have it, how a picture is made and how it is taken
// off the screen.
struct PictureProtocolRow {
  PictureProtocol protocol;
  std::string_view name;       // its value of MORVA_GRAPHICS
  bool TerminalAnswer::*said;  // the terminal's own answer names it
  int database_sequence;       // the ChafaTermSeq that chafa's terminal database has for it
  // Removes its pictures; empty where text written over a picture and the
  // screen's erase take it away.
  std::string_view erase;
  std::string (*encode)(const ViewportPixels& pixels);
};

// The protocols in the order detection prefers them: kitty, then sixel.
std::span<const PictureProtocolRow> PictureProtocols();
// The row of a protocol; none for kNone.
const PictureProtocolRow* ProtocolRow(PictureProtocol protocol);

// The way the viewport is shown: a picture, or symbols in a form.
struct PreviewDisplay {
  PictureProtocol picture = PictureProtocol::kNone;
  SymbolStyle symbol_style = SymbolStyle::kBraille;  // where there is no picture

  bool operator==(const PreviewDisplay&) const = default;
};

// The value of MORVA_GRAPHICS: a display chosen, or detection.
struct GraphicsChoice {
  bool detect = true;  // unset, empty or "auto"
  PreviewDisplay display;
};

// The accepted values, for the message on any other.
inline constexpr char kGraphicsChoiceValues[] =
    "auto, sixel, kitty, text, braille, sextant, halfblocks";

// The choice a value names (in any case); nullopt for an unknown value.
std::optional<GraphicsChoice> ParseGraphicsChoice(std::string_view value);

// The user's choice holds; detecting, `detected` (the first protocol that
// the database or the terminal names), or symbols.
PreviewDisplay ChoosePreviewDisplay(const GraphicsChoice& choice, PictureProtocol detected);

}  // namespace morva
