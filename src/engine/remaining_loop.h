#pragma once
// The rest of a uniform run once most formulas are taken (DrawnAhead's loop
// has turned): each candidate drawn evenly from the formulas not yet accepted
// (RemainingFormulas), so the run ends in time proportional to Count.
#include "engine/run_checks.h"
#include "engine/uniform_source.h"

namespace hc::generation {

// Goes on from the rows accepted so far to Count, or a stop. A formula that a
// previous row not yet overwritten still holds is dropped as in the main
// loop, and stays listed, since it becomes possible once its row is
// overwritten. Throws InputError when nothing is left to accept.
void RemainingLoop(UniformSource& source, Run& run);

}  // namespace hc::generation
