#include "files/write_formula_file.h"

#include <optional>
#include <string>

#include "files/file_error.h"
#include "files/file_replacement.h"
#include "files/formula_text.h"
#include "files/save_folder.h"
#include "files/windows_names.h"

namespace hc {

bool WriteFormulaFile(const std::filesystem::path& file, const FormulaTable& table, FileEncoding encoding, size_t first,
                      size_t count, Progress& progress) {
  CheckNameWindowsKeeps(file, NameOf::File);
  if (encoding == FileEncoding::Big5)
    if (const std::optional<char32_t> missing = CheckSaveCharacters(table, encoding, first, count).missing())
      throw FileError(CannotWrite(file, NotInEncodingText(*missing, encoding)).what() + NothingChanged());
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  // The rows into `out`, its bytes on the disk reported as they get there;
  // false when a stop came first.
  const auto render = [&](FileReplacement& out) {
    try {
      RenderFormulaText(table, encoding, first, count, [&](std::string_view bytes, size_t) {
        out.Write(bytes);
        progress.SetDone(out.Flushed());
        if (progress.Cancelled()) throw WorkCancelled{};
      });
    } catch (const WorkCancelled&) {
      return false;
    }
    return true;
  };
  const uint64_t estimate = EstimatedFileBytes(table, encoding, first, count);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
      !std::filesystem::is_directory(status)) {
    // A device, a FIFO, /dev/stdout: written directly, as a plain overwrite
    // would; nothing to take or to check in its folder. A FIFO's open waits
    // for a reader, and a stop (Ctrl-C) that ends the wait ends the save,
    // nothing written.
    std::optional<FileReplacement> out;
    try {
      out.emplace(file);
    } catch (const FileError&) {
      if (progress.Cancelled()) return false;
      throw;
    }
    progress.SetTotal(estimate);
    if (!render(*out)) return false;
    out->Commit();
    return true;
  }
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  SaveFolder saving(folder, progress);
  if (!saving.held()) return false;
  if (const std::optional<std::string> reason = saving.NoRoomFor(estimate)) throw CannotWrite(file, *reason);
  // A file that stands gets a named temporary file, which a journal can
  // name should its placing turn into a write in place.
  const bool stands = std::filesystem::exists(status);
  FileReplacement out(file,
                      stands ? FileReplacement::Temporary::Named : FileReplacement::Temporary::UnnamedWherePossible);
  progress.SetTotal(estimate);
  if (!render(out)) return false;
  out.Prepare();
  // The last piece on the disk: the whole file, as large as it came out.
  progress.SetTotal(out.Flushed());
  progress.SetDone(out.Flushed());
  if (progress.Cancelled()) return false;
  try {
    saving.PlaceAll({&out});
  } catch (const PlacementFailed& failure) {
    throw FileError(failure.message + (failure.journalKept ? failure.Note() : ""));
  }
  return true;
}

}  // namespace hc
