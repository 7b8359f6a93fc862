#pragma once
// The keyboard odds entry (odds_form): a small fixed dialog where the odds
// of the shown race are typed horse by horse and stored.

#include <QDialog>
#include <array>

#include "context/app_context.h"
#include "racecard/odds_entry.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace gallopex {

class OddsEntryDialog : public QDialog {
  Q_OBJECT
 public:
  OddsEntryDialog(AppContext& ctx, const OddsEntryContext& race, QWidget* parent = nullptr);

  OddsEntry& entry() { return entry_; }

  // The buttons and the Enter key, as the user reaches them.
  void pressEnter();
  void stepBack();
  void stepForward();
  void reload();
  void takeFinalOdds();
  void store();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showEntry();

  AppContext& ctx_;
  OddsEntry entry_;
  QLabel* current_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QPushButton* store_ = nullptr;
  std::array<QLabel*, 18> cells_{};
};

}  // namespace gallopex
