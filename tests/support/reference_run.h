#pragma once
// The generation run written the plain, slow way: the table is a list of
// strings, every candidate is built as its index form text ("0+3+3+17") and
// compared with every entry of the table. The tests check the real run
// against it, and the benchmark (bench/) times it.
#include <string>
#include <vector>

#include "engine/generation.h"

namespace hc::reference {

// One candidate's draws, sorted: the length draw (reseeding while it is out of
// range), a reseed before every index draw, then SortIndices.
void DrawCandidate(RandomSource& random, const TGenerationSettings& settings, int itemCount, std::vector<int>& draw);

// The index form of sorted indices: "0+3+3+17".
std::string IndexForm(const int* sorted, int len);

// How a candidate is compared with the table's entries: each in turn (the
// literal reading), or through a hash set of them (as a straightforward
// program would write it: the benchmark's yardstick). Both decide alike.
enum class Lookup { Scan, HashSet };

// Runs like GenerateFormulas, with `table` (the previous table's lines on
// entry) as the table: on return it holds the accepted formulas in final form.
// Exceptions (refused settings, a run that cannot finish, anything the
// progress throws) leave the same table and make the same progress calls as
// GenerateFormulas.
void GenerateFormulas(const std::vector<std::string>& itemNames, const TGenerationSettings& settings,
                      Progress& progress, RandomSource& random, std::vector<std::string>& table,
                      Lookup lookup = Lookup::Scan);

}  // namespace hc::reference
