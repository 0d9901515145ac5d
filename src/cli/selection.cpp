#include "cli/selection.h"

#include "elements/items.h"
#include "files/attribute_file.h"

namespace hc::cli {

const std::vector<std::string> kSelectionOptions{"--attributes", "--positions", "--select", "--select-size"};

std::filesystem::path AttributeFileOf(const Args& args) {
  if (auto f = args.Get("--attributes")) return std::filesystem::path(*f);
  return LocateAttributeFile();
}

std::vector<std::string> SelectItems(const Args& args) {
  const int ways = args.Has("--select") + args.Has(kSelectAll) + args.Has("--select-size");
  if (ways != 1) throw UsageError("请用 --select、--select-all 或 --select-size 中的一个选择属性。");
  const std::filesystem::path file = AttributeFileOf(args);
  const AttributeFile attributes = ReadAttributeFile(file);
  std::vector<bool> selected(attributes.names.size(), false);
  if (auto names = args.Get("--select")) {
    std::string list = *names;
    if (!list.empty() && list.back() == ',') list.pop_back();
    size_t start = 0;
    for (;;) {
      size_t comma = list.find(',', start);
      std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      bool found = false;
      for (size_t i = 0; i < attributes.names.size(); ++i)
        if (attributes.names[i] == name) selected[i] = found = true;
      if (!found) throw InputError("属性文件 " + file.string() + " 中没有属性“" + name + "”。");
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  } else if (args.Has(kSelectAll)) {
    selected.assign(selected.size(), true);
  } else {
    SelectByAttributeSize(*args.Get("--select-size"), attributes.names, selected,
                          [&](std::string_view name) { return attributes.SizeOf(name); });
  }
  const std::string positions = args.Get("--positions").value_or(std::string(kDefaultPositions));
  return ComposeItems(positions, attributes.names, selected).value_or(std::vector<std::string>{});
}

}  // namespace hc::cli
