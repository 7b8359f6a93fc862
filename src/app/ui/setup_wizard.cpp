#include "app/ui/setup_wizard.h"

namespace gallopex {

SetupWizard::SetupWizard(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName("setting_wiz_form");
  setWindowTitle(QStringLiteral("環境設定ウィザード　（ステップ　０）"));
  setModal(false);
}

}  // namespace gallopex
