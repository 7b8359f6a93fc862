#pragma once
// The setup wizard (setting_wiz_form): four steps over the settings that
// matter before the first intake, saved on "完了". Shown without blocking.

#include <QDialog>

#include "app/app_context.h"

namespace gallopex {

class SetupWizard : public QDialog {
  Q_OBJECT
 public:
  explicit SetupWizard(AppContext& ctx, QWidget* parent = nullptr);

 private:
  AppContext& ctx_;
};

}  // namespace gallopex
