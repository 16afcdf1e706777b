/*
 * Replays held lines into another sink, then empties the list.
 */
#include "app/recorded_messages.h"

namespace morva {

void RecordedMessages::PrintOn(MessageSink& messages) {
  for (const std::string& line : lines_) messages.PrintUtf8Line(line);
  lines_.clear();
  lines_.shrink_to_fit();
}

}  // namespace morva
