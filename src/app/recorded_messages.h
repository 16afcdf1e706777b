// Messages held back: a sink that records the lines given to it and gives
// them to another sink later, so runs made side by side speak in the order
// of their plot files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/message_sink.h"

namespace morva {

class RecordedMessages final : public MessageSink {
 public:
  void PrintUtf8Line(std::string_view utf8) override { lines_.emplace_back(utf8); }

  // Gives what was recorded, in its order, and forgets it.
  void PrintOn(MessageSink& messages);

 private:
  std::vector<std::string> lines_;
};

}  // namespace morva
