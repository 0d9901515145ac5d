#pragma once
// The attribute file: an INI file whose sections are attributes and whose
// keys are their members. Only read, afresh on every call. A missing file or
// folder reads as a file with no sections; a file that cannot be read, or is
// not a regular file, raises FileError.
//
// Reading rule (the same for every read): the text encoding is recognised as
// base/text_codec.h says (UTF-16 or UTF-8, else GB18030). Blank lines and
// lines whose first non-blank character is ";" or "#" are skipped. A line
// whose first non-blank character is "[" opens a section named by the text up
// to the first "]" (or the end of the line), blanks trimmed. Lines before the
// first section are skipped. Any other line in a section is a member named by
// the text before its first "=" (the whole line when it has none), blanks
// trimmed. A section name that comes again continues the first section of
// that name, which keeps its place; a member name that comes again in the
// same section counts once. Names compare byte for byte.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hc {

// The folder that holds the running executable.
std::filesystem::path ExecutableDir();
// mdata/属性.ini beside the executable.
std::filesystem::path AttributeFilePath();

struct AttributeFile {
  std::vector<std::string> names;   // section names in file order
  std::vector<size_t> sizes;        // member count of each section
  // The size of the named section, 0 when there is none.
  size_t SizeOf(std::string_view name) const;
};

// One read of the whole file: every section with its size. When `problem` is
// given it is set to "属性文件 "…" 不存在。" when the file (or its folder) is
// not there, to "" otherwise.
AttributeFile ReadAttributeFile(const std::filesystem::path& file, std::string* problem = nullptr);
// Every section name, in file order, however large the file.
std::vector<std::string> ReadAttributeNames(const std::filesystem::path& file);
// The member names of one section, in file order; empty when there is no such
// section.
std::vector<std::string> ReadAttributeMembers(const std::filesystem::path& file, std::string_view name);

}  // namespace hc
