// The lines that open and close every GRA file morva writes, for tests that
// compare whole files.
#pragma once

#include <string>

namespace morva {

inline const std::string& GraHeader() {
  static const std::string header =
      " Ngraph GRA file\r\n"
      "Creator: MORVA Ver 1.00\r\n"
      "I,3,0,4000,21000,\r\n"
      "%,-1,Graphics Begin,\r\n"
      "V,5,0,4000,21000,25000,1,\r\n"
      "%,-1,CANDY5(4) V5(V3) File,\r\n";
  return header;
}

inline const std::string& GraTrailer() {
  static const std::string trailer = "%,-1,Graphics end,\r\nE,0,\r\n";
  return trailer;
}

}  // namespace morva
