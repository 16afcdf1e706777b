// Plays a GRA file of the old form (first line " Ngraph GRA file") as
// Ngraph 6 does when it merges one: each line is read by Ngraph's rules
// and turned into the commands of its present form, which go to a
// GraDevice. A line Ngraph refuses ends the drawing there, as in Ngraph.
//
// The text of an "S" or "K" line is where the two part ways on purpose:
// Ngraph reads "\" there as an escape, so a character whose Shift-JIS form
// holds the byte 0x5C (the backslash itself, and kanji such as 0x95 0x5C)
// loses that byte and Ngraph draws nothing. The file is right, so the
// character the file holds is drawn, and the result names the first such
// line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/page_renderer.h"
#include "render/gra_device.h"

namespace morva {

// The most bytes of a line that are read; a longer line is one Ngraph
// cannot hold in its buffers, and ends the drawing.
constexpr size_t kMostGraLineBytes = 64 * 1024;

class GraPageReader {
 public:
  explicit GraPageReader(GraDevice& device) : device_(device) {}
  // The file's bytes, in parts of any size.
  void Add(std::string_view bytes);
  // After the last part.
  GraPageResult Finish();
  // Nothing more is drawn (a refused line, or no GRA file of the old form).
  bool Stopped() const { return stopped_; }

 private:
  void EndPart();
  // Plays one part of a line; false when Ngraph refuses it.
  bool Play(std::string_view part);
  void Draw(char code, int32_t* values, std::string_view text = {});
  // Ngraph's step from its old form to its present one for one command.
  void DrawConverted(char code, int32_t* values, std::string_view text);
  void DrawText(char code, std::string_view raw);

  GraDevice& device_;
  GraPageResult result_;
  std::string part_;
  bool too_long_ = false;
  bool stopped_ = false;
  bool after_cr_ = false;
  int64_t line_ = 1;
  int64_t parts_ = 0;  // of the whole file, the header lines included
  // What Ngraph keeps between the commands of a merged file.
  int32_t merge_left_ = 0;
  int32_t merge_top_ = 0;
  int32_t merge_zoom_ = 10000;
  int32_t foreground_[3] = {0, 0, 0};
  int32_t background_[3] = {0, 0, 0};
};

// Plays the whole of `file` into `device`.
GraPageResult DrawGraFile(ByteReader& file, GraDevice& device);

}  // namespace morva
