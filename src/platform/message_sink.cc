// Messages on a stream.
#include "platform/message_sink.h"

#include <string>

#include "text/visible_text.h"

namespace morva {

void StreamMessages::PrintUtf8Line(std::string_view utf8) {
  // The line end is added after the conversion, which would show it as "?".
  const std::string line = VisibleUtf8(utf8) + '\n';
  out_.write(line.data(), static_cast<std::streamsize>(line.size()));
  out_.flush();
}

}  // namespace morva
