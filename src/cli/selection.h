#pragma once
// The options that choose participating items, shared by `items` and
// `generate`: the attribute file, the position names and one way to select
// attributes.
#include <filesystem>
#include <string>
#include <vector>

#include "cli/args.h"
#include "cli/console.h"
#include "files/attribute_file.h"

namespace hc::cli {

// The value options of a selection: --attributes, --positions, --select,
// --select-size (and the flag --select-all).
extern const std::vector<std::string> kSelectionOptions;
inline constexpr const char* kSelectAll = "--select-all";

// --attributes FILE, or the attribute file the window uses.
std::filesystem::path AttributeFileOf(const Args& args);

// The attribute file of --attributes FILE (or the window's). FileError naming
// the file and why when it cannot be read: missing, a folder, unreadable, a
// device or a pipe, UTF-16. (The window shows such a file as an empty list.)
// Where a zero byte ended its text, it says so on standard error.
AttributeFile ReadAttributesOf(const Args& args, Console& console);

// The participating items, chosen as the window would: the attribute list of
// the file, a selection (exactly one of --select, --select-all,
// --select-size), then the items of the position names. InputError naming
// the option when the file has no attributes, a selected name is not in it,
// the size rule fails or selects nothing, a selected attribute's name holds
// "+", or there are no position names.
std::vector<std::string> SelectItems(const Args& args, Console& console);

}  // namespace hc::cli
