// A failed platform call throws one kind of error, whatever the call: the
// errno value (comparable with std::errc on every system), the operation and
// the path it was made on.
#include "platform/system_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/file_replacement.h"
#include "platform/input_handle.h"
#include "support/temp_dir.h"

namespace hc::platform {
namespace {

namespace fs = std::filesystem;

TEST(SystemError, NamesTheErrorTheOperationAndThePath) {
  test::TempDir dir;
  const fs::path missing = dir / "没有的文件.txt";
  try {
    InputHandle in(missing);
    ADD_FAILURE() << "opened a missing file";
  } catch (const SystemError& e) {
    EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
    EXPECT_STREQ(e.operation(), "open");
    EXPECT_EQ(e.path(), missing);
  }

  // An in-place write that fails part way is a SystemError too, with what
  // the file now holds.
  const fs::path file = dir / "f.txt";
  test::WriteBytes(file, "old content");
  const InjectedErrors failing{.rename = EBUSY, .writeFailsAfter = 4};
  try {
    FileReplacement out(file, {.namedTemporary = false, .stagingFolder = {}, .injected = &failing});
    out.Write("NEW!new");
    out.Commit();
    ADD_FAILURE() << "the write did not fail";
  } catch (const PartlyWritten& e) {
    const SystemError& base = e;
    EXPECT_EQ(base.code(), std::errc::io_error);
    EXPECT_STREQ(base.operation(), "write");
    EXPECT_EQ(base.path(), file);
    EXPECT_EQ(e.written, 4u);
    EXPECT_EQ(e.total, 7u);
  }
}

}  // namespace
}  // namespace hc::platform
