#pragma once
// The options that choose participating items, shared by `items` and
// `generate`: the attribute file, the position names and one way to select
// attributes.
#include <filesystem>
#include <string>
#include <vector>

#include "cli/args.h"

namespace hc::cli {

// The value options of a selection: --attributes, --positions, --select,
// --select-size (and the flag --select-all).
extern const std::vector<std::string> kSelectionOptions;
inline constexpr const char* kSelectAll = "--select-all";

// --attributes FILE, or the attribute file the window uses.
std::filesystem::path AttributeFileOf(const Args& args);

// The participating items, chosen as the window would: the attribute list of
// the file, a selection (exactly one of --select, --select-all,
// --select-size), then the items of the position names.
std::vector<std::string> SelectItems(const Args& args);

}  // namespace hc::cli
