#pragma once
// The generation run as a straightforward program would write it: the index
// forms as strings in a std::unordered_set, the table as a std::vector of the
// final UTF-8 strings, and the file written by encoding the whole text and
// writing it at once. Same draws, same decisions (no previous table), same
// progress calls as GenerateFormulas.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/generation.h"

namespace hc::plain {

void GenerateFormulas(const std::vector<std::string>& itemNames, const TGenerationSettings& settings,
                      Progress& progress, RandomSource& random, std::vector<std::string>& table);

// The formula text file (CR LF after every line) in GB18030, written in one go.
void WriteFormulaFile(const std::filesystem::path& file, const std::vector<std::string>& table);

}  // namespace hc::plain
