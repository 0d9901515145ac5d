// hengchuan-cli items: the participating items of a selection, one a line.
#include "cli/commands.h"
#include "cli/selection.h"

namespace hc::cli {

int RunItems(const Args& args, Console& console) {
  ExpectNoPositional(args);
  std::string out;
  for (const std::string& item : SelectItems(args, console)) out += item + "\n";
  console.Out(out);
  console.FlushOut();
  return 0;
}

}  // namespace hc::cli
