#include "files/read_excluded.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "base/utf8_path.h"
#include "files/file_replacement.h"
#include "files/save_folder.h"
#include "support/counting_progress.h"
#include "support/temp_dir.h"

namespace hc {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Items() { return {"平一生肖", "平二生肖", "平三生肖"}; }

// The one reader of excluded files, for the window's 排除… and the CLI's
// --exclude: a save into a file's folder that was cut short is finished
// before the file is read, so the formulas excluded are those the file
// holds once whole; what the files held besides formulas is said.
TEST(ReadExcluded, FinishesASaveCutShortFirstAndSaysWhatTheFilesHeld) {
  test::TempDir dir;
  // A save whose write in place failed after its first bytes (a kill there
  // does the same): its journal and its new content wait beside old.txt.
  test::WriteBytes(dir / "old.txt", "平一生肖+1\r\n");
  {
    SaveFolder folder(dir.path(), NoProgress());
    const platform::InjectedErrors injected{.rename = EBUSY, .writeFailsAfter = 4};
    FileReplacement out(dir / "old.txt", FileReplacement::Temporary::Named, &injected);
    out.Write("平一生肖+平二生肖+1\r\n平三生肖+2\r\n");
    out.Prepare();
    EXPECT_THROW(folder.PlaceAll({&out}), PlacementFailed);
  }
  test::WriteBytes(dir / "zero.txt", std::string("平二生肖+3\r\n\0rest", 18));
  test::CountingProgress progress;
  std::vector<fs::path> started;
  const ExcludedFilesRead read = ReadExcludedFiles({dir / "old.txt", dir / "zero.txt"}, Items(), progress,
                                                   [&](const fs::path& file) { started.push_back(file); });
  EXPECT_TRUE(progress.Heard(WorkNotice::Kind::InterruptedSaveFinished, "old.txt"));
  EXPECT_EQ(started, (std::vector<fs::path>{dir / "old.txt", dir / "zero.txt"}));
  EXPECT_EQ(read.formulas->Formulas(), 3u);  // the two of the finished save and one before the zero byte
  ASSERT_EQ(read.findings.size(), 1u);
  EXPECT_NE(read.findings[0].find("zero.txt 第 2 行有零字节"), std::string::npos) << read.findings[0];
}

}  // namespace
}  // namespace hc
