#include "engine/generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/errors.h"
#include "reference_run.h"
#include "support/fourteen_items.h"
#include "support/run_settings.h"

namespace hc {
namespace {

// Records every call the run makes; can request a stop or throw at the k-th
// question whether to stop (counted from 1), which comes after every
// candidate.
class RecordingProgress : public Progress {
 public:
  std::vector<std::string> log;
  int64_t stopAtEvent = -1;
  int64_t throwAtEvent = -1;
  bool throwBadAlloc = false;

  void SetTotal(uint64_t total) override { log.push_back("total " + std::to_string(total)); }
  void SetDone(uint64_t done) override { log.push_back("done " + std::to_string(done)); }
  bool Cancelled() const override {
    if (++events_ > 3000000) throw std::logic_error("the run does not end");
    if (events_ == stopAtEvent) stop_ = true;
    if (events_ == throwAtEvent) {
      if (throwBadAlloc) throw std::bad_alloc();
      throw std::runtime_error("progress failed");
    }
    return stop_;
  }
  int64_t Events() const { return events_; }

  // The formulas accepted, as reported after each candidate.
  std::vector<int64_t> DoneCounts() const {
    std::vector<int64_t> counts;
    for (const std::string& entry : log)
      if (entry.rfind("done ", 0) == 0) counts.push_back(std::stoll(entry.substr(5)));
    return counts;
  }

 private:
  mutable int64_t events_ = 0;
  mutable bool stop_ = false;
};

std::vector<std::string> Items(int n) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back("项" + std::to_string(i) + "码");
  return names;
}

using test::FourteenItems;

using test::Settings;

std::vector<std::string> Lines(const FormulaTable& table) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < table.size(); ++i) lines.push_back(table.Line(i));
  return lines;
}

struct Outcome {
  std::vector<std::string> lines;
  std::vector<std::string> log;
  std::string error;  // "" when the run returned
  uint32_t seedAfter = 0;
};

std::string Describe(const std::exception& e) {
  if (dynamic_cast<const InputError*>(&e)) return "InputError";
  return std::string("other: ") + e.what();
}

struct RunInputs {
  std::vector<std::string> names;
  TGenerationSettings settings;
  std::vector<std::string> previous;  // lines of the table before the run
  int64_t stopAtEvent = -1;
  int64_t throwAtEvent = -1;
};

// A run's surroundings, made new by Start: a recording progress, a seeded clock,
// the clock source reading it, and the table the run replaces.
class GenerationTest : public ::testing::Test {
 protected:
  void Start(uint64_t clockSeed, FormulaTable previous = FormulaTable()) {
    progress = RecordingProgress();
    clock = SplitMix64Clock(clockSeed);
    random = RandomSource{0, &clock};
    table = std::move(previous);
  }
  void Generate(const std::vector<std::string>& names, const TGenerationSettings& settings) {
    GenerateFormulas(names, settings, progress, random, table);
  }
  void GenerateUniform(const std::vector<std::string>& names, const TGenerationSettings& settings, uint64_t seed) {
    UniformSource uniform(seed);
    GenerateFormulas(names, settings, progress, uniform, table);
  }

  // The run and the whole-table reference run on the same inputs, each from
  // a fresh start.
  Outcome RunFast(const RunInputs& inputs, uint64_t clockSeed, const FormulaTable* previousTable = nullptr) {
    Start(clockSeed, previousTable ? *previousTable : FormulaTable(inputs.previous));
    progress.stopAtEvent = inputs.stopAtEvent;
    progress.throwAtEvent = inputs.throwAtEvent;
    Outcome out;
    try {
      Generate(inputs.names, inputs.settings);
    } catch (const std::exception& e) {
      out.error = Describe(e);
    }
    out.lines = Lines(table);
    out.log = progress.log;
    out.seedAfter = random.RandomSeed;
    return out;
  }
  Outcome RunReference(const RunInputs& inputs, uint64_t clockSeed) {
    Start(clockSeed);
    progress.stopAtEvent = inputs.stopAtEvent;
    progress.throwAtEvent = inputs.throwAtEvent;
    std::vector<std::string> lines = inputs.previous;
    Outcome out;
    try {
      reference::GenerateFormulas(inputs.names, inputs.settings, progress, random, lines);
    } catch (const std::exception& e) {
      out.error = Describe(e);
    }
    out.lines = lines;
    out.log = progress.log;
    out.seedAfter = random.RandomSeed;
    return out;
  }

  RecordingProgress progress;
  SplitMix64Clock clock{0};
  RandomSource random{0, &clock};
  FormulaTable table;
};

void ExpectSameOutcome(const Outcome& fast, const Outcome& ref) {
  EXPECT_EQ(fast.error, ref.error);
  EXPECT_EQ(fast.lines, ref.lines);
  EXPECT_EQ(fast.seedAfter, ref.seedAfter);
  ASSERT_EQ(fast.log.size(), ref.log.size());
  for (size_t i = 0; i < fast.log.size(); ++i) ASSERT_EQ(fast.log[i], ref.log[i]) << "progress call " << i;
}

// A previous table of imported lines: index forms that block candidates until
// the run overwrites them (some twice, some beyond Count), and lines that look
// close but can never equal a candidate.
std::vector<std::string> MixedPreviousLines(size_t size) {
  std::vector<std::string> lines(size);
  const std::map<size_t, std::string> placed = {
      {0, "3"},       {1, "03"},   {2, "3+1"},  {3, "10"},    {4, "2+"},   {5, "+2"},   {6, "1+1+1"},
      {7, "项3码+7"}, {9, "4"},    {12, "0+0"}, {20, "4"},    {25, "5+9"}, {30, "9+9"}, {41, "0+9"},
      {44, "7"},      {47, "6+6"}, {52, "1+2"}, {58, "8"},    {63, "3+4"}, {64, "2+7"}, {70, "2+2"},
      {74, "0+1"},    {75, " 5"},  {76, "5 "},  {77, "7+7+"}, {79, "4+5"}};
  for (const auto& [position, text] : placed)
    if (position < size) lines[position] = text;
  return lines;
}

TEST_F(GenerationTest, MakesTheDecisionsOfTheWholeTableScan) {
  struct Case {
    const char* what;
    RunInputs inputs;
    std::string error;  // how every run of the case ends
    uint64_t seeds = 25;
  };
  const std::vector<Case> cases = {
      {"few formulas left, many drops", {Items(10), Settings(1, 2, 60), {}}, ""},
      {"three lengths", {Items(10), Settings(1, 3, 200, 5), {}}, ""},
      {"every formula there is", {Items(11), Settings(2, 2, 66), {}}, ""},
      {"previous index forms", {Items(10), Settings(1, 2, 60), MixedPreviousLines(80)}, ""},
      {"previous index forms, every formula", {Items(10), Settings(1, 2, 65), MixedPreviousLines(64)}, ""},
      {"previous table shorter than Count", {Items(10), Settings(1, 2, 60), MixedPreviousLines(30)}, ""},
      {"previous blocks the last row: never ends",
       {Items(10), Settings(1, 2, 65), MixedPreviousLines(80)},
       "InputError"},
      {"progress steps", {Items(12), Settings(3, 5, 250, 0), {}}, ""},
      {"stopped", {Items(10), Settings(1, 3, 200), MixedPreviousLines(80), 37}, ""},
      {"progress throws", {Items(10), Settings(1, 3, 200), MixedPreviousLines(80), -1, 25}, "other: progress failed"},
      {"no formulas", {Items(10), Settings(1, 2, 0), MixedPreviousLines(20)}, ""},
      // Beyond 128 items the draws are sorted rather than counted, and an
      // index difference can take two bytes.
      {"128 items", {Items(128), Settings(1, 2, 3000), {}}, "", 3},
      {"129 items, every formula", {Items(129), Settings(1, 1, 129), MixedPreviousLines(80)}, "", 5},
      {"many items, long formulas", {Items(300), Settings(30, 45, 300), {}}, "", 5},
      {"many items, some drops", {Items(130), Settings(1, 2, 4000), MixedPreviousLines(80)}, "", 3},
      // More rows than the lookup's recent table holds: the earlier rows are
      // found in its large table.
      {"rows beyond the recent table, many drops", {Items(20), Settings(1, 4, 6000), MixedPreviousLines(80)}, "", 2},
  };
  for (const Case& c : cases) {
    for (uint64_t seed = 0; seed < c.seeds; ++seed) {
      SCOPED_TRACE(std::string(c.what) + ", clock seed " + std::to_string(seed));
      const Outcome ref = RunReference(c.inputs, seed);
      ASSERT_EQ(ref.error, c.error);
      ExpectSameOutcome(RunFast(c.inputs, seed), ref);
      if (HasFatalFailure()) return;
    }
  }
}

TEST_F(GenerationTest, PreviousGeneratedRowsBlockOnlyWhenTheyReadAsIndexForms) {
  // Items named by digits make final forms such as "1+2+7" that read as index
  // forms, so the tail of an earlier run can block candidates.
  std::vector<std::string> digitNames;
  for (int i = 0; i < 12; ++i) digitNames.push_back(std::to_string(i));
  for (const std::vector<std::string>& names : {digitNames, Items(12)}) {
    for (uint64_t seed = 0; seed < 20; ++seed) {
      SCOPED_TRACE(names[0] + ", clock seed " + std::to_string(seed));
      Start(seed + 1000);
      Generate(names, Settings(1, 3, 300));
      const FormulaTable earlier = table;

      RunInputs inputs{names, Settings(1, 3, 200), Lines(earlier)};
      ExpectSameOutcome(RunFast(inputs, seed, &earlier), RunReference(inputs, seed));
      if (HasFatalFailure()) return;
    }
  }
}

TEST_F(GenerationTest, PreviousIndexFormBlocksUntilItsRowIsOverwritten) {
  // 14 single-item formulas exist. "3" at row 12 blocks item 3 until row 12 is
  // written, so item 3 can only land in the last row; at row 13 it can never land.
  const std::vector<std::string> names = FourteenItems();
  for (uint64_t seed = 0; seed < 10; ++seed) {
    SCOPED_TRACE(seed);
    std::vector<std::string> previous(14);
    previous[12] = "3";
    Outcome done = RunFast({names, Settings(1, 1, 14), previous}, seed);
    EXPECT_EQ(done.error, "");
    ASSERT_EQ(done.lines.size(), 14u);
    EXPECT_EQ(done.lines[13].rfind(names[3] + "+", 0), 0u) << done.lines[13];

    previous[12].clear();
    previous[13] = "3";
    Outcome stuck = RunFast({names, Settings(1, 1, 14), previous}, seed);
    EXPECT_EQ(stuck.error, "InputError");
    ASSERT_EQ(stuck.lines.size(), 13u);
    for (const std::string& line : stuck.lines) EXPECT_EQ(line.rfind(names[3] + "+", 0), std::string::npos);
    EXPECT_EQ(stuck.log.back(), "done 13");
  }
}

TEST_F(GenerationTest, NoFormulasRequested) {
  Start(1, FormulaTable(std::vector<std::string>{"1+2", "old"}));
  Generate(FourteenItems(), Settings(10, 30, 0));
  EXPECT_TRUE(table.empty());
  EXPECT_EQ(progress.log, std::vector<std::string>{"total 0"});
}

// The log holds the total, then after every candidate the formulas accepted
// so far, one more or the same each time, up to Count.
void ExpectProgressRule(const RecordingProgress& progress, int64_t count) {
  ASSERT_FALSE(progress.log.empty());
  EXPECT_EQ(progress.log.front(), "total " + std::to_string(count));
  const std::vector<int64_t> done = progress.DoneCounts();
  EXPECT_EQ(done.size() + 1, progress.log.size());
  EXPECT_EQ(static_cast<int64_t>(done.size()), progress.Events());  // a question after every report
  int64_t before = 0;
  for (int64_t d : done) {
    ASSERT_TRUE(d == before || d == before + 1) << before << " then " << d;
    before = d;
  }
  EXPECT_EQ(before, count);
}

TEST_F(GenerationTest, ProgressFollowsTheAcceptedCount) {
  for (int32_t count : {50, 99, 100, 1000, 1234}) {
    SCOPED_TRACE(count);
    Start(static_cast<uint64_t>(count));
    // Lengths 1 to 2 of 10 items: 65 formulas, so drops are frequent at 50.
    Generate(Items(10), count <= 60 ? Settings(1, 2, count) : Settings(10, 30, count));
    ExpectProgressRule(progress, count);
  }
}

// Every row is names in ascending item order, each followed by "+", then an
// adjustment number below maxAdjust (0 when it is 0); no two rows share their
// items.
void ExpectFinalForms(const std::vector<std::string>& lines, const std::vector<std::string>& names, int32_t maxAdjust,
                      std::set<int32_t>* endings = nullptr) {
  std::set<std::vector<size_t>> seen;
  for (const std::string& line : lines) {
    std::vector<size_t> items;
    size_t pos = 0;
    for (;;) {
      size_t k = 0;
      while (k < names.size() && line.compare(pos, names[k].size() + 1, names[k] + "+") != 0) ++k;
      if (k == names.size()) break;
      items.push_back(k);
      pos += names[k].size() + 1;
    }
    ASSERT_FALSE(items.empty()) << line;
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end())) << line;
    EXPECT_TRUE(seen.insert(items).second) << "repeated: " << line;
    const std::string ending = line.substr(pos);
    ASSERT_FALSE(ending.empty()) << line;
    ASSERT_EQ(ending.find_first_not_of("0123456789"), std::string::npos) << line;
    const int32_t adjust = std::stoi(ending);
    EXPECT_EQ(std::to_string(adjust), ending);
    EXPECT_LT(adjust, std::max(maxAdjust, 1)) << line;
    if (endings) endings->insert(adjust);
  }
}

TEST_F(GenerationTest, FinishedRunHoldsDistinctFinalFormulas) {
  const std::vector<std::string> names = FourteenItems();
  for (int32_t maxAdjust : {0, 12}) {
    SCOPED_TRACE(maxAdjust);
    Start(7);
    Generate(names, Settings(10, 30, 2000, maxAdjust));
    ASSERT_EQ(table.size(), 2000u);
    EXPECT_TRUE(table.IsGenerated());
    std::set<int32_t> endings;
    ExpectFinalForms(Lines(table), names, maxAdjust, &endings);
    EXPECT_EQ(endings.size(), static_cast<size_t>(std::max(maxAdjust, 1)));
  }
}

// The run reads the system clock inline (not through ReseedClock), so it gets
// a run of its own. Under a hypervisor that counter can advance by nearly the
// same step from one reseed to the next, and then a candidate is nearly a
// function of its first reading: 1000 of the 3059 formulas of 1 to 4 items
// took millions of candidates on such a machine, which is the clock source as
// it is (the uniform source is the remedy), not a fault of the run. So the run
// is checked where formulas are plentiful, as at the window's defaults.
TEST_F(GenerationTest, SystemClockRun) {
  const std::vector<std::string> names = FourteenItems();
  SystemClock system;
  random = RandomSource{0, &system};
  Generate(names, Settings(10, 30, 1000));
  ASSERT_EQ(table.size(), 1000u);
  ExpectFinalForms(Lines(table), names, 12);
}

// FNV-1a over the lines, each followed by a line feed.
uint64_t Fingerprint(const std::vector<std::string>& lines) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (const std::string& line : lines) {
    for (unsigned char c : line + "\n") h = (h ^ c) * 0x100000001b3ull;
  }
  return h;
}

TEST_F(GenerationTest, ClockSourceMakesTheSameFormulasAsBefore) {
  // Recorded before the uniform source was added: the clock source from a
  // seeded clock, as `hengchuan-cli generate --seed 7` runs it.
  Start(7);
  Generate(FourteenItems(), Settings(10, 30, 2000));
  EXPECT_EQ(Fingerprint(Lines(table)), 0x10b258ac9d0a80deull) << table.Line(0);
}

TEST_F(GenerationTest, UniformRunIsRepeatableForASeed) {
  const std::vector<std::string> names = FourteenItems();
  std::vector<std::vector<std::string>> runs;
  for (uint64_t seed : {42, 42, 43}) {
    Start(0);
    GenerateUniform(names, Settings(10, 30, 2000), seed);
    runs.push_back(Lines(table));
    ExpectFinalForms(runs.back(), names, 12);
    ASSERT_EQ(runs.back().size(), 2000u);
  }
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_NE(runs[0], runs[2]);
}

// The window keeps one uniform source from run to run, so a stopped run must
// leave it where it always did: the formulas kept and the source's next
// draws were recorded before the run drew its candidates on a second thread.
TEST_F(GenerationTest, StoppedUniformRunLeavesTheSourceWhereItDid) {
  struct Case {
    int64_t stopAt;  // the candidate after which 中止 is seen
    TGenerationSettings settings;
    size_t kept;
    uint64_t fingerprint;
    std::vector<uint64_t> next;  // the source's next draws below 1,000,000
  };
  const std::vector<Case> cases = {
      {7, Settings(10, 30, 3000), 7, 0x7f6433d2183e5a5cull, {386280, 421556, 241652}},
      {5000, Settings(10, 30, 200000), 5000, 0xf776fdcafe1a8ac4ull, {409579, 43672, 231459}},
      {400, Settings(1, 3, 600), 205, 0xb794c0637f50b697ull, {54686, 53239, 186154}},
      {9000, Settings(1, 5, 10000), 7018, 0xb427ed4c50a81645ull, {582584, 703464, 360703}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stopAt);
    Start(0);
    progress.stopAtEvent = c.stopAt;
    UniformSource uniform(11);
    GenerateFormulas(FourteenItems(), c.settings, progress, uniform, table);
    ASSERT_EQ(table.size(), c.kept);
    EXPECT_EQ(Fingerprint(Lines(table)), c.fingerprint);
    std::vector<uint64_t> next;
    for (int k = 0; k < 3; ++k) next.push_back(uniform.Below(1000000));
    EXPECT_EQ(next, c.next);
  }
}

TEST(ShareOfDistinctFormulas, CountOverAllFormulas) {
  EXPECT_DOUBLE_EQ(ShareOfDistinctFormulas(Settings(4, 4, 1190), 14), 0.5);
  EXPECT_DOUBLE_EQ(ShareOfDistinctFormulas(Settings(1, 2, 65), 10), 1.0);
  EXPECT_DOUBLE_EQ(ShareOfDistinctFormulas(Settings(1, 2, 0), 0), 0.0);
  // Excluded formulas are not among those a run may make.
  EXPECT_DOUBLE_EQ(ShareOfDistinctFormulas(Settings(4, 4, 1190), 14, 1190), 1.0);
  EXPECT_DOUBLE_EQ(ShareOfDistinctFormulas(Settings(4, 4, 0), 14, 2380), 0.0);
}

// A clock read several times a tick: warned of before a run it cannot
// keep up with (the fewer the items and the shorter the formulas, the
// sooner), the share's warning joined to it; a fine clock, and no clock, add
// nothing.
TEST(PrepareRun, WarnsOfAClockTooCoarseForTheCount) {
  struct CoarseClock final : ReseedClock {
    double readings;
    explicit CoarseClock(double readings) : readings(readings) {}
    uint64_t Read() override { return 0; }
    double ReadingsPerTick() override { return readings; }
  };
  CoarseClock fine(0.05), coarse(1.4), coarser(30);
  const std::vector<std::string> fourteen = FourteenItems();
  EXPECT_EQ(ClockFormulasBeforeSlowing(0.05, 14, Settings(10, 30, 1)), UINT64_MAX);
  // Below what was measured at 10 MHz: 15,000 for 14 items, 1,000,000 for 140.
  const uint64_t reach = ClockFormulasBeforeSlowing(1.4, 14, Settings(10, 30, 1));
  EXPECT_GT(reach, 5000u);
  EXPECT_LE(reach, 20000u);
  EXPECT_GT(ClockFormulasBeforeSlowing(1.4, 140, Settings(10, 30, 1)), 500000u);
  EXPECT_LE(ClockFormulasBeforeSlowing(1.4, 140, Settings(10, 30, 1)), 1000000u);
  EXPECT_LT(ClockFormulasBeforeSlowing(1.4, 14, Settings(3, 8, 1)), reach / 20);

  EXPECT_EQ(PrepareRun(fourteen, Settings(10, 30, 1000000), nullptr, &fine), "");
  EXPECT_EQ(PrepareRun(fourteen, Settings(10, 30, 1000000), nullptr, nullptr), "");
  EXPECT_EQ(PrepareRun(fourteen, Settings(10, 30, static_cast<int32_t>(reach)), nullptr, &coarse), "");
  EXPECT_EQ(PrepareRun(fourteen, Settings(10, 30, 1000000), nullptr, &coarse),
            "这台电脑的计时器太粗，时钟随机源连续几次读到同一个值，生成约 1.7 万条以后会越来越慢，可能很久都生成不完");
  EXPECT_EQ(PrepareRun(fourteen, Settings(1, 1, 14), nullptr, &coarser),
            "生成条数是全部可能公式的 100.0 %，时钟随机源会抽到越来越多的重复公式，可能很久都生成不完；"
            "这台电脑的计时器太粗，时钟随机源连续几次读到同一个值，这次生成会很慢，可能很久都生成不完");
}

// The machines the tests run on read the cycle counter (or a nanosecond
// clock): every reading new.
TEST(PrepareRun, TheSystemClockHereIsFine) {
  SystemClock system;
  EXPECT_LT(system.ReadingsPerTick(), kCoarseClockReadings);
  EXPECT_EQ(system.ReadingsPerTick(), system.ReadingsPerTick());  // measured once
}

TEST_F(GenerationTest, UniformRunMakesEveryPossibleFormula) {
  struct Case {
    const char* what;
    RunInputs inputs;
  };
  const std::vector<Case> cases = {
      {"4 of 14", {FourteenItems(), Settings(4, 4, 2380), {}}},
      {"1 to 2 of 10", {Items(10), Settings(1, 2, 65), {}}},
      {"3 of 10, no adjustment", {Items(10), Settings(3, 3, 220, 0), {}}},
      {"129 single items", {Items(129), Settings(1, 1, 129), {}}},
      {"previous index forms", {Items(10), Settings(1, 2, 65), MixedPreviousLines(64)}},
      {"half of them", {Items(12), Settings(3, 3, 182), {}}},
      {"more than the lookup's recent table", {Items(9), Settings(1, 7, 11439), {}}},
  };
  for (const Case& c : cases) {
    for (uint64_t seed = 0; seed < 5; ++seed) {
      SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
      Start(0, FormulaTable(c.inputs.previous));
      GenerateUniform(c.inputs.names, c.inputs.settings, seed);
      ASSERT_EQ(table.size(), static_cast<size_t>(c.inputs.settings.Count));
      ExpectFinalForms(Lines(table), c.inputs.names, c.inputs.settings.MaxAdjust);
      ExpectProgressRule(progress, c.inputs.settings.Count);
      // Repeats never outnumber the accepted rows by much: the run turns to
      // the remaining formulas first.
      if (c.inputs.previous.empty()) {
        EXPECT_LE(progress.Events(), 2 * c.inputs.settings.Count + 70);
      }
      if (HasFatalFailure()) return;
    }
  }
}

TEST_F(GenerationTest, EverySingleItemFormula) {
  const std::vector<std::string> names = FourteenItems();
  for (uint64_t seed = 0; seed < 5; ++seed) {
    Start(seed);
    Generate(names, Settings(1, 1, 14));
    std::vector<std::string> lines = Lines(table);
    ASSERT_EQ(lines.size(), 14u);
    ExpectFinalForms(lines, names, 12);  // 14 distinct single items: all of them
  }

  Start(0);
  try {
    Generate(names, Settings(1, 1, 15));
    FAIL() << "15 single-item formulas of 14 items accepted";
  } catch (const InputError& e) {
    EXPECT_NE(std::string(e.what()).find(" 14 "), std::string::npos) << e.what();
  }
}

TEST_F(GenerationTest, RefusesImpossibleSettingsAndChangesNothing) {
  struct Case {
    TGenerationSettings settings;
    size_t items;
    const char* fragment;  // in the message
  };
  const std::vector<Case> cases = {
      {Settings(0, 5, 10), 14, "最短长度不能小于 1"},
      {Settings(-3, 5, 10), 14, "最短长度不能小于 1"},
      {Settings(6, 5, 10), 14, "不能大于最长长度"},
      {Settings(1, INT32_MAX, 10), 14, "2147483646"},
      {Settings(1, 5, -1), 14, "生成条数不能为负数"},
      {Settings(1, 5, 10, -1), 14, "最大调节数"},
      {Settings(2, 2, 106), 14, " 105 "},
      {Settings(1, 3, 1), 0, " 0 "},
      {Settings(10, 30, INT32_MAX), 14, "内存"},
      {Settings(1, INT32_MAX - 1, 1000), 14, "内存"},  // a billion items a formula on average
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.settings.MinLength) + ".." + std::to_string(c.settings.MaxLength) + " x" +
                 std::to_string(c.settings.Count) + " +" + std::to_string(c.settings.MaxAdjust));
    try {
      ValidateSettings(c.settings, c.items);
      ADD_FAILURE() << "accepted";
    } catch (const InputError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
      // A whole sentence: the error box adds no full stop of its own.
      EXPECT_TRUE(message.ends_with("。")) << message;
    }

    Start(1, FormulaTable(std::vector<std::string>{"1+2"}));
    random.RandomSeed = 99;
    EXPECT_THROW(Generate(Items(static_cast<int>(c.items)), c.settings), InputError);
    EXPECT_TRUE(progress.log.empty());
    EXPECT_EQ(Lines(table), std::vector<std::string>{"1+2"});
    EXPECT_EQ(random.RandomSeed, 99u);
  }
}

TEST_F(GenerationTest, StopKeepsTheAcceptedFormulasInFinalForm) {
  const std::vector<std::string> names = FourteenItems();
  for (int64_t stopAt : {1, 2, 50, 777}) {
    SCOPED_TRACE(stopAt);
    Start(static_cast<uint64_t>(stopAt));
    progress.stopAtEvent = stopAt;
    // Lengths 1 to 2 of 14 items: 119 formulas, so some candidates are dropped.
    Generate(names, Settings(1, 2, 119));
    const std::vector<int64_t> done = progress.DoneCounts();
    // No candidate after the stop: the last count reported is what is kept.
    EXPECT_EQ(done.size(), static_cast<size_t>(stopAt));
    EXPECT_EQ(static_cast<int64_t>(table.size()), done.back());
    ExpectFinalForms(Lines(table), names, 12);
  }
}

TEST_F(GenerationTest, ProgressFailureFinishesTheRunThenPropagates) {
  const std::vector<std::string> names = FourteenItems();
  for (bool badAlloc : {false, true}) {
    SCOPED_TRACE(badAlloc);
    Start(5, FormulaTable(std::vector<std::string>{"old"}));
    progress.throwAtEvent = 30;
    progress.throwBadAlloc = badAlloc;
    try {
      Generate(names, Settings(10, 30, 100));
      ADD_FAILURE() << "no exception";
    } catch (const InputError& e) {
      EXPECT_TRUE(badAlloc);
      EXPECT_NE(std::string(e.what()).find("内存不足"), std::string::npos) << e.what();
    } catch (const std::runtime_error& e) {
      EXPECT_FALSE(badAlloc);
      EXPECT_EQ(std::string(e.what()), "progress failed");
    }
    // 30 candidates, all accepted (ten or more of 14 items rarely repeat).
    EXPECT_EQ(table.size(), 30u);
    ExpectFinalForms(Lines(table), names, 12);
    EXPECT_EQ(progress.log.back(), "done 30");
  }
}

}  // namespace
}  // namespace hc
