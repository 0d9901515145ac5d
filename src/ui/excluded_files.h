#pragma once
// The earlier formula files whose formulas the next run must not make again,
// in the status bar beside the random source: 排除… chooses them (their number
// of formulas is shown), 不排除 forgets them. The run reads them afresh, so a
// file that grew since it was chosen counts as it is then.
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <vector>

class QPushButton;

namespace hc {

class ElidedLabel;

class ExcludedFiles : public QWidget {
  Q_OBJECT

 public:
  explicit ExcludedFiles(QWidget* parent = nullptr);

  QPushButton* ChooseButton() const { return choose_; }
  QPushButton* ClearButton() const { return clear_; }

  const std::vector<std::filesystem::path>& Files() const { return files_; }
  // Files chosen, with the formulas they hold (lines that read as formulas).
  void SetFiles(std::vector<std::filesystem::path> files, uint64_t formulas);
  void Clear();
  // The buttons, held while a command runs (不排除 only with files chosen).
  void SetCommandsEnabled(bool enabled);
  // After a run: how many lines it used, and skipped as no formula of its items.
  void ShowUse(uint64_t used, uint64_t skipped);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // The buttons as wide as their captions in the current font.
  void FitButtons();

  std::vector<std::filesystem::path> files_;
  QPushButton* choose_;
  QPushButton* clear_;
  ElidedLabel* summary_;
};

}  // namespace hc
