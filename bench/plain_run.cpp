/*
 * Collects distinct candidates as strings of item indexes, rewrites each in place with item names
 * and a random adjustment, and writes the finished table as one encoded text. Adjustments are
 * drawn only after the last candidate; mixing the two phases would change which random numbers
 * each formula gets.
 */
#include "plain_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>
#include <unordered_set>

#include "base/text_codec.h"
#include "reference_run.h"

namespace hc::plain {

void GenerateFormulas(const std::vector<std::string>& itemNames, const TGenerationSettings& settings,
                      Progress& progress, RandomSource& random, std::vector<std::string>& table) {
  ValidateSettings(settings, itemNames.size());
  const int n = static_cast<int>(itemNames.size());
  progress.SetTotal(static_cast<uint64_t>(settings.Count));
  const std::vector<std::string> names = itemNames;
  table.clear();
  table.reserve(static_cast<size_t>(settings.Count));
  std::unordered_set<std::string> seen;
  seen.reserve(static_cast<size_t>(settings.Count));

  std::vector<int> draw;
  while (static_cast<int>(table.size()) < settings.Count) {
    reference::DrawCandidate(random, settings, n, draw);
    std::string form = reference::IndexForm(draw.data(), static_cast<int>(draw.size()));
    // The set keeps a copy and the table takes the original, so first-drawn order is preserved and
    // duplicates are dropped.
    if (seen.insert(form).second) table.push_back(std::move(form));
    progress.SetDone(table.size());
    // A cancelled run keeps its shorter table, which is still turned into names below.
    if (progress.Cancelled()) break;
  }

  for (std::string& formula : table) {
    std::string text;
    size_t start = 0;
    for (;;) {
      // For "3+0", the first pass takes "3"; the second finds no further plus, so substr runs to
      // the end and the loop stops after "0".
      const size_t plus = formula.find('+', start);
      text += names[std::stoul(formula.substr(start, plus - start))];
      text += '+';
      if (plus == std::string::npos) break;
      start = plus + 1;
    }
    text += std::to_string(random.RandomBelow(settings.MaxAdjust));
    formula = std::move(text);
  }
}

void WriteFormulaFile(const std::filesystem::path& file, const std::vector<std::string>& table) {
  std::string text;
  for (const std::string& line : table) {
    text += line;
    text += "\r\n";
  }
  const std::string bytes = EncodeFileText(text, FileEncoding::Gb18030);
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot write " + file.string());
  const bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  close(fd);
  if (!ok) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace hc::plain
