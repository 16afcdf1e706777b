// The report of an untrapped error. The place names the routine, the plot
// file and its line when the conversion set them, and the operating
// system's detail when there is one.
#include "app/untrapped_error.h"

#include <optional>
#include <string>

#include "text/encoding.h"
#include "text/visible_text.h"

namespace morva {

std::string ErrorPlace(const MorvaError& error) {
  std::string place;
  if (!error.routine().empty()) place += "  in " + error.routine();
  if (!error.plot_file().empty()) {
    place += place.empty() ? "  in " : ", ";
    place += error.plot_file();
    if (error.plot_line() > 0) place += " line " + std::to_string(error.plot_line());
  }
  if (!error.detail().empty()) {
    std::optional<std::string> detail = Utf8ToSjis(error.detail());
    place += ": ";
    place += detail ? *detail : std::string("(detail not shown)");
  }
  return place;
}

void ReportUntrappedError(Console& console, const MorvaError& error) {
  console.PrintLine("");
  console.PrintText(ErrorMessage(error.number()));
  console.PrintText(ErrorPlace(error));
  console.PrintLine("");
}

void ReportUntrappedError(MessageSink& messages, const MorvaError& error) {
  messages.PrintUtf8Line("");
  messages.PrintUtf8Line(VisibleText(ErrorMessage(error.number()) + ErrorPlace(error)));
}

}  // namespace morva
