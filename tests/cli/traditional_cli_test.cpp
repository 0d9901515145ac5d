// hengchuan-cli started by a user who reads Traditional Chinese (LANGUAGE,
// as on Linux): its help and messages come from the catalogue beside it, in
// Taiwan's or Hong Kong's wording. (The Windows build reads Windows' display
// language instead, which the tests' Wine prefix sets to Simplified;
// cli_at_code_page_950 runs the Windows build in Traditional.)
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>

#include "cli_process.h"
#include "sample_attributes.h"
#include "support/temp_dir.h"

namespace hc {
namespace {

struct TraditionalRun {
  int status = -1;
  std::string out, err;
};

TraditionalRun RunCliReading(const char* language, const std::vector<std::string>& args) {
  test::TempDir dir;
  const pid_t pid = test::StartCli(args, dir / "out", dir / "err", "C.UTF-8", language);
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::ReadBytes(dir / "out"), test::ReadBytes(dir / "err")};
}

TEST(TraditionalCli, HelpAndMessagesReadAsTheUsersEditionWordsThem) {
  const std::vector<std::string> plus{"generate",
                                      "--attributes",
                                      test::kSample,
                                      "--select",
                                      "生肖",
                                      "--positions",
                                      "平+,二,三,四,五,六,七,八,九,十",
                                      "--count",
                                      "10"};
  struct Case {
    const char* language;
    std::string helpLine, message;
  } cases[] = {
      {"zh_TW", "  --attributes FILE   屬性檔案（預設：", "含有「+」，公式檔案中的這些公式無法讀回，請改名。\n"},
      {"zh_Hant_TW", "  --attributes FILE   屬性檔案（預設：", "含有「+」，公式檔案中的這些公式無法讀回，請改名。\n"},
      {"en:zh_HK", "  --attributes FILE   屬性文件（預設：", "含有「+」，公式文件中的這些公式無法讀回，請改名。\n"},
      {"zh_MO.UTF-8", "  --attributes FILE   屬性文件（預設：", "含有「+」，公式文件中的這些公式無法讀回，請改名。\n"},
      {"zh_CN", "  --attributes FILE   属性文件（默认：", "含有“+”，公式文件中的这些公式无法读回，请改名。\n"},
  };
  for (const Case& c : cases) {
    const TraditionalRun help = RunCliReading(c.language, {"--help"});
    EXPECT_EQ(help.status, 0) << c.language;
    EXPECT_NE(help.out.find("\n" + c.helpLine), std::string::npos) << c.language << "\n" << help.out;
    const TraditionalRun refused = RunCliReading(c.language, plus);
    EXPECT_EQ(refused.status, 2) << c.language;
    EXPECT_TRUE(refused.err.ends_with(c.message)) << c.language << ": " << refused.err;
  }
  // The default position names are the edition's too.
  const TraditionalRun items = RunCliReading("zh_TW", {"items", "--attributes", test::kSample, "--select", "波色"});
  EXPECT_TRUE(items.out.starts_with("平一波色\n")) << items.out;
  EXPECT_TRUE(items.out.ends_with("\n特碼波色\n")) << items.out;
}

TEST(TraditionalCli, JsonReportsReadTheSameInEveryEdition) {
  test::TempDir dir;
  test::WriteBytes(dir / "f.txt", "平一生肖+3\r\n没有加号\r\n");
  const TraditionalRun text = RunCliReading("zh_TW", {"check", (dir / "f.txt").string()});
  EXPECT_NE(text.out.find("沒有「+」"), std::string::npos) << text.out;
  const TraditionalRun json =
      RunCliReading("zh_TW", {"check", (dir / "f.txt").string(), "--json", "--encoding", "utf-8"});
  EXPECT_NE(json.out.find("\"reason\": \"没有“+”\""), std::string::npos) << json.out;
}

}  // namespace
}  // namespace hc
#endif
