// Where the program's messages go: whole lines of UTF-8, such as a batch
// run's report on standard error. A console takes them too, shown on its
// screen.
#pragma once

#include <ostream>
#include <string_view>

namespace morva {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // One line of UTF-8 text, such as a message that names files as they
  // were typed.
  virtual void PrintUtf8Line(std::string_view utf8) = 0;
};

// Messages as lines on a stream, each written whole, with control
// characters shown as "?" so no escape sequence of a file name reaches a
// terminal.
class StreamMessages final : public MessageSink {
 public:
  // `out` must outlive the sink.
  explicit StreamMessages(std::ostream& out) : out_(out) {}
  void PrintUtf8Line(std::string_view utf8) override;

 private:
  std::ostream& out_;
};

}  // namespace morva
