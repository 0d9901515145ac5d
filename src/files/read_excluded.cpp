/*
 * Folds a list of earlier formula files, one after another, into a single set that is sealed once
 * the last is in, and gathers what the user must be told about them.
 */
#include "files/read_excluded.h"

#include "files/formula_line_reader.h"
#include "files/read_formula_file.h"
#include "files/save_folder.h"

namespace hc {

ExcludedFilesRead ReadExcludedFiles(const std::vector<std::filesystem::path>& files,
                                    const std::vector<std::string>& items, Progress& progress,
                                    const std::function<void(const std::filesystem::path& file)>& starting,
                                    const ReadingRule& rule) {
  ExcludedFilesRead read{std::make_unique<ExcludedFormulas>(items), {}};
  for (const std::filesystem::path& file : files) {
    // Has to come before the read: finishing a save may put new content in place of this very
    // file.
    FinishInterruptedSaveBeforeReading(file, progress);
    if (starting) starting(file);
    const FormulaLinesRead lines = ReadExcludedFile(file, *read.formulas, &progress, rule);
    if (lines.zeroByte) read.findings.push_back(ZeroByteMessage(file, *lines.zeroByte));
    if (lines.changed) read.findings.push_back(ChangedWhileReadMessage(file, lines));
  }
  read.formulas->Seal();
  return read;
}

}  // namespace hc
