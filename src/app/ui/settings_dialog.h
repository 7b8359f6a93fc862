#pragma once
// The settings dialog ("設定", ini_form): every option key but "Folder",
// shown modally; "O K" and "適 用" save the keys and refresh the settings
// globals at once.

#include <QDialog>

#include "app/app_context.h"

namespace gallopex {

class SettingsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SettingsDialog(AppContext& ctx, QWidget* parent = nullptr);

 private:
  AppContext& ctx_;
};

}  // namespace gallopex
