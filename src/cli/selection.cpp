/*
 * Turns the selection options into the list of items a command works on. SelectItems checks that
 * one way of selecting was given, reads the attribute file, marks the chosen attributes in a
 * vector of flags parallel to attributes.names, and composes the items from the positions and the
 * marked names.
 */
#include "cli/selection.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "base/translation.h"
#include "base/utf8_path.h"
#include "cli/commands.h"
#include "elements/items.h"
#include "files/attribute_file.h"
#include "files/read_formula_file.h"

namespace hc::cli {

const std::vector<std::string> kSelectionOptions{"--attributes", "--positions", "--select", "--select-size"};

std::filesystem::path AttributeFileOf(const Args& args) {
  if (auto f = args.Get("--attributes")) return Utf8Path(*f);
  return LocateAttributeFile();
}

AttributeFile ReadAttributesOf(const Args& args, Console& console) {
  std::string problem;
  AttributeFile attributes = ReadAttributeFile(AttributeFileOf(args), &problem, InputEncodingOption(args, console));
  if (!problem.empty()) throw FileError(problem);
  // A zero byte is only reported: the attributes read are still returned, unlike a problem above,
  // which ends the command.
  if (attributes.zeroByte) console.Err(ZeroByteMessage(AttributeFileOf(args), *attributes.zeroByte) + "\n");
  return attributes;
}

std::vector<std::string> SelectItems(const Args& args, Console& console) {
  // Each Has counts as 0 or 1, so giving none (0) or two of them (2) is refused alike.
  const int ways = args.Has("--select") + args.Has(kSelectAll) + args.Has("--select-size");
  if (ways != 1) throw UsageError(Tr("hc::cli", "请用 --select、--select-all 或 --select-size 中的一个选择属性。"));
  const std::string positions = args.Get("--positions").value_or(DefaultPositions());
  const std::filesystem::path file = AttributeFileOf(args);
  const AttributeFile attributes = ReadAttributesOf(args, console);
  if (attributes.names.empty())
    throw InputError(Fill(Tr("hc::cli", "属性文件 \"%1\" 中没有属性（没有 [属性名] 一行）。"), {PathText(file)}));
  std::vector<bool> selected(attributes.names.size(), false);
  if (auto names = args.Get("--select")) {
    std::string list = *names;
    // One trailing comma is forgiven: "A,B," selects A and B. After "A,B,," an empty name remains
    // and is looked up like the others.
    if (!list.empty() && list.back() == ',') list.pop_back();
    size_t start = 0;
    for (;;) {
      size_t comma = list.find(',', start);
      std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      bool found = false;
      // Goes on after a match, so that sections sharing a name are all selected. Naming an
      // attribute twice changes nothing.
      for (size_t i = 0; i < attributes.names.size(); ++i)
        if (attributes.names[i] == name) selected[i] = found = true;
      if (!found)
        throw InputError(
            OptionMessage("--select", Fill(Tr("hc::cli", "属性文件 \"%1\" 中没有属性“%2”。"), {PathText(file), name})));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  } else if (args.Has(kSelectAll)) {
    selected.assign(selected.size(), true);
  } else {
    // Sizes by name at once: a file of 200,000 sections is not searched
    // through for each.
    std::unordered_map<std::string_view, size_t> sizes;
    // The keys are views into attributes.names, which must stay unchanged while the map is used.
    // For a repeated name emplace keeps the first section's size.
    for (size_t i = 0; i < attributes.names.size(); ++i) sizes.emplace(attributes.names[i], attributes.sizes[i]);
    ReadOption("--select-size", [&] {
      // The lookup does not test for a missing name: SelectByAttributeSize must ask only for names
      // out of attributes.names.
      SelectByAttributeSize(*args.Get("--select-size"), attributes.names, selected,
                            [&](std::string_view name) { return sizes.find(name)->second; });
    });
  }
  // Only --select-size can end with nothing selected: --select has thrown on an unknown name by
  // now, and --select-all marks at least one, as names is not empty.
  if (std::find(selected.begin(), selected.end(), true) == selected.end())
    throw InputError(OptionMessage(args.Has("--select-size") ? "--select-size" : "--select-all",
                                   Tr("hc::cli", "没有选中任何属性（各属性的成员数见 hengchuan-cli attributes）。")));
  CheckSelectedAttributeNames(attributes.names, selected);
  // The window keeps its items when the names are blank; here there is
  // nothing to keep.
  std::optional<std::vector<std::string>> items = ComposeItems(positions, attributes.names, selected);
  if (!items || items->empty())
    throw InputError(OptionMessage("--positions", Tr("hc::cli", "没有码位名（例如 平一,特码）。")));
  return *items;
}

}  // namespace hc::cli
