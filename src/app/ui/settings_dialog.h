#pragma once
// The settings dialog ("設定", ini_form): every option key but "Folder".
// It is loaded fresh at each opening and shown modally (exec() or open());
// "O K" and "適 用" save every key and refresh the settings globals at once,
// and give the race-card window's two program menu items their paths when
// that window is open.

#include <QDialog>
#include <array>

#include "context/app_context.h"
#include "context/option_keys.h"

class QButtonGroup;
class QCheckBox;
class QLabel;

namespace gallopex {

class PathCell;
class ThresholdCell;

class SettingsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SettingsDialog(AppContext& ctx, QWidget* parent = nullptr);

  // What the controls hold now.
  SettingsDialogValues values() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildFolderTab();
  QWidget* buildIndexTab();
  QWidget* buildOtherTab();
  void showValues(const SettingsDialogValues& v);
  void browse(int row);           // Command1(row) "参照"
  void apply(int k);              // Command2(k): 0 "O K", 1 "Cancel", 2 "適 用"
  bool save();

  AppContext& ctx_;
  std::array<PathCell*, 6> pathCells_{};  // Label2(0..5)
  std::array<QCheckBox*, 8> checks_{};    // Check2(0..7)
  QCheckBox* odds_ = nullptr;             // Check1
  QButtonGroup* kg_ = nullptr;            // Option3(0..1)
  QButtonGroup* oddsInput_ = nullptr;     // Option1(0..3)
  QButtonGroup* patVer_ = nullptr;        // Option2(0..2)
  ThresholdCell* kyakusitu_ = nullptr;    // Label4(0) with UpDown1(0)
  ThresholdCell* nakashuu_ = nullptr;     // Label4(1) with UpDown1(1)
};

}  // namespace gallopex
