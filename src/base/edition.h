#pragma once
// Which edition of the texts the user reads: Simplified Chinese (the texts as
// written), or Traditional Chinese as Taiwan or as Hong Kong and Macau word
// it (檔案/文件, 儲存/保存 …), and where its catalogue lies.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hc {

enum class Edition { Simplified, Taiwan, HongKong };

// The edition for display languages named as the system names them, most
// preferred first (platform::UiLanguages): the first Chinese one decides,
// Simplified where none is Chinese. Traditional are zh_TW, zh_HK, zh_MO and
// any zh_Hant ("-" or "_" between the parts, any ".charset" or "@modifier"
// after them): zh_HK and zh_MO, also as zh_Hant_HK, read Hong Kong's
// wording, the others Taiwan's. zh, zh_CN, zh_SG and zh_Hans_* are
// Simplified.
Edition EditionFor(const std::vector<std::string>& languages);

// The edition for the running user's display languages.
Edition SystemEdition();

// The catalogue's language: "zh_CN", "zh_TW" or "zh_HK".
std::string_view LanguageCode(Edition edition);

// The compiled catalogue of `edition`, hengchuan_zh_TW.qm and the like, where
// the program's folder `executableDir` has it: translations/ beside the
// program (the build folder, the Windows folder), else
// ../share/hengchuan/translations (installed). Empty for Simplified, which
// needs none, and where neither file is there.
std::filesystem::path CatalogueFile(Edition edition, const std::filesystem::path& executableDir);
// The same for the running program's folder.
std::filesystem::path CatalogueFile(Edition edition);

}  // namespace hc
