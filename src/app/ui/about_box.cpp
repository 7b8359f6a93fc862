/*
 * Builds the fixed-size modal about box: two title labels, the base-time version line, greyed
 * credits and an "O K" button that accepts. Sizes and places are given in twips and converted by
 * the window-unit helpers.
 */
#include "app/ui/about_box.h"

#include <QLabel>
#include <QPushButton>

#include "platform/ui/screen_centre.h"
#include "platform/ui/window_units.h"
#include "app/about.h"
#include "platform/ui/fonts.h"

namespace gallopex {

using ui::twipsRect;

AboutBox::AboutBox(const ProgramFolder& folder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("ver_form"));
  setFont(ui::gothicFont(9));
  setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
  setModal(true);
  // 6375 × 3375 twips, converted to pixels by ui::twips; the labels span the full 6375 width so
  // their centred text sits in the middle.
  setFixedSize(ui::twips(6375), ui::twips(3375));

  // Each label is a child of the dialog, which owns and deletes it; the lambda returns it for
  // further styling.
  auto centred = [this](const QString& name, const QString& text, QRect place, const QFont& font) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    l->setGeometry(place);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(font);
    return l;
  };
  const QFont title = ui::minchoFont(21.75, true);
  centred(QStringLiteral("Label2_0"), QStringLiteral("Gallopex For Win32 "), twipsRect(0, 120, 6375, 555), title);
  centred(QStringLiteral("Label2_1"), QStringLiteral("Ver. 1.13"), twipsRect(0, 660, 6375, 555), title);
  // Read from time.dbf each time a box is built, so a table installed since the last opening shows
  // its version.
  centred(QStringLiteral("Label3"), QString::fromStdString(baseTimeVersionLine(folder)),
          twipsRect(0, 1290, 6375, 300), ui::gothicFont(10.5));
  auto* credits = centred(QStringLiteral("Label4"),
                          QStringLiteral("Copyright (C) Norve Project\n"
                                         "競馬データ：ZEP"),
                          twipsRect(0, 1740, 6375, 600), ui::gothicFont(9));
  // The placeholder-text palette role draws the credits in the style's dimmed colour.
  credits->setForegroundRole(QPalette::PlaceholderText);

  auto* ok = new QPushButton(QStringLiteral("O K"), this);
  ok->setObjectName(QStringLiteral("command1_0"));
  ok->setGeometry(twipsRect(2467, 2640, 1440, 420));
  // As the default button, "O K" is pressed by Return.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  // Centred on the screen, not on its owner.
  ui::centreOnScreen(*this);
}

}  // namespace gallopex
