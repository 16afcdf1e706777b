// The command-line rule for the plot file name.
#include "plot_file_argument.h"

#include "text/text_rules.h"

namespace morva {

std::string PlotFileFromArgument(std::string_view sjis_argument) {
  return std::string(TrimTrailing(TrimLeading(sjis_argument)));
}

}  // namespace morva
