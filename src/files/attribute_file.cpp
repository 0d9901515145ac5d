#include "files/attribute_file.h"

#include <cstdlib>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "base/errors.h"
#include "base/text_codec.h"
#include "base/translation.h"
#include "files/file_error.h"
#include "files/read_input_file.h"
#include "platform/code_page.h"
#include "platform/executable.h"
#include "platform/file_replacement.h"

namespace hc {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// `members` keeps the file's order; `seen` holds the same names, so a repeat is found without
// scanning the list.
struct Section {
  std::string name;
  std::vector<std::string> members;
  std::unordered_set<std::string> seen;
};

// Reads the whole file into its sections, merged by name, in file order.
// `missing` (when given) says whether the file was not there.
std::vector<Section> Parse(const std::filesystem::path& file, const ReadingRule& rule, bool* missing = nullptr,
                           std::optional<ZeroByte>* zeroByte = nullptr) {
  std::vector<Section> sections;
  const std::optional<FileBytes> bytes = ReadInputFileIfPresent(file);
  if (missing) *missing = !bytes;
  if (!bytes) return sections;  // a missing file or folder reads as empty
  const DetectedText detected = DetectEncoding(bytes->view(), rule);
  if (zeroByte) *zeroByte = detected.zeroByte;
  std::string text;
  AppendDecoded(detected.body, detected.encoding, text);

  std::unordered_map<std::string, size_t> byName;
  Section* current = nullptr;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line = Trim(std::string_view(text).substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      line.remove_prefix(1);
      std::string name(Trim(line.substr(0, line.find(']'))));
      auto [it, fresh] = byName.try_emplace(name, sections.size());
      if (fresh) sections.push_back(Section{name, {}, {}});
      current = &sections[it->second];
      continue;
    }
    if (!current) continue;
    std::string key(Trim(line.substr(0, line.find('='))));
    if (current->seen.insert(key).second) current->members.push_back(std::move(key));
  }
  return sections;
}

}  // namespace

std::filesystem::path ExecutableDir() {
  const std::filesystem::path exe = platform::ExecutablePath();
  if (!exe.empty()) return exe.parent_path();
  // With the error_code overload a failure gives an empty path instead of an exception.
  std::error_code ec;
  return std::filesystem::current_path(ec);
}

std::filesystem::path AttributeFilePath() { return ExecutableDir() / "mdata" / std::filesystem::path(u8"属性.ini"); }

std::filesystem::path UserDataDir(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) return xdgDataHome;
  if (home && *home) return std::filesystem::path(home) / ".local" / "share";
  return {};
}

namespace {

const std::filesystem::path kAttributeFileName = std::filesystem::path(u8"属性.ini");

// The Simplified sample the program ships, in GBK.
constexpr unsigned char kSimplifiedSample[] = {
#include "files/simplified_sample.inc"
};

// Whether `file` is the Simplified sample as shipped, unchanged.
bool IsSimplifiedSample(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::file_size(file, ec) != sizeof kSimplifiedSample || ec) return false;
  try {
    const std::optional<FileBytes> bytes = ReadInputFileIfPresent(file);
    return bytes && bytes->view() ==
                        std::string_view(reinterpret_cast<const char*>(kSimplifiedSample), sizeof kSimplifiedSample);
  } catch (const FileError&) {
    return false;
  }
}

// Copies `from` to `to` unless `to` exists; never replaces a file. True when
// `to` exists afterwards.
bool CopyIfMissing(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::optional<FileBytes> bytes;
  try {
    bytes = ReadInputFileIfPresent(from);
  } catch (const FileError&) {
    // A sample that cannot be read only means no copy was made; the caller then falls back to the
    // sample's own path.
    return false;
  }
  return bytes && platform::CreateFileIfMissing(to, bytes->view());
}

}  // namespace

std::filesystem::path LocateAttributeFile(const std::filesystem::path& executableDir,
                                          const std::filesystem::path& userDataDir, Edition edition) {
  std::error_code ec;
  const std::filesystem::path portable = executableDir / "mdata" / kAttributeFileName;
  if (std::filesystem::is_regular_file(portable, ec)) {
    // A Traditional user of a folder that carries both samples (the Windows
    // zip, the build folder) reads the Traditional one while the Simplified
    // one is as shipped: read as Big5, its GBK would be garbage.
    const std::filesystem::path traditional = executableDir / "mdata" / "zh_Hant" / kAttributeFileName;
    if (edition != Edition::Simplified && std::filesystem::is_regular_file(traditional, ec) &&
        IsSimplifiedSample(portable))
      return traditional;
    return portable;
  }

  const std::filesystem::path samples = (executableDir / ".." / "share" / "hengchuan" / "mdata").lexically_normal();
  std::filesystem::path sample = samples / "zh_Hant" / kAttributeFileName;
  if (edition == Edition::Simplified || !std::filesystem::is_regular_file(sample, ec))
    sample = samples / kAttributeFileName;
  const bool haveSample = std::filesystem::is_regular_file(sample, ec);
  if (userDataDir.empty()) return haveSample ? sample : portable;

  const std::filesystem::path user = userDataDir / "hengchuan" / "mdata" / kAttributeFileName;
  if (std::filesystem::exists(user, ec) || !haveSample) return user;
  std::filesystem::create_directories(user.parent_path(), ec);
  if (!ec && CopyIfMissing(sample, user)) return user;
  return sample;
}

std::filesystem::path LocateAttributeFile() {
  // The Traditional sample for a Traditional user, and where the system
  // reads Big5 (an English Windows set to Hong Kong's code page).
  Edition edition = SystemEdition();
  if (edition == Edition::Simplified && platform::AnsiCodePage() == platform::kBig5CodePage) edition = Edition::Taiwan;
#ifdef _WIN32
  // Windows keeps it beside the program (the installer and the zip put it
  // there); a HOME that a Unix-like shell sets there names no data folder.
  return LocateAttributeFile(ExecutableDir(), {}, edition);
#else
  return LocateAttributeFile(ExecutableDir(), UserDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")), edition);
#endif
}

size_t AttributeFile::SizeOf(std::string_view name) const {
  // Relies on names and sizes having one entry per section at the same index, as ReadAttributeFile
  // fills them.
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return sizes[i];
  return 0;
}

AttributeFile ReadAttributeFile(const std::filesystem::path& file, std::string* problem, const ReadingRule& rule) {
  AttributeFile result;
  bool missing = false;
  for (Section& s : Parse(file, rule, &missing, &result.zeroByte)) {
    result.names.push_back(std::move(s.name));
    result.sizes.push_back(s.members.size());
  }
  if (problem) *problem = missing ? Fill(Tr("hc::files", "属性文件 \"%1\" 不存在。"), {DisplayName(file)}) : "";
  return result;
}

std::vector<std::string> ReadAttributeNames(const std::filesystem::path& file, const ReadingRule& rule) {
  return ReadAttributeFile(file, nullptr, rule).names;
}

std::vector<std::string> ReadAttributeMembers(const std::filesystem::path& file, std::string_view name,
                                              const ReadingRule& rule) {
  for (Section& s : Parse(file, rule))
    if (s.name == name) return std::move(s.members);
  return {};
}

}  // namespace hc
