/*
 * Walks a window and all its descendant widgets, takes the caption of each label, button, group
 * box title, tab and menu or menu-bar action, and measures each full-width character in that
 * widget's font against its half-width counterpart. Any caption with one character that is no
 * wider is reported. ProgramFontInUse saves the application font, switches to the program's, and
 * restores the saved one when destroyed.
 */
#include "support/full_width_captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

#include "platform/ui/fonts.h"

namespace gallopex::testing {

namespace {

// The half-width counterpart of a full-width character, or none.
QChar halfWidthOf(QChar c) {
  // Full-width ASCII forms sit exactly 0xFEE0 above their ASCII counterparts: '５' U+FF15 maps to
  // '5' U+0035.
  if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E) return QChar(c.unicode() - 0xFEE0);
  if (c == QChar(0x30FB)) return QChar(0xFF65);  // ・ and ･
  if (c == QChar(0x3000)) return QLatin1Char(' ');
  return QChar();
}

bool drawsNarrow(const QFont& font, const QString& caption) {
  const QFontMetrics metrics(font);
  for (const QChar c : caption) {
    const QChar half = halfWidthOf(c);
    // Equal advance counts as narrow too, and one such character is enough to flag the whole
    // caption.
    if (!half.isNull() && metrics.horizontalAdvance(c) <= metrics.horizontalAdvance(half)) return true;
  }
  return false;
}

void check(std::vector<std::string>& out, const QObject& owner, const QFont& font, const QString& caption) {
  if (drawsNarrow(font, caption)) out.push_back((owner.objectName() + QStringLiteral(": ") + caption).toStdString());
}

}  // namespace

std::vector<std::string> narrowFullWidthCaptions(QWidget& window) {
  std::vector<std::string> out;
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  // findChildren leaves out the window itself, so it is added first.
  widgets.prepend(&window);
  for (QWidget* w : widgets) {
    if (auto* l = qobject_cast<QLabel*>(w)) check(out, *l, l->font(), l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) check(out, *b, b->font(), b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) check(out, *g, g->font(), g->title());
    if (auto* t = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < t->count(); ++i) check(out, *t, t->font(), t->tabText(i));
    if (auto* m = qobject_cast<QMenu*>(w))
      for (const QAction* a : m->actions()) check(out, *m, m->font(), a->text());
    if (auto* m = qobject_cast<QMenuBar*>(w))
      for (const QAction* a : m->actions()) check(out, *m, m->font(), a->text());
  }
  return out;
}

ProgramFontInUse::ProgramFontInUse() : before(QApplication::font()) { ui::useProgramFont(); }
ProgramFontInUse::~ProgramFontInUse() { QApplication::setFont(before); }

}  // namespace gallopex::testing
