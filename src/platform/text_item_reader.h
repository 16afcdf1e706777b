// Reads a text file as the settings file is read: whole lines up to a
// carriage return, comma-separated items (quotes, blanks, line feeds
// skipped), and the end-of-file test. Works over any ByteReader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace morva {

class TextItemReader {
 public:
  // Longest line or item kept; a longer one is error 14, so a file without
  // line ends (or a device) cannot grow a text without bound.
  static constexpr size_t kMaxTextLength = 64 * 1024;

  // Takes at most `byte_limit` bytes of the file; a read that needs one
  // more is error 14, so a file that never ends (a huge sparse file of
  // blanks, say) is not read to its end.
  explicit TextItemReader(ByteReader& reader, size_t byte_limit = SIZE_MAX)
      : reader_(reader), buffer_(4096), byte_limit_(byte_limit) {}

  // From the current position up to the next carriage return, commas
  // included; the carriage return and a line feed after it are consumed.
  // Error 62 when the file has ended.
  std::string ReadWholeLine();
  // The next comma-separated item. Error 62 when the file ends before it.
  std::string ReadItem();
  bool AtEnd();

 private:
  int Peek();  // the next byte, or -1 at the end of the file
  void Advance() { ++start_; }
  void Append(std::string& text, char c);
  void SkipLineFeedAfterReturn();

  ByteReader& reader_;
  std::vector<char> buffer_;
  size_t start_ = 0;
  size_t end_ = 0;
  bool ended_ = false;
  size_t byte_limit_;
  size_t bytes_read_ = 0;
};

}  // namespace morva
