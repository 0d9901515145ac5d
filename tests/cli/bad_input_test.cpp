// The table of bad inputs in docs/cli.md, run row by row: each command line, in a
// folder of fixture files, gives the exit status and the one-line message the
// table shows, prints nothing on standard output and changes no file.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <map>

#include "base/text_codec.h"
#include "base/utf8_path.h"
#include "captured_console.h"
#include "support/temp_dir.h"

namespace hc::cli {
namespace {

struct Row {
  std::string line;  // the table line, for failure messages
  std::vector<std::string> words;
  int status = 0;
  std::string message;
};

// Words as a shell splits them: blanks separate, '…' quotes (so '' is an
// empty word).
std::vector<std::string> ShellWords(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i == text.size()) break;
    std::string word;
    while (i < text.size() && text[i] != ' ') {
      if (text[i] == '\'') {
        const size_t close = text.find('\'', i + 1);
        word += text.substr(i + 1, close - i - 1);
        i = close + 1;
      } else {
        word += text[i++];
      }
    }
    words.push_back(word);
  }
  return words;
}

// The text between the first pair of backticks of a table cell.
std::string InBackticks(const std::string& cell) {
  const size_t open = cell.find('`'), close = cell.rfind('`');
  return open == std::string::npos || close == open ? "" : cell.substr(open + 1, close - open - 1);
}

// The rows of the table under "## Bad input" in docs/cli.md.
std::vector<Row> TableRows() {
  const std::string guide = test::ReadBytes(HC_CLI_GUIDE);
  const size_t section = guide.find("\n## Bad input");
  EXPECT_NE(section, std::string::npos);
  std::vector<Row> rows;
  size_t pos = guide.find('\n', section + 1);
  while (pos != std::string::npos && pos + 1 < guide.size()) {
    const size_t end = guide.find('\n', pos + 1);
    const std::string line = guide.substr(pos + 1, end - pos - 1);
    pos = end;
    if (line.rfind("## ", 0) == 0) break;
    if (line.rfind("| `", 0) != 0) continue;
    std::vector<std::string> cells;
    for (size_t p = 1; p < line.size();) {
      const size_t bar = line.find(" |", p);
      if (bar == std::string::npos) break;
      cells.push_back(line.substr(p, bar - p));
      p = bar + 2;
    }
    if (cells.size() < 3) {
      ADD_FAILURE() << "a table row needs the input, the status and the message: " << line;
      continue;
    }
    std::string command = InBackticks(cells[0]);
    if (command.rfind("hengchuan-cli ", 0) == 0) command.erase(0, 14);
    rows.push_back({line, ShellWords(command), std::stoi(cells[1]), InBackticks(cells[2])});
  }
  return rows;
}

// Every file of a folder with its bytes (folders and pipes by name only).
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    files[PathText(entry.path())] = entry.is_regular_file() ? test::ReadBytes(entry.path()) : "";
  return files;
}

// The fixture folder the rows name their files in, made the working folder
// while the rows run.
class BadInput : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    GTEST_SKIP() << "the table's rows name a FIFO and /dev/zero, and give Linux's texts for system errors";
#endif
    test::WriteBytes(dir_ / "属性.ini", test::ReadBytes(Utf8Path(HC_SAMPLE_INI)));
    test::WriteBytes(dir_ / "无节.ini", "; 只有注释\nx=1\n");
    test::WriteBytes(dir_ / "加号.ini", EncodeFileText("[生+肖]\r\n鼠=1\r\n", FileEncoding::Gb18030));
    std::filesystem::create_directory(dir_ / "文件夹");
#ifndef _WIN32
    ASSERT_EQ(mkfifo((dir_ / "管道.ini").c_str(), 0600), 0);
#endif
    test::WriteBytes(dir_ / "公式.txt",
                     EncodeFileText("平一生肖+1\r\n平二生肖+2\r\n平三生肖+3\r\n", FileEncoding::Gb18030));
    test::WriteBytes(dir_ / "特码.txt", "平一特码+1\n平二特码+2\n");
    test::WriteBytes(dir_ / "空.txt", "");
    test::WriteBytes(dir_ / "旧.txt", "旧的内容\r\n");
    // An earlier group save whose 组2.txt cannot be replaced by a file.
    std::filesystem::create_directories(dir_ / "旧组" / Utf8Path("组2.txt"));
    test::WriteBytes(dir_ / "旧组" / Utf8Path("组1.txt"), "旧的分组\r\n");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override {
    if (!previous_.empty()) std::filesystem::current_path(previous_);
  }

  test::TempDir dir_;
  std::filesystem::path previous_;
};

TEST_F(BadInput, EveryRowOfTheTableInTheCliGuideSaysWhatItShows) {
  const std::vector<Row> rows = TableRows();
  EXPECT_GE(rows.size(), 20u);
  for (const Row& row : rows) {
    const auto before = Snapshot(dir_.path());
    const Outcome r = RunCommand(row.words);
    EXPECT_EQ(r.status, row.status) << row.line;
    EXPECT_EQ(r.err, row.message + "\n") << row.line;
    EXPECT_EQ(r.out, "") << row.line;
    EXPECT_EQ(Snapshot(dir_.path()), before) << "a file changed: " << row.line;
  }
}

}  // namespace
}  // namespace hc::cli
