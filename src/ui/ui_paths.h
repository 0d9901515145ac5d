#pragma once
// Text of the window as file paths and back, and the filter of its file dialogs.
#include <QDir>
#include <QString>
#include <filesystem>

namespace hc {

inline const QString kFormulaFilter = QStringLiteral("公式文本 (*.txt)");

// A name chosen in a dialog as a path (UTF-8 inside, whatever the system),
// with the system's own separators, so that the messages naming it write it
// as the system does ("C:\\用户\\…", not Qt's "C:/用户/…").
inline std::filesystem::path PathOf(const QString& name) {
  const QByteArray utf8 = QDir::toNativeSeparators(name).toUtf8();
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()), static_cast<size_t>(utf8.size())));
}

}  // namespace hc
