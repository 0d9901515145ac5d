#include "files/file_replacement.h"

#include "files/file_error.h"

namespace hc {

FileReplacement::FileReplacement(const std::filesystem::path& target, Temporary temporary) : target_(target) {
  try {
    file_.emplace(target, temporary == Temporary::Named);
  } catch (const platform::SystemError& e) {
    throw CannotWrite(target_, e.code);
  }
}

FileReplacement::~FileReplacement() = default;

void FileReplacement::Write(std::string_view bytes) {
  try {
    file_->Write(bytes);
  } catch (const platform::SystemError& e) {
    throw CannotWrite(target_, e.code);
  }
}

void FileReplacement::Commit() {
  try {
    file_->Commit();
  } catch (const platform::SystemError& e) {
    throw CannotWrite(target_, e.code);
  }
}

FileReplacement::Mode FileReplacement::mode() const { return file_->mode(); }

}  // namespace hc
