// The command-line rule for the plot file name.
#include "app/command_line.h"

#include "text/text_rules.h"

namespace morva {

std::string PlotFileFromArguments(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (argument.starts_with("--")) continue;
    return std::string(TrimTrailing(TrimLeading(argument)));
  }
  return "";
}

}  // namespace morva
