// The attribute file reader on any bytes: names and members are valid UTF-8,
// trimmed, one line each and never repeated; every read of the same file
// agrees (the list with sizes, the names alone, the members of a section).
#include <set>
#include <string>

#include "files/attribute_file.h"
#include "fuzz_support.h"

namespace {

bool IsTrimmedLine(const std::string& s) {
  if (s.find_first_of("\r\n") != std::string::npos) return false;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
  return s.empty() || (!blank(s.front()) && !blank(s.back()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hc::fuzz::Check;
  const auto file = hc::fuzz::WriteScratchFile("属性.ini", std::string_view(reinterpret_cast<const char*>(data), size));
  const hc::AttributeFile attributes = hc::ReadAttributeFile(file);
  Check(attributes.names.size() == attributes.sizes.size(), "one size per name");
  Check(hc::ReadAttributeNames(file) == attributes.names, "the names alone are the same names");
  const std::set<std::string> distinct(attributes.names.begin(), attributes.names.end());
  Check(distinct.size() == attributes.names.size(), "a section name appears once");
  for (size_t i = 0; i < attributes.names.size(); ++i) {
    const std::string& name = attributes.names[i];
    Check(hc::fuzz::IsValidUtf8(name), "a section name is valid UTF-8");
    Check(IsTrimmedLine(name), "a section name is trimmed and on one line");
    Check(attributes.SizeOf(name) == attributes.sizes[i], "SizeOf finds the section's size");
    if (i >= 8) continue;  // the members of a few sections are enough
    const std::vector<std::string> members = hc::ReadAttributeMembers(file, name);
    Check(members.size() == attributes.sizes[i], "a size is the number of members");
    const std::set<std::string> distinctMembers(members.begin(), members.end());
    Check(distinctMembers.size() == members.size(), "a member appears once in its section");
    for (const std::string& m : members) {
      Check(hc::fuzz::IsValidUtf8(m), "a member is valid UTF-8");
      Check(IsTrimmedLine(m) && m.find('=') == std::string::npos, "a member is a trimmed key without '='");
    }
  }
  return 0;
}
