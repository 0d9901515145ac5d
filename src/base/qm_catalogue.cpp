/*
 * Parses a compiled translation catalogue into a list of messages and looks translations up in it.
 * ReadQmCatalogue loads a file of limited size and hands its bytes to Parse, which walks the
 * sections with one Reader and the records of each messages section with another. Usable messages
 * are then sorted by context and source text, the order Translate's binary search relies on. A
 * broken section or record gives no catalogue rather than a partial one.
 */
#include "base/qm_catalogue.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "base/text_codec.h"
#include "platform/input_handle.h"
#include "platform/system_error.h"

namespace hc {

namespace {

constexpr std::string_view kMagic("\x3C\xB8\x64\x18\xCA\xEF\x9C\x95\xCD\x21\x1C\xBF\x60\xA1\xBD\xDD", 16);
constexpr unsigned char kMessagesSection = 0x69;
constexpr unsigned char kLanguageSection = 0xA7;
constexpr uint64_t kLargestFile = 16 << 20;

// The fields of a message record.
enum Field : unsigned char {
  kEnd = 1,
  kSourceText16 = 2,  // Qt 3's, not written since
  kTranslation = 3,
  kContext16 = 4,  // Qt 3's
  kObsolete1 = 5,  // four bytes
  kSourceText = 6,
  kContext = 7,
  kComment = 8,
};

constexpr uint32_t kNoTranslation = 0xFFFFFFFF;

// Reads the bytes front to back; every read fails (false) rather than run
// past the end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() const { return bytes_.empty(); }
  bool Byte(unsigned char& b) {
    if (bytes_.empty()) return false;
    b = static_cast<unsigned char>(bytes_[0]);
    bytes_.remove_prefix(1);
    return true;
  }
  bool Word(uint32_t& w) {
    if (bytes_.size() < 4) return false;
    w = 0;
    // Big-endian; the cast keeps bytes from 0x80 up from being sign-extended. 00 00 01 02 gives
    // 258.
    for (int i = 0; i < 4; ++i) w = w << 8 | static_cast<unsigned char>(bytes_[i]);
    bytes_.remove_prefix(4);
    return true;
  }
  bool Bytes(uint32_t n, std::string_view& out) {
    if (bytes_.size() < n) return false;
    out = bytes_.substr(0, n);
    bytes_.remove_prefix(n);
    return true;
  }
  // A 32-bit length and that many bytes.
  bool Counted(std::string_view& out) {
    uint32_t n;
    return Word(n) && Bytes(n, out);
  }

 private:
  // What is still unread. It is a view, so the bytes must outlive the reader and the views that
  // Bytes and Counted hand out.
  std::string_view bytes_;
};

// One record; false when it is broken. `message` is left without a source
// where the record has none.
bool ReadRecord(Reader& in, QmCatalogue::Message& message, bool& hasComment, bool& hasTranslation) {
  hasComment = hasTranslation = false;
  bool hasSource = false;
  for (;;) {
    unsigned char field;
    std::string_view value;
    if (!in.Byte(field)) return false;
    switch (field) {
      case kEnd:
        if (!hasSource) message.source.clear();
        return true;
      case kTranslation: {
        uint32_t n;
        if (!in.Word(n)) return false;
        // Tested before the parity check, which would reject this odd marker as a length. The
        // field has no text to read, and the record goes on.
        if (n == kNoTranslation) break;
        if (n % 2 || !in.Bytes(n, value)) return false;
        // The first of a plural's forms; Tr has no plurals.
        if (!hasTranslation) {
          message.translation.clear();
          AppendDecoded(value, SourceEncoding::Utf16Be, message.translation);
          hasTranslation = true;
        }
        break;
      }
      case kSourceText:
        if (!in.Counted(value)) return false;
        message.source = value;
        hasSource = true;
        break;
      case kContext:
        if (!in.Counted(value)) return false;
        message.context = value;
        break;
      case kComment:
        if (!in.Counted(value)) return false;
        // An empty comment counts as none, so such a message stays usable.
        hasComment = hasComment || !value.empty();
        break;
      case kSourceText16:
      case kContext16:
        if (!in.Counted(value)) return false;
        break;
      case kObsolete1:
        if (!in.Bytes(4, value)) return false;
        break;
      default:
        // An unknown tag has no known length, so nothing after it could be found.
        return false;
    }
  }
}

// References into `m`, with no strings copied; valid while `m` lives.
auto Key(const QmCatalogue::Message& m) { return std::tie(m.context, m.source); }

}  // namespace

std::optional<QmCatalogue> QmCatalogue::Parse(std::string_view bytes) {
  if (!bytes.starts_with(kMagic)) return std::nullopt;
  QmCatalogue catalogue;
  Reader file(bytes.substr(kMagic.size()));
  while (!file.AtEnd()) {
    unsigned char tag;
    std::string_view section;
    if (!file.Byte(tag) || !file.Counted(section)) return std::nullopt;
    if (tag == kLanguageSection) catalogue.language_ = section;
    // Counted has already consumed the section's bytes, so the loop stands at the next tag.
    if (tag != kMessagesSection) continue;
    Reader records(section);
    while (!records.AtEnd()) {
      Message message;
      bool hasComment, hasTranslation;
      if (!ReadRecord(records, message, hasComment, hasTranslation)) return std::nullopt;
      if (!hasComment && hasTranslation && !message.source.empty()) catalogue.messages_.push_back(std::move(message));
    }
  }
  // Stable, so of messages with equal keys the first in the file comes first and is the one
  // Translate finds.
  std::stable_sort(catalogue.messages_.begin(), catalogue.messages_.end(),
                   [](const Message& a, const Message& b) { return Key(a) < Key(b); });
  return catalogue;
}

std::optional<std::string> QmCatalogue::Translate(std::string_view context, std::string_view source) const {
  const auto key = std::tuple(context, source);
  // Views compare as the strings in Key do, so this order matches the sort.
  const auto it = std::lower_bound(messages_.begin(), messages_.end(), key, [](const Message& m, const auto& k) {
    return std::tuple<std::string_view, std::string_view>(m.context, m.source) < k;
  });
  if (it == messages_.end() || it->context != context || it->source != source) return std::nullopt;
  return it->translation;
}

std::optional<QmCatalogue> ReadQmCatalogue(const std::filesystem::path& file) {
  if (file.empty()) return std::nullopt;
  std::string bytes;
  try {
    platform::InputHandle in(file);
    const platform::InputHandle::Description what = in.Describe();
    // Checked before the buffer is sized to the file.
    if (what.kind != platform::InputHandle::Kind::Regular || what.size > kLargestFile) return std::nullopt;
    bytes.resize(static_cast<size_t>(what.size));
    size_t filled = 0;
    // A read may return fewer bytes than asked; zero means the file ended before its described
    // size, and the resize below drops the unfilled rest.
    while (filled < bytes.size()) {
      const size_t n = in.Read(bytes.data() + filled, bytes.size() - filled);
      if (n == 0) break;
      filled += n;
    }
    bytes.resize(filled);
  } catch (const platform::SystemError&) {
    // A missing or unreadable catalogue leaves the texts as written.
    return std::nullopt;
  }
  return QmCatalogue::Parse(bytes);
}

}  // namespace hc
