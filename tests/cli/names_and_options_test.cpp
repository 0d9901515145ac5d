// What the command line refuses before a run: item names whose formulas
// would repeat or could not be read back, and the one reading of options
// shared by every command.
#include <gtest/gtest.h>

#include "base/text_codec.h"
#include "base/utf8_path.h"
#include "captured_console.h"
#include "support/temp_dir.h"

namespace hc::cli {
namespace {

const std::string kSample = HC_SAMPLE_INI;

// Each setting below made formulas that `check` then found repeated, or that
// an exclusion could not read back, with exit 0.
TEST(ItemNames, SettingsWhoseFormulasWouldRepeatAreRefusedNamingTheItems) {
  test::TempDir dir;
  test::WriteBytes(dir / "a.ini", EncodeFileText("[生肖]\r\n鼠=1\r\n[一生肖]\r\n牛=1\r\n[生+肖]\r\n虎=1\r\n"
                                                 "[五行]\r\n金=1\r\n",
                                                 FileEncoding::Gb18030));
  const std::string ini = PathText(dir / "a.ini");
  struct Case {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{"--attributes", kSample, "--select", "生肖,五行", "--positions", "平一,平一,平二,平二,平三"},
       "参与项 “平一生肖”、“平二生肖”、“平一五行”、“平二五行” 不止一个（码位名重复，或码位名与属性名连起来相同），"
       "生成的公式会重复。"},
      {{"--attributes", ini, "--select", "生肖,一生肖,五行", "--positions", "平,平一,平二,平三"},
       "参与项 “平一生肖” 不止一个（码位名重复，或码位名与属性名连起来相同），生成的公式会重复。"},
      {{"--attributes", ini, "--select", "生+肖,五行", "--positions", "平一,平二,平三,平四,平五"},
       "属性 “生+肖” 的名字含有“+”，公式文件中用到它的公式无法读回，请在属性文件中改名。"},
      {{"--attributes", ini, "--select", "五行,生肖", "--positions", "平+一,平二,平三,平四,平五"},
       "参与项 “平+一生肖”、“平+一五行” 含有“+”，公式文件中的这些公式无法读回，请改名。"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words{"generate", "--min", "1", "--max", "1", "--count", "10", "--output",
                                   PathText(dir / "out.txt")};
    words.insert(words.end(), c.words.begin(), c.words.end());
    const Outcome r = RunCommand(words);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.err, c.message + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.txt"));
  }
}

}  // namespace
}  // namespace hc::cli
