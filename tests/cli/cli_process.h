#pragma once
// hengchuan-cli started as a separate process, its standard output and error
// going to files (POSIX; the Windows tests start it with CreateProcessW).
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace hc::test {

// Starts HC_CLI_PATH with `args` for a user whose language is `lang` (LANG;
// LANGUAGE, LC_ALL and LC_MESSAGES unset: the program's code page comes from
// it, platform/code_page.h), Simplified Chinese unless a test asks
// otherwise, and LANGUAGE set to `language` where one is given; its pid. (The child, should exec fail, ends with status
// 127.)
inline pid_t StartCli(const std::vector<std::string>& args, const std::filesystem::path& out,
                      const std::filesystem::path& err, const char* lang = "zh_CN.UTF-8",
                      const char* language = nullptr) {
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
    setenv("LANG", lang, 1);
    if (language) setenv("LANGUAGE", language, 1);
    std::vector<char*> argv{const_cast<char*>(HC_CLI_PATH)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(HC_CLI_PATH, argv.data());
    _exit(127);
  }
  return pid;
}

}  // namespace hc::test
#endif
