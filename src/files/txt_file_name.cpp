/*
 * Searches a lower-case copy, so the returned name keeps its typed case: A.TXT stays A.TXT.
 */
#include "files/txt_file_name.h"

namespace hc {

std::string TxtFileName(std::string name) {
  std::string lower = name;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (lower.find(".txt") == std::string::npos) name += ".txt";
  return name;
}

}  // namespace hc
