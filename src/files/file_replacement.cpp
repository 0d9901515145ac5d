#include "files/file_replacement.h"

#include <string>

#include "base/translation.h"
#include "files/file_error.h"
#include "files/save_folder.h"

namespace hc {

namespace {

// What a failed in-place write left: the file holds the first `written` new
// bytes, then the old ones beyond them.
std::string WhatTheFileHolds(const platform::PartlyWritten& e) {
  //: The bytes of the new content (%1), of which the file holds the first %2, then the rest of the old (%3 bytes).
  if (e.written < e.oldSize)
    return Fill(Tr("hc::files", "文件已被改动：现在是新内容（共 %1 字节）的前 %2 字节，其后是原有内容的其余 %3 字节。"),
                {e.total, e.written, e.oldSize - e.written});
  if (e.written < e.total)
    return Fill(Tr("hc::files", "文件已被改动：现在是新内容（共 %1 字节）的前 %2 字节，原有内容已不在。"),
                {e.total, e.written});
  return Fill(Tr("hc::files", "文件已被改动：现在是新内容（共 %1 字节）的前 %2 字节。"), {e.total, e.written});
}

}  // namespace

template <typename Call>
void FileReplacement::Calling(Call&& call) {
  try {
    call();
  } catch (const platform::ReadOnlyFile&) {
    throw FileError(Fill(Tr("hc::files", "文件 \"%1\" 是只读的。"), {DisplayName(target_)}));
  } catch (const platform::ForeignLink& e) {
    //: The file (%1), the link (%2) and the user who made it (%3).
    throw FileError(Fill(Tr("hc::files",
                            "无法写入文件 \"%1\"：符号链接 \"%2\" 是用户 %3 "
                            "放在人人可写的共享文件夹里的，不会跟着它写入。"),
                         {DisplayName(target_), DisplayName(e.path()), e.owner}));
  } catch (const platform::ForeignPipe& e) {
    //: The file (%1), the FIFO (named pipe) it is or leads to (%2) and the user who made it (%3).
    throw FileError(Fill(Tr("hc::files",
                            "无法写入文件 \"%1\"：管道 \"%2\" 是用户 %3 "
                            "放在人人可写的共享文件夹里的，不会写入它。"),
                         {DisplayName(target_), DisplayName(e.path()), e.owner}));
  } catch (const platform::PartlyWritten& e) {
    targetChanged_ = true;
    throw FileError(std::string(CannotWrite(target_, e.code().value()).what()) + WhatTheFileHolds(e));
  } catch (const platform::SystemError& e) {  // after the two above, which are SystemErrors too
    // The new content of a file written in place waits in the user's cache:
    // where that fails, the message names the cache, not the file.
    if (std::string_view(e.operation()) == "stage") {
      // No cache folder of the user's own: why, naming the one refused.
      if (e.path().empty())
        //: The file (%1) and the user's cache that is not the user's own, with why (%2).
        throw FileError(Fill(Tr("hc::files", "无法写入文件 \"%1\"：新内容无法暂存到%2。"),
                             {DisplayName(target_), NoCacheReason()}));
      //: The file (%1), the cache folder (%2) and the system's reason (%3).
      throw FileError(Fill(Tr("hc::files", "无法写入文件 \"%1\"：新内容无法暂存到用户的缓存 \"%2\"（%3）。"),
                           {DisplayName(target_), DisplayName(e.path()), SystemReason(e.code().value())}));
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
