#pragma once
// The main loop of a run with the clock source: each candidate drawn just
// before it is checked, the clock read before every index draw.
#include "engine/random.h"
#include "engine/run_checks.h"

namespace hc::generation {

// Draws and checks candidates until Count are accepted or a stop; the
// source's RandomSeed then shows every draw made, and no more. Throws
// std::logic_error when the source has no clock.
void ClockMainLoop(RandomSource& random, Run& run);

}  // namespace hc::generation
