#pragma once
// The setup wizard (setting_wiz_form): four steps over the settings that
// matter before the first intake, saved on "完了" in the last step. It does
// not block other windows.

#include <QDialog>
#include <array>

#include "context/app_context.h"
#include "context/option_keys.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace gallopex {

class PathCell;
class ThresholdCell;

class SetupWizard : public QDialog {
  Q_OBJECT
 public:
  explicit SetupWizard(AppContext& ctx, QWidget* parent = nullptr);

  int step() const { return step_; }
  // What the controls hold now.
  SetupWizardValues values() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildWelcome();
  QWidget* buildFolders();
  QWidget* buildOptions();
  QWidget* buildLast();
  void showValues(const SetupWizardValues& v);
  void showStep(int n);
  void stepWizard(int k);  // Command1(k): 0 "次へ"/"完了", 1 "戻る", 2 "ｷｬﾝｾﾙ"
  void browse(int k);      // Command2(k) "参照"
  bool finish();

  AppContext& ctx_;
  int step_ = 0;
  QStackedWidget* frames_ = nullptr;      // Frame1(0..3)
  QPushButton* next_ = nullptr;           // Command1(0)
  std::array<PathCell*, 2> pathCells_{};  // Label4(0) "DownLoad", Label4(1) "PAT WIN"
  std::array<QCheckBox*, 8> checks_{};    // Check2(0, 1, 2, 5, 6, 7)
  QButtonGroup* oddsInput_ = nullptr;     // Option1(1), Option1(3)
  QButtonGroup* patVer_ = nullptr;        // Option2(0..2)
  QButtonGroup* kg_ = nullptr;            // Option3(0..1)
  ThresholdCell* kyakusitu_ = nullptr;    // Label4(3) with UpDown1(0)
  ThresholdCell* nakashuu_ = nullptr;     // Label4(2) with UpDown1(1)
};

}  // namespace gallopex
