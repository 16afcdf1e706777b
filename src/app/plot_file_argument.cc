// The command-line rule for the plot file name.
#include "app/plot_file_argument.h"

#include "text/text_rules.h"

namespace morva {

FileName PlotFileFromArgument(const FileName& argument) {
  const std::string_view sjis = argument.Sjis();
  const std::string_view leading_cut = TrimLeading(sjis);
  const size_t begin = sjis.size() - leading_cut.size();
  return argument.Slice(begin, begin + TrimTrailing(leading_cut).size());
}

}  // namespace morva
