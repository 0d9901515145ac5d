#pragma once
// Text of the window as file paths and back.
#include <QDir>
#include <QString>
#include <filesystem>

#include "base/utf8_path.h"

namespace hc {

// A name chosen in a dialog as a path (UTF-8 inside, whatever the system).
inline std::filesystem::path PathOf(const QString& name) {
  const QByteArray utf8 = name.toUtf8();
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()), static_cast<size_t>(utf8.size())));
}

// A path as the window shows it, in the system's separators.
inline QString ShownPath(const std::filesystem::path& path) {
  return QDir::toNativeSeparators(QString::fromStdString(PathText(path)));
}

}  // namespace hc
