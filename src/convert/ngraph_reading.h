// How Ngraph reads a GRA file of the old form (first line " Ngraph GRA
// file"): whether it takes a composed line or stops reading the file there,
// which loses the rest of the drawing in Ngraph without a word to the user
// of morva. The conversion writes what it composes; these rules let it say
// where Ngraph will stop.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morva {

// Whether Ngraph reads `field` as one whole number: an optional sign and
// decimal digits, nothing else (no blank, comma, point or second sign).
bool NgraphReadsWholeNumber(std::string_view field);

// Where Ngraph stops reading `text`, one or more GRA lines as written (the
// lines of a file end at CR LF, the end the writer puts after each line),
// as the text to name to the user: the GRA line in which Ngraph stops, from
// its start up to the end of the part Ngraph refuses. Ngraph also ends its
// own lines at a lone CR, a lone LF or a NUL byte and judges each part on
// its own; what follows the refused part is never read, so it is left out
// (for "C,4,0,0,\v\n\r\n,0," the text is "C,4,0,0,\v"). Past the command
// letter, a "%", "S" or "K" line needs two commas; every other letter needs
// its value count and then that many whole numbers, blanks and runs of
// commas separating them. Nothing when Ngraph reads all of `text`.
std::optional<std::string_view> GraLineNgraphStopsAt(std::string_view text);

// Whether Ngraph stops reading anywhere in this composed GRA line.
bool NgraphStopsReadingAt(std::string_view line);

// NgraphStopsReadingAt for a line handed over in parts, one too long to
// hold: of each line Ngraph makes of it, only what decides its reading is
// kept (runs of separators shortened, fields cut past the longest Ngraph
// takes, nothing past the most values it reads but the commas a text
// command counts), and judged by the same rule.
class NgraphLineJudge {
 public:
  void Add(std::string_view part);
  // After the last part.
  bool Stops();

 private:
  void EndLine();

  std::string kept_;
  bool stops_ = false;
  bool letter_seen_ = false;
  bool in_field_ = false;
  size_t fields_ = 0;       // begun after the command letter, its own field first
  size_t field_bytes_ = 0;  // of the field being read
  int run_commas_ = 0;      // kept of the run of separators being read
  bool run_kept_ = false;
  int tail_commas_ = 0;  // kept past the fields kept
};

}  // namespace morva
