#pragma once
// The attribute file: an INI file whose sections are attributes and whose
// keys are their members. Only read, afresh on every call. A missing file or
// folder reads as a file with no sections; a file that cannot be read, or is
// not a regular file, raises FileError.
//
// Reading rule (the same for every read): the text encoding is recognised as
// base/text_codec.h says (UTF-16 or UTF-8, else GB18030 or, with a
// ReadingRule saying so, Big5; or the encoding the rule names). Blank lines and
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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/edition.h"
#include "base/text_codec.h"

namespace hc {

// The folder that holds the running executable.
std::filesystem::path ExecutableDir();
// mdata/属性.ini beside the executable.
std::filesystem::path AttributeFilePath();

// The user's data folder: $XDG_DATA_HOME when it is an absolute path, else
// $HOME/.local/share; empty when neither is set. (The two variables' values
// are passed in, null when unset.)
std::filesystem::path UserDataDir(const char* xdgDataHome, const char* home);

// The attribute file the window and the command-line tool read:
// 1. mdata/属性.ini beside the executable, when it is there (the portable
//    layout: a folder copied as a whole, or the build folder);
// 2. otherwise hengchuan/mdata/属性.ini in the user's data folder, where the
//    user can edit it. When missing it is first created as a copy of the
//    installed sample, ../share/hengchuan/mdata/属性.ini from the executable's
//    folder (for a Traditional edition its Traditional one,
//    mdata/zh_Hant/属性.ini, where that is installed); the copy appears whole
//    or not at all, and an existing file is never replaced;
// 3. the installed sample itself when there is no user data folder or the
//    copy cannot be made there.
// With no file anywhere, the path of 2 (a missing file reads as no attributes).
std::filesystem::path LocateAttributeFile(const std::filesystem::path& executableDir,
                                          const std::filesystem::path& userDataDir,
                                          Edition edition = Edition::Simplified);
// The same for the running program: its own folder, environment and the
// user's edition (on Windows its own folder only, so mdata\属性.ini beside
// it).
std::filesystem::path LocateAttributeFile();

struct AttributeFile {
  std::vector<std::string> names;  // section names in file order
  std::vector<size_t> sizes;       // member count of each section
  // Where a zero byte ended the file's text (what follows is not read).
  std::optional<ZeroByte> zeroByte;
  // The size of the named section, 0 when there is none.
  size_t SizeOf(std::string_view name) const;
};

// One read of the whole file: every section with its size. When `problem` is
// given it is set to "属性文件 "…" 不存在。" when the file (or its folder) is
// not there, to "" otherwise.
AttributeFile ReadAttributeFile(const std::filesystem::path& file, std::string* problem = nullptr,
                                const ReadingRule& rule = {});
// Every section name, in file order, however large the file.
std::vector<std::string> ReadAttributeNames(const std::filesystem::path& file, const ReadingRule& rule = {});
// The member names of one section, in file order; empty when there is no such
// section.
std::vector<std::string> ReadAttributeMembers(const std::filesystem::path& file, std::string_view name,
                                              const ReadingRule& rule = {});

}  // namespace hc
