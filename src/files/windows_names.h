#pragma once
// Names that Windows does not keep as a file's or a folder's: a device's
// name (CON, PRN, AUX, NUL, COM1–COM9, LPT1–LPT9, and COM¹, COM², COM³,
// LPT¹, LPT², LPT³, which Windows 11 reads alike), in any case, with or
// without an extension, reaches the device: a save to nul.txt writes
// nothing and reports success, one to con.txt fails with an I/O error. A
// name ending in a dot or a space loses them: a.txt. is a.txt, another
// file than the one the save checked. Saves refuse both before anything is
// written.
//
// Refused on Windows only. On Linux these names are ordinary files, and a
// save writes them whole, onto a FAT or exFAT stick too (exfat-fuse keeps
// con.txt and a.txt. as they are named); only a Windows machine the stick
// is taken to then cannot open them by name, which a save on Linux cannot
// tell from the folder (a stick mounted through FUSE looks like any other
// FUSE folder), and refusing aux.txt on every Linux folder for it would
// refuse a name people use there.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hc {

enum class NameOf { File, Folder };

// The first name in `path` (the file a save writes, or the folder a group
// save writes into) that Windows does not keep, as the message that names it
// and the rule: "文件名 "nul.txt" 不能用：NUL 是 Windows 的设备名（…）。请换一个
// 名字。" (文件夹名 for the name of a folder); nullopt
// where it keeps them all. "." and ".." are kept.
std::optional<std::string> WindowsNameProblem(const std::filesystem::path& path, NameOf what);

// Whether this system's saves refuse those names: on Windows.
#ifdef _WIN32
inline constexpr bool kRefusesWindowsNames = true;
#else
inline constexpr bool kRefusesWindowsNames = false;
#endif

// Before a save to `path` writes or makes anything: InputError with
// WindowsNameProblem's message where kRefusesWindowsNames; nothing
// elsewhere.
void CheckNameWindowsKeeps(const std::filesystem::path& path, NameOf what);

}  // namespace hc
