/*
 * Stands in for the Dialogs interface so that commands run without a box opening or waiting for
 * input. A test fills the answer queues first; each asking override then records its arguments and
 * pops the front of its own queue, so answers must be queued in the order the questions of that
 * kind come. The file, folder and prompt overrides share Take for this, while notices and
 * statistics are only recorded and need no answer.
 */
#pragma once
// Dialogs answered from a script set up before the click, and a record of
// what the commands asked and showed. An unanswered dialog fails the test and
// counts as cancelled.
#include <gtest/gtest.h>

#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "engine/formula_stats.h"
#include "ui/dialogs.h"

namespace hc::test {

class ScriptedDialogs final : public Dialogs {
 public:
  struct Message {
    QString kind;  // "information" or "error"
    QString caption;
    QString text;
  };
  struct Prompt {
    QString caption;
    QString prompt;
    QString initial;
  };

  // Answers, taken in order; nullopt cancels.
  std::deque<std::optional<QString>> saveNames, openNames, folders, promptAnswers;
  // An empty list is still an answer; only nullopt cancels.
  std::deque<std::optional<QStringList>> openNameLists;
  // Answers to questions: the index of the choice, -1 closes the box.
  std::deque<int> choices;
  // Answers to the unsaved question, and whether "不再提醒" is ticked.
  struct UnsavedReply {
    UnsavedAnswer answer;
    bool dontRemind = false;
  };
  std::deque<UnsavedReply> unsavedReplies;
  // The unsaved questions asked, and whether each offered "不再提醒".
  std::vector<QString> unsavedQuestions;
  // Grows in step with unsavedQuestions, so the same index in both means the same question.
  std::vector<bool> offeredDontRemind;

  // What was asked and shown.
  std::vector<QString> filters;
  std::vector<QString> folderTitles;
  std::vector<Prompt> prompts;
  std::vector<Message> messages;
  std::vector<QString> questions;
  struct Shown {
    FormulaStatistics statistics;
    QString origin;
  };
  std::vector<Shown> statistics;
  // Counts save, open and folder dialogs alike, cancelled ones included.
  int fileDialogsOpened = 0;

  std::optional<QString> SaveFileName(QWidget*, const QString& filter) override {
    ++fileDialogsOpened;
    filters.push_back(filter);
    return Take(saveNames, "save dialog");
  }
  std::optional<QString> OpenFileName(QWidget*, const QString& filter) override {
    ++fileDialogsOpened;
    filters.push_back(filter);
    return Take(openNames, "open dialog");
  }
  std::optional<QStringList> OpenFileNames(QWidget*, const QString&, const QString& filter) override {
    ++fileDialogsOpened;
    filters.push_back(filter);
    return Take(openNameLists, "open dialog for several files");
  }
  std::optional<QString> FolderName(QWidget*, const QString& title) override {
    ++fileDialogsOpened;
    folderTitles.push_back(title);
    return Take(folders, "folder picker");
  }
  // The value is recorded before the answer overwrites it, so Prompt::initial keeps what the box
  // would have shown at first. On cancel the caller's value stays as it was.
  bool PromptValue(QWidget*, const QString& caption, const QString& prompt, QString& value) override {
    prompts.push_back({caption, prompt, value});
    std::optional<QString> answer = Take(promptAnswers, "value prompt");
    if (!answer) return false;
    value = *answer;
    return true;
  }
  void Information(QWidget*, const QString& caption, const QString& text) override {
    messages.push_back({QStringLiteral("information"), caption, text});
  }
  void Error(QWidget*, const QString& caption, const QString& text) override {
    messages.push_back({QStringLiteral("error"), caption, text});
  }

  int Choose(QWidget*, const QString&, const QString& text, const QStringList&) override {
    questions.push_back(text);
    if (choices.empty()) {
      ADD_FAILURE() << "unexpected question: " << text.toStdString();
      return -1;
    }
    const int answer = choices.front();
    choices.pop_front();
    return answer;
  }
  // A null dontRemind means the tick was not offered; the scripted tick is then dropped.
  UnsavedAnswer AskUnsaved(QWidget*, const QString& text, bool* dontRemind) override {
    unsavedQuestions.push_back(text);
    offeredDontRemind.push_back(dontRemind != nullptr);
    if (unsavedReplies.empty()) {
      ADD_FAILURE() << "unexpected unsaved question: " << text.toStdString();
      return UnsavedAnswer::Cancel;
    }
    const UnsavedReply reply = unsavedReplies.front();
    unsavedReplies.pop_front();
    if (dontRemind) *dontRemind = reply.dontRemind;
    return reply.answer;
  }
  // Keeps a copy, so a test can look at the statistics after the caller's are gone.
  void Statistics(QWidget*, const FormulaStatistics& shown, const QString& origin) override {
    statistics.push_back({shown, origin});
  }

  // The filters and folder titles need no test of their own, as each comes with a counted file
  // dialog. Answers left in the queues do not matter here.
  bool Untouched() const {
    return fileDialogsOpened == 0 && prompts.empty() && messages.empty() && questions.empty() && statistics.empty() &&
           unsavedQuestions.empty();
  }

 private:
  // Tells a scripted cancel from a missing answer: with {nullopt, "a"} queued, the first call
  // cancels quietly, the second gives "a", and a third records a failure and cancels. ADD_FAILURE
  // does not stop the test, so a value must still be returned.
  template <class T>
  static std::optional<T> Take(std::deque<std::optional<T>>& answers, const char* what) {
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected " << what;
      return std::nullopt;
    }
    std::optional<T> answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace hc::test
