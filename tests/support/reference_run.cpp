#include "reference_run.h"

#include <cstdint>
#include <limits>
#include <set>
#include <string_view>
#include <unordered_set>

#include "base/errors.h"

namespace hc::reference {

namespace {

std::vector<std::string> SplitPlus(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t plus = text.find('+', start);
    parts.push_back(text.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
    if (plus == std::string::npos) return parts;
    start = plus + 1;
  }
}

// Whether `text` is the index form of some candidate: its tokens read as
// indices below n, written back in ascending order, give the same text.
bool IsCandidateForm(const std::string& text, size_t n, int minLength, int maxLength) {
  const std::vector<std::string> parts = SplitPlus(text);
  if (static_cast<int64_t>(parts.size()) < minLength || static_cast<int64_t>(parts.size()) > maxLength) return false;
  std::vector<int> values;
  for (const std::string& part : parts) {
    if (part.empty() || part.size() > 10 || part.find_first_not_of("0123456789") != std::string::npos) return false;
    const uint64_t value = std::stoull(part);
    if (value >= n) return false;
    values.push_back(static_cast<int>(value));
  }
  for (size_t i = 1; i < values.size(); ++i)
    if (values[i] < values[i - 1]) return false;
  return IndexForm(values.data(), static_cast<int>(values.size())) == text;
}

}  // namespace

void DrawCandidate(RandomSource& random, const TGenerationSettings& settings, int itemCount, std::vector<int>& draw) {
  int len = random.RandomBelow(settings.MaxLength + 1);
  while (len < settings.MinLength || len > settings.MaxLength) {
    random.ReseedFromClock();
    len = random.RandomBelow(settings.MaxLength + 1);
  }
  draw.assign(static_cast<size_t>(len), 0);
  for (int i = 0; i < len; ++i) {
    random.ReseedFromClock();
    draw[static_cast<size_t>(i)] = random.RandomBelow(itemCount);
  }
  SortIndices(draw.data(), 0, len - 1);
}

std::string IndexForm(const int* sorted, int len) {
  std::string form;
  for (int i = 0; i < len; ++i) {
    if (i > 0) form += '+';
    form += std::to_string(sorted[i]);
  }
  return form;
}

void GenerateFormulas(const std::vector<std::string>& itemNames, const TGenerationSettings& settings,
                      Progress& progress, RandomSource& random, std::vector<std::string>& table, Lookup lookup) {
  ValidateSettings(settings, itemNames.size());
  const int n = static_cast<int>(itemNames.size());

  progress.SetTotal(static_cast<uint64_t>(settings.Count));
  const std::vector<std::string> names = itemNames;
  table.resize(static_cast<size_t>(settings.Count));
  int j = 0;
  const uint64_t distinct = CountDistinctFormulas(static_cast<uint64_t>(n), settings.MinLength, settings.MaxLength,
                                                  std::numeric_limits<uint64_t>::max());

  // Accepted rows, in final form: names, then the adjustment number.
  const auto finish = [&] {
    for (int i = 0; i < j; ++i) {
      const std::string& form = table[static_cast<size_t>(i)];
      std::string formula;
      for (size_t start = 0;;) {
        const size_t plus = form.find('+', start);
        formula += names[std::stoul(form.substr(start, plus - start))];
        formula += '+';
        if (plus == std::string::npos) break;
        start = plus + 1;
      }
      formula += std::to_string(random.RandomBelow(settings.MaxAdjust));
      table[static_cast<size_t>(i)] = std::move(formula);
    }
    table.resize(static_cast<size_t>(j));
  };

  // With Lookup::HashSet, the entries that a candidate can equal (none is
  // empty), each as often as the table holds it.
  std::unordered_multiset<std::string> entries;
  if (lookup == Lookup::HashSet)
    for (const std::string& entry : table)
      if (!entry.empty()) entries.insert(entry);

  try {
    std::vector<int> draw;
    while (j < settings.Count) {
      // The run can never end when every formula it could still accept is
      // held by a previous row it has not reached yet. The previous rows are
      // all different from the accepted ones, so that needs Count to be the
      // number of distinct formulas.
      if (distinct == static_cast<uint64_t>(settings.Count)) {
        std::set<std::string> blocking;
        for (size_t p = static_cast<size_t>(j); p < table.size(); ++p)
          if (IsCandidateForm(table[p], names.size(), settings.MinLength, settings.MaxLength))
            blocking.insert(table[p]);
        if (distinct - static_cast<uint64_t>(j) == blocking.size())
          throw InputError("已生成 " + std::to_string(j) + " 个公式，没有可以接受的公式了");
      }

      DrawCandidate(random, settings, n, draw);
      const std::string candidate = IndexForm(draw.data(), static_cast<int>(draw.size()));

      bool equal = false;
      if (lookup == Lookup::HashSet) {
        equal = entries.count(candidate) > 0;
      } else {
        for (const std::string& entry : table) {
          if (entry == candidate) {
            equal = true;
            break;
          }
        }
      }
      if (!equal) {
        std::string& row = table[static_cast<size_t>(j)];
        if (lookup == Lookup::HashSet) {
          if (!row.empty()) entries.erase(entries.find(row));
          entries.insert(candidate);
        }
        row = candidate;
        ++j;
      }

      progress.SetDone(static_cast<uint64_t>(j));
      if (progress.Cancelled()) break;
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

}  // namespace hc::reference
