/*
 * Gives tests a scratch folder of their own, plus whole-file reading, writing and listing.
 * Failures to create the folder or to open or write a file become exceptions, so a broken fixture
 * stops the test at once.
 */
#include "support/temp_dir.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "base/utf8_path.h"

namespace hc::test {

TempDir::TempDir() {
  static std::random_device entropy;
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  // The loop ends at the first folder that this call itself creates, so two objects cannot share
  // one even if they draw the same name.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = "hctest-";
    for (int i = 0; i < 8; ++i) name += "abcdefghijklmnopqrstuvwxyz0123456789"[entropy() % 36];
    path_ = base / name;
    // create_directory is false, not an error, when the name is taken.
    if (std::filesystem::create_directory(path_)) return;
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
  // The error_code overloads keep a failed cleanup from throwing out of the destructor. Owner
  // permissions come back first, as a folder without them could not be emptied.
  std::error_code ec;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write fixture " + PathText(file));
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + PathText(file));
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(PathText(e.path().filename()));
  // directory_iterator gives no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace hc::test
