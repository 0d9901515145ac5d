#pragma once
// Text enters and leaves the program through files here. Inside, all text is
// UTF-8; files are GB18030 (byte-identical to GBK for every GBK character) or,
// where asked, UTF-8.
#include <string>
#include <string_view>

namespace hc {

enum class FileEncoding { Gb18030, Utf8 };

// "gb18030" or "utf-8" (also "utf8", "gbk"); InputError otherwise.
FileEncoding ParseEncodingName(std::string_view name);

// A file's bytes as UTF-8: read as UTF-8 after a UTF-8 byte-order mark (which
// is dropped), as GB18030 otherwise. A zero byte ends the text. Bytes that do
// not decode become U+FFFD and the reading goes on.
std::string DecodeFileText(std::string_view bytes);

// UTF-8 text as file bytes in the given encoding (no byte-order mark).
// Characters GB18030 cannot hold do not occur: it holds every one.
std::string EncodeFileText(std::string_view utf8, FileEncoding encoding);

}  // namespace hc
