#include "app/ui/settings_dialog.h"

namespace gallopex {

SettingsDialog::SettingsDialog(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName("ini_form");
  setWindowTitle(QStringLiteral("設定"));
  setModal(true);
}

}  // namespace gallopex
