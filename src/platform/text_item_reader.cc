// The item rule: blanks in front are skipped; a quoted item runs to the next
// quote and may hold commas; any other item runs to the next comma or
// carriage return with its trailing blanks cut. Line feeds count for nothing
// but inside quotes, so only a carriage return ends a line.
#include "platform/text_item_reader.h"

#include "text/error.h"

namespace morva {

int TextItemReader::Peek() {
  if (start_ == end_) {
    if (ended_) return -1;
    start_ = 0;
    end_ = reader_.Read(buffer_.data(), buffer_.size());
    bytes_read_ += end_;
    if (end_ == 0) {
      ended_ = true;
      return -1;
    }
  }
  // A byte past the limit may be in the buffer, but is never taken: a file
  // that ends at the limit is read whole.
  if (bytes_read_ - (end_ - start_) >= byte_limit_) RaiseError(kOutOfTextSpace, "TextItemReader");
  return static_cast<unsigned char>(buffer_[start_]);
}

bool TextItemReader::AtEnd() { return Peek() < 0; }

void TextItemReader::Append(std::string& text, char c) {
  if (text.size() >= kMaxTextLength) RaiseError(kOutOfTextSpace, "TextItemReader");
  text += c;
}

void TextItemReader::SkipLineFeedAfterReturn() {
  if (Peek() == '\n') Advance();
}

std::string TextItemReader::ReadWholeLine() {
  if (AtEnd()) RaiseError(kReadPastEnd, "ReadWholeLine");
  std::string line;
  for (int c = Peek(); c >= 0; c = Peek()) {
    Advance();
    if (c == '\r') {
      SkipLineFeedAfterReturn();
      break;
    }
    Append(line, static_cast<char>(c));
  }
  return line;
}

std::string TextItemReader::ReadItem() {
  while (Peek() == ' ' || Peek() == '\n') Advance();
  if (AtEnd()) RaiseError(kReadPastEnd, "ReadItem");
  std::string item;
  if (Peek() == '"') {
    Advance();
    for (int c = Peek(); c >= 0 && c != '"'; c = Peek()) {
      Advance();
      Append(item, static_cast<char>(c));
    }
    if (Peek() == '"') Advance();
    // Blanks after the closing quote, and a comma or line end there, belong
    // to this item.
    while (Peek() == ' ') Advance();
    if (Peek() == ',') {
      Advance();
    } else if (Peek() == '\r') {
      Advance();
      SkipLineFeedAfterReturn();
    }
    return item;
  }
  for (int c = Peek(); c >= 0; c = Peek()) {
    Advance();
    if (c == ',') break;
    if (c == '\r') {
      SkipLineFeedAfterReturn();
      break;
    }
    if (c == '\n') continue;
    Append(item, static_cast<char>(c));
  }
  const size_t last = item.find_last_not_of(' ');
  item.erase(last == std::string::npos ? 0 : last + 1);
  return item;
}

}  // namespace morva
