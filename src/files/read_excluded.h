#pragma once
// The earlier formula files whose formulas a run must not make again, read
// the one way for the window's 排除… and hengchuan-cli's --exclude: for each
// file in turn, a save into its folder that was cut short is finished first
// (as every read does, files/save_folder.h), then its lines are read into the
// excluded formulas of the run's items (files/formula_line_reader.h).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/text_codec.h"
#include "engine/excluded_formulas.h"
#include "engine/progress.h"

namespace hc {

struct ExcludedFilesRead {
  std::unique_ptr<ExcludedFormulas> formulas;  // sealed
  // What the user must hear of the files, one line each, in order: a zero
  // byte that ended a file's text, a file that changed while it was read.
  std::vector<std::string> findings;
};

// Reads `files` for a run of `items`, by the reading rule with `rule`'s last
// step (base/text_codec.h). `progress` hears the folders' notices and, for
// each file, its lines (about) and those read; `starting` is told of each
// file before it is read (the window names it). FileError as
// ReadFormulaFile; WorkCancelled once `progress` is cancelled.
ExcludedFilesRead ReadExcludedFiles(const std::vector<std::filesystem::path>& files,
                                    const std::vector<std::string>& items, Progress& progress,
                                    const std::function<void(const std::filesystem::path& file)>& starting = {},
                                    const ReadingRule& rule = {});

}  // namespace hc
