// What an interrupt leaves behind, said on standard error. While it is
// installed, SIGINT, SIGTERM and SIGHUP write the notice last given (such
// as the GRA file a conversion was writing, which stays incomplete) and end
// the program by the signal, so the caller sees 130 for Ctrl-C and 143 for
// SIGTERM.
#pragma once

#include <string_view>

namespace morva {

class InterruptNotice {
 public:
  InterruptNotice();
  ~InterruptNotice();
  InterruptNotice(const InterruptNotice&) = delete;
  InterruptNotice& operator=(const InterruptNotice&) = delete;

  // The line written on an interrupt from now on (UTF-8, without its line
  // end); empty text writes nothing. Texts longer than 4 KiB are cut.
  void Set(std::string_view utf8_line);
};

}  // namespace morva
