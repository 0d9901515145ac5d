// The journal reader on any bytes: a journal read is written back to the
// same text form and reads again as the same lines; the entries a journal in
// a folder may name all lie in that folder, their new contents under a
// temporary file's name; and finishing it, as the next touch of the folder
// does, changes nothing outside the folder, whatever the journal says.
#include <cstdlib>
#include <string>

#include "files/save_folder.h"
#include "files/save_journal.h"
#include "fuzz_support.h"

namespace {

namespace fs = std::filesystem;

// The folder the journal stands in, laid out anew for each input: an old
// group file and a temporary file holding its new content; beside the
// folder, a file no journal in it may touch.
fs::path LayOut(std::string_view journal) {
  const fs::path folder = hc::fuzz::ScratchDir() / "folder";
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder);
  hc::fuzz::WriteScratchFile("folder/g1.txt", "old\r\n");
  hc::fuzz::WriteScratchFile("folder/.hengchuan-aaaaaa.tmp", "new\r\n");
  hc::fuzz::WriteScratchFile("folder/.hengchuan-journal", journal);
  hc::fuzz::WriteScratchFile("outside.txt", "outside\r\n");
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hc::fuzz::Check;
  static const bool cache = [] {
    // The cache's journal and locks in the scratch folder, not the user's.
    return setenv("XDG_CACHE_HOME", (hc::fuzz::ScratchDir() / "cache").c_str(), 1) == 0;
  }();
  Check(cache, "setenv");
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const fs::path folder = LayOut(input);

  if (const std::optional<hc::JournalText> journal = hc::ReadJournal(input)) {
    const std::optional<hc::JournalText> again = hc::ReadJournal(hc::WriteJournal(*journal));
    Check(again && again->form == journal->form && again->lines == journal->lines, "written and read again: the same");
    std::string broken;
    if (const auto entries = hc::JournalEntries(*journal, folder, hc::JournalPlace::Folder, broken))
      for (const hc::JournalEntry& e : *entries) {
        Check(e.content.parent_path() == folder && e.target.parent_path() == folder, "names only its own folder");
        Check(hc::IsTemporaryName(e.content.filename().string()), "the new content under a temporary name");
      }
  }

  hc::FinishInterruptedSaveBeforeReading(folder / "g1.txt", hc::NoProgress());
  Check(hc::fuzz::ReadWholeFile(hc::fuzz::ScratchDir() / "outside.txt") == "outside\r\n", "nothing outside changes");
  for (const fs::directory_entry& entry : fs::directory_iterator(hc::fuzz::ScratchDir())) {
    const std::string name = entry.path().filename().string();
    Check(name == "folder" || name == "outside.txt" || name == "cache", "nothing is made outside the folder");
  }
  return 0;
}
