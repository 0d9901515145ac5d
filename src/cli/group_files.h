#pragma once
// Saving from a command: what the folder needed first said on standard
// error, Ctrl-C stopping group files before any is put in place, and files
// about to be read whose folder holds a save cut short.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/text_codec.h"
#include "cli/console.h"
#include "engine/formula_table.h"

namespace hc::cli {

// Before `files` are read: a save into their folders that was cut short is
// finished, and said on standard error.
void FinishInterruptedSaves(Console& console, const std::vector<std::string>& files);

// SaveFormulaGroups under a Ctrl-C guard, its progress drawn where `show`
// (TerminalProgress). True when all `groups` files were written; false after
// a Ctrl-C, once "已中止：没有改动任何文件。" is on the console.
bool SaveGroupsUntilInterrupted(Console& console, const std::filesystem::path& folder, const FormulaTable& table,
                                int32_t groups, FileEncoding encoding, bool show);

// Makes the folder of a group save (and its parents) where it is not there
// yet, as other tools make the folder --output-dir names.
void MakeOutputFolder(const std::filesystem::path& folder);

// After a group save: names the higher-numbered group files an earlier
// save left in the folder, whose formulas repeat the new ones.
void NameOldGroups(Console& console, const std::filesystem::path& folder, int32_t groups);

}  // namespace hc::cli
