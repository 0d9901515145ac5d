// hengchuan-cli attributes: every attribute of the file with its size.
#include "cli/commands.h"
#include "cli/selection.h"

namespace hc::cli {

int RunAttributes(const Args& args, Console& console) {
  ExpectNoPositional(args);
  const AttributeFile attributes = ReadAttributesOf(args, console);
  std::string out;
  for (size_t i = 0; i < attributes.names.size(); ++i)
    out += attributes.names[i] + "\t" + std::to_string(attributes.sizes[i]) + "\n";
  console.Out(out);
  console.FlushOut();
  return 0;
}

}  // namespace hc::cli
