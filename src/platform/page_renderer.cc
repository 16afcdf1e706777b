// The picture format by a name's ending.
#include "platform/page_renderer.h"

#include "text/text_rules.h"

namespace morva {

std::optional<RenderFormat> RenderFormatFor(const FileName& name) {
  const std::string& sjis = name.Sjis();
  if (sjis.size() < 4) return std::nullopt;
  std::string ending = sjis.substr(sjis.size() - 4);
  for (char& c : ending) c = AsciiLower(c);
  // The dot must be a character of its own, not the second byte of one.
  if (name.Prefix(sjis.size() - 4).Sjis().size() != sjis.size() - 4) return std::nullopt;
  if (ending == ".svg") return RenderFormat::kSvg;
  if (ending == ".pdf") return RenderFormat::kPdf;
  if (ending == ".png") return RenderFormat::kPng;
  return std::nullopt;
}

}  // namespace morva
