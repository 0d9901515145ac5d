#pragma once
// Every dialog a command of the window opens, behind one interface: the window
// shows the real ones, tests answer them from a script.
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace hc {

struct FormulaStatistics;

// The answers to the question before unsaved formulas are thrown away.
enum class UnsavedAnswer { Save, Discard, Cancel };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The file to save to, nullopt when cancelled. The real dialog (the
  // system's own where there is one) completes the name by the formula file
  // name rule and then asks before it names a file that exists.
  virtual std::optional<QString> SaveFileName(QWidget* parent, const QString& filter) = 0;
  // The file to open, nullopt when cancelled.
  virtual std::optional<QString> OpenFileName(QWidget* parent, const QString& filter) = 0;
  // One or more files to open, nullopt when cancelled.
  virtual std::optional<QStringList> OpenFileNames(QWidget* parent, const QString& title, const QString& filter) = 0;
  // A folder of the file system, nullopt when cancelled. The real picker
  // shows the files in the folder too, and makes a folder whose name is typed
  // in when it does not exist yet.
  virtual std::optional<QString> FolderName(QWidget* parent, const QString& title) = 0;
  // The value prompt: true and `value` set when confirmed.
  virtual bool PromptValue(QWidget* parent, const QString& caption, const QString& prompt, QString& value) = 0;
  virtual void Information(QWidget* parent, const QString& caption, const QString& text) = 0;
  virtual void Error(QWidget* parent, const QString& caption, const QString& text) = 0;
  // A question with one button a choice: the index of the one pressed, -1
  // when the box is closed.
  virtual int Choose(QWidget* parent, const QString& caption, const QString& text, const QStringList& choices) = 0;
  // Before unsaved formulas are thrown away: 保存 / 不保存 / 取消 (closing
  // the box cancels). With `dontRemind`, the box "不再提醒" is offered and
  // its state returned there.
  virtual UnsavedAnswer AskUnsaved(QWidget* parent, const QString& text, bool* dontRemind) = 0;
  // The statistics of the formulas on show, with charts, until closed.
  virtual void Statistics(QWidget* parent, const FormulaStatistics& statistics, const QString& origin) = 0;
};

// The real dialogs: the save and open dialogs (the system's own where there
// is one), the folder picker (Qt's own, which shows the files in the
// folder), the value prompt and message boxes. Each opens over its parent's
// window, on that window's screen and in its font (the window scales its
// font with the screen); a message box is never narrower than its title.
class QtDialogs final : public Dialogs {
 public:
  std::optional<QString> SaveFileName(QWidget* parent, const QString& filter) override;
  std::optional<QString> OpenFileName(QWidget* parent, const QString& filter) override;
  std::optional<QStringList> OpenFileNames(QWidget* parent, const QString& title, const QString& filter) override;
  std::optional<QString> FolderName(QWidget* parent, const QString& title) override;
  bool PromptValue(QWidget* parent, const QString& caption, const QString& prompt, QString& value) override;
  void Information(QWidget* parent, const QString& caption, const QString& text) override;
  void Error(QWidget* parent, const QString& caption, const QString& text) override;
  int Choose(QWidget* parent, const QString& caption, const QString& text, const QStringList& choices) override;
  UnsavedAnswer AskUnsaved(QWidget* parent, const QString& text, bool* dontRemind) override;
  void Statistics(QWidget* parent, const FormulaStatistics& statistics, const QString& origin) override;
};

// Gives a dialog the font of `parent`'s window, so that it is as large as
// the window's own text.
void TakeWindowFont(QWidget* dialog, const QWidget* parent);

}  // namespace hc
