#include "files/file_replacement.h"

#include <string>

#include "files/file_error.h"
#include "files/save_folder.h"

namespace hc {

namespace {

// What a failed in-place write left: the file holds the first `written` new
// bytes, then the old ones beyond them.
std::string WhatTheFileHolds(const platform::PartlyWritten& e) {
  std::string text = "文件已被改动：现在是新内容（共 " + std::to_string(e.total) + " 字节）的前 " +
                     std::to_string(e.written) + " 字节";
  if (e.written < e.oldSize)
    text += "，其后是原有内容的其余 " + std::to_string(e.oldSize - e.written) + " 字节";
  else if (e.written < e.total)
    text += "，原有内容已不在";
  return text + "。";
}

}  // namespace

template <typename Call>
void FileReplacement::Calling(Call&& call) {
  try {
    call();
  } catch (const platform::ReadOnlyFile&) {
    throw FileError("文件 \"" + DisplayName(target_) + "\" 是只读的。");
  } catch (const platform::ForeignLink& e) {
    throw FileError("无法写入文件 \"" + DisplayName(target_) + "\"：符号链接 \"" + DisplayName(e.path()) +
                    "\" 是用户 " + e.owner + " 放在人人可写的共享文件夹里的，不会跟着它写入。");
  } catch (const platform::PartlyWritten& e) {
    targetChanged_ = true;
    throw FileError(std::string(CannotWrite(target_, e.code().value()).what()) + WhatTheFileHolds(e));
  } catch (const platform::SystemError& e) {  // after the two above, which are SystemErrors too
    // The new content of a file written in place waits in the user's cache:
    // where that fails, the message names the cache, not the file.
    if (std::string_view(e.operation()) == "stage") {
      // No cache folder of the user's own: why, naming the one refused.
      if (e.path().empty())
        throw FileError("无法写入文件 \"" + DisplayName(target_) + "\"：新内容无法暂存到" + NoCacheReason() + "。");
      throw FileError("无法写入文件 \"" + DisplayName(target_) + "\"：新内容无法暂存到用户的缓存 \"" +
                      DisplayName(e.path()) + "\"（" + SystemReason(e.code().value()) + "）。");
    }
    throw CannotWrite(target_, e.code().value());
  }
}

FileReplacement::FileReplacement(const std::filesystem::path& target, Temporary temporary,
                                 const platform::InjectedErrors* injected)
    : target_(target) {
  Calling([&] {
    file_.emplace(target, platform::ReplacementOptions{
                              temporary == Temporary::Named,
                              StagingFolderFor(target.has_parent_path() ? target.parent_path() : "."), injected});
  });
}

FileReplacement::~FileReplacement() = default;

void FileReplacement::Write(std::string_view bytes) {
  Calling([&] { file_->Write(bytes); });
}

void FileReplacement::Prepare() {
  Calling([&] { file_->Prepare(); });
}

void FileReplacement::Place() {
  Calling([&] { file_->Place(); });
}

FileReplacement::Mode FileReplacement::mode() const { return file_->mode(); }

}  // namespace hc
