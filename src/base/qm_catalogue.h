#pragma once
// The compiled catalogue (a .qm file, as Qt's lrelease writes it from a .ts
// file) read without Qt, so that the command-line tool shows the texts the
// window shows from the same file.
//
// A .qm file is 16 bytes of magic, then sections, each a tag byte and a
// 32-bit big-endian length. The messages section holds one record a
// message, each a run of tagged fields ending with tag 1: the context (7),
// the source text (6) and the comment (8) as UTF-8, each with a 32-bit
// length, and the translation (3) as UTF-16 big-endian (a length of
// 0xFFFFFFFF: none). Qt finds a message through the section of hashes; this
// reader reads every record instead, so it needs the context and source
// text, which lrelease writes unless told to leave them out (-idbased,
// "stripped" files): such records are skipped.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/translation.h"

namespace hc {

class QmCatalogue final : public Translator {
 public:
  struct Message {
    std::string context;
    std::string source;
    std::string translation;  // UTF-8
  };

  // The catalogue in `bytes`; nullopt when they are not one: another magic,
  // a section or field running past its end, a field of a kind lrelease does
  // not write, a translation of an odd number of bytes. A record with a
  // disambiguating comment is left out (Tr gives none), as is one without a
  // translation.
  static std::optional<QmCatalogue> Parse(std::string_view bytes);

  std::optional<std::string> Translate(std::string_view context, std::string_view source) const override;

  // Every message, ordered by context and then source text.
  const std::vector<Message>& messages() const { return messages_; }
  // The language the file names ("zh_TW"), empty when it names none.
  const std::string& language() const { return language_; }

 private:
  std::vector<Message> messages_;
  std::string language_;
};

// The catalogue in `file`; nullopt when the file is missing, cannot be read,
// is larger than 16 MB or is no catalogue.
std::optional<QmCatalogue> ReadQmCatalogue(const std::filesystem::path& file);

}  // namespace hc
