// Reads the plot file line by line through a block buffer over a ByteReader:
// a line is the bytes up to a CR, an LF right after that CR goes with it,
// NUL bytes are dropped, and a 0x1A byte (or the end of the data) ends the
// file. A line that does not lie whole in the block is kept up to its
// 2001st space, where the split stops on error 9, and the rest of it is
// read and dropped: memory stays flat on a file without line ends. The
// caller's line string is reused.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace morva {

class PlotLineReader {
 public:
  explicit PlotLineReader(std::unique_ptr<ByteReader> file);

  // True when no byte is left or the next byte is 0x1A.
  bool AtEnd();
  // The next line into `line` (its old contents replaced).
  void ReadLine(std::string& line);
  // The next line, valid until the reader is used again; most lines are
  // not copied.
  std::string_view ReadLine();
  // Closes the file; the reader is at its end afterwards.
  void Close();
  // The bytes read from the file but not yet handed out as lines.
  std::string_view Unread() const { return {block_.data() + position_, filled_ - position_}; }

 private:
  // The next byte without taking it, or -1 at the end of the data.
  int Peek();
  bool Refill();

  std::unique_ptr<ByteReader> file_;
  std::vector<char> block_;
  size_t position_ = 0;
  size_t filled_ = 0;
  bool data_ended_ = false;
  bool end_mark_seen_ = false;
  std::string line_;  // a line that is not handed out in place
};

}  // namespace morva
