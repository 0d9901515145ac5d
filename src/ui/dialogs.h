#pragma once
// Every dialog a command of the window opens, behind one interface: the window
// shows the real ones, tests answer them from a script.
#include <QString>
#include <optional>

class QWidget;

namespace hc {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The file to save to, nullopt when cancelled. The real dialog completes
  // the name by the formula file name rule and asks before it names a file
  // that exists.
  virtual std::optional<QString> SaveFileName(QWidget* parent, const QString& filter) = 0;
  // The file to open, nullopt when cancelled.
  virtual std::optional<QString> OpenFileName(QWidget* parent, const QString& filter) = 0;
  // A folder of the file system, nullopt when cancelled.
  virtual std::optional<QString> FolderName(QWidget* parent, const QString& title) = 0;
  // The value prompt: true and `value` set when confirmed.
  virtual bool PromptValue(const QString& caption, const QString& prompt, QString& value) = 0;
  virtual void Information(QWidget* parent, const QString& caption, const QString& text) = 0;
  virtual void Error(QWidget* parent, const QString& caption, const QString& text) = 0;
};

// The real dialogs: the file dialogs dlgSave1 and dlgOpen1, the folder picker
// folder, the value prompt and message boxes.
class QtDialogs final : public Dialogs {
 public:
  std::optional<QString> SaveFileName(QWidget* parent, const QString& filter) override;
  std::optional<QString> OpenFileName(QWidget* parent, const QString& filter) override;
  std::optional<QString> FolderName(QWidget* parent, const QString& title) override;
  bool PromptValue(const QString& caption, const QString& prompt, QString& value) override;
  void Information(QWidget* parent, const QString& caption, const QString& text) override;
  void Error(QWidget* parent, const QString& caption, const QString& text) override;
};

}  // namespace hc
