#include "app/batch_name_list.h"

#include <optional>
#include <string_view>

#include "app/batch_messages.h"

namespace morva {

std::string ReadNameList(ByteReader& list, const std::string& shown, bool null_separated,
                         std::vector<FileName>& names) {
  const char end = null_separated ? '\0' : '\n';
  const std::string unit = null_separated ? "name " : "line ";
  std::vector<char> block(64 * 1024);
  std::string name;   // the name read so far, at most one byte too long
  size_t number = 0;  // of the line or name being read, from 1
  const size_t taken_before = names.size();
  const auto take = [&]() -> std::string {
    ++number;
    if (name.size() > kMaxListedNameBytes) {
      return unit + std::to_string(number) + " of " + shown + " is longer than " +
             std::to_string(kMaxListedNameBytes) + " bytes";
    }
    if (name.empty()) return "";
    if (names.size() - taken_before >= kMaxListedNames) {
      return shown + " names more than " + std::to_string(kMaxListedNames) + " plot files";
    }
    std::optional<FileName> plot_file = FileName::FromTyped(name);
    if (!plot_file.has_value()) {
      return "the plot file name on " + unit + std::to_string(number) + " of " + shown + " " +
             NameFlaw(name);
    }
    names.push_back(std::move(*plot_file));
    name.clear();
    return "";
  };
  for (;;) {
    size_t count = 0;
    try {
      count = list.Read(block.data(), block.size());
    } catch (const MorvaError& error) {
      return shown + " cannot be read: " + Describe(error);
    }
    if (count == 0) break;
    std::string_view data(block.data(), count);
    while (!data.empty()) {
      const size_t found = data.find(end);
      const std::string_view part = data.substr(0, found);
      // A name too long is known by one byte too many; the rest is not kept.
      if (name.size() <= kMaxListedNameBytes) {
        name.append(part.substr(0, kMaxListedNameBytes + 1 - name.size()));
      }
      if (found == std::string_view::npos) break;
      std::string problem = take();
      if (!problem.empty()) return problem;
      name.clear();
      data.remove_prefix(found + 1);
    }
  }
  // The last name may end without its line end.
  if (!name.empty()) return take();
  return "";
}

}  // namespace morva
