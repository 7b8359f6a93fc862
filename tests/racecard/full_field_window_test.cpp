// The race-card window and the odds entry on a race of 18 runners: the
// cells composed by position line up from row to row, every cell fits its
// column and every control of the odds entry can be seen and reached.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTabWidget>
#include <QTimer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <cstdlib>
#include <set>

#include "detail/ui/runner_detail_window.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/window_units.h"
#include "racecard/ui/main_form.h"
#include "printing/ui/window_prints.h"
#include "racecard/ui/odds_entry_dialog.h"
#include "support/designed_faces.h"
#include "support/full_field_day.h"
#include "support/full_width_captions.h"
#include "support/text_room.h"

namespace gallopex {
namespace {

struct FullField : testing::FullFieldDayFixture {
  QPointer<MainForm> form;
  FullField() {
    auto session = std::make_unique<RaceCardSession>(p.ctx);
    EXPECT_EQ(session->openRecentDay(0).outcome, DayOpeningOutcome::Opened);
    form = new MainForm(p.ctx, std::move(session));
    form->showPlaced();
    form->refreshOnActivate();
  }
  ~FullField() override {
    if (form) form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QLabel* cell(const char* array, int row) {
    auto* l = form->findChild<QLabel*>(QStringLiteral("%1_%2").arg(QString::fromLatin1(array)).arg(row));
    if (!l) ADD_FAILURE() << "no cell " << array << "_" << row;
    return l;
  }
};

// The widths in pixels of the lines of a cell's text, in its own font.
std::vector<int> lineWidths(const QLabel& l) {
  std::vector<int> widths;
  const QFontMetrics metrics(l.font());
  for (const QString& line : l.text().split(QRegularExpression(QStringLiteral("[\r\n]"))))
    widths.push_back(metrics.horizontalAdvance(line));
  return widths;
}

TEST_F(FullField, TextsComposedByPositionLineUpFromRowToRow) {
  std::set<int> marks;
  std::array<std::set<int>, 5> firstLines;
  for (int i = 1; i <= 18; ++i) {
    ASSERT_TRUE(cell("Label2", i)->isVisible()) << i;
    marks.insert(lineWidths(*cell("Label2", i))[0]);
    int k = 0;
    for (const char* run : {"Label12", "Label11", "Label10", "Label9", "Label8"}) {
      ASSERT_FALSE(cell(run, i)->text().isEmpty()) << run << " " << i;
      firstLines[static_cast<std::size_t>(k++)].insert(lineWidths(*cell(run, i))[0]);
    }
  }
  EXPECT_EQ(marks.size(), 1u);
  for (const auto& widths : firstLines) EXPECT_EQ(widths.size(), 1u);
  // The marks stand under their heads: the head is as wide as a mark text
  // with its finishing position (blank before the race).
  EXPECT_EQ(lineWidths(*cell("Label2", 0))[0], *marks.begin());
}

// In every display mode, and with each of the name column's four texts
// (name and jockey, results, place records, memo).
TEST_F(FullField, EveryCellFitsItsColumnInEveryDisplayMode) {
  for (int mode = 0; mode < 3; ++mode)
    for (const NameColumn column : {NameColumn::NameJockey, NameColumn::Results, NameColumn::PlaceRecord, NameColumn::Memo}) {
      form->setDisplayMode(mode);
      form->session().setNameColumn(column);
      form->showCard();
      ASSERT_EQ(cell("Label3", 0)->text(), QString::fromUtf8(nameColumnHead(column)));
      for (QLabel* l : form->findChildren<QLabel*>()) {
        if (!l->property("gridColumn").isValid() || !l->isVisible()) continue;
        for (const int width : lineWidths(*l))
          EXPECT_LE(width + 2 * l->indent(), l->contentsRect().width())
              << "mode " << mode << " " << l->objectName().toStdString() << " \"" << l->text().toStdString() << "\"";
      }
    }
}

// The legend's three lines (after a switch to another mode and back), the
// comment's three at the most (the axis and two rows of picks) and every
// other label's text have room in their designed boxes.
TEST_F(FullField, EveryLabelFitsItsTextInEveryDisplayMode) {
  for (const char* option : {"Option1_1", "Option1_0", "Option1_2", "Option1_0"}) {
    form->findChild<QRadioButton*>(QString::fromLatin1(option))->click();
    EXPECT_EQ(testing::controlsTooLowForTheirText(*form, testing::Controls::Labels), std::vector<std::string>{})
        << option;
  }
  EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Label15"))->text().count(QLatin1Char('\n')), 2);
  form->findChild<QLabel*>(QStringLiteral("Label26"))->setText(QStringLiteral("1 流し \n8-4-1-16-\n10-5-15"));
  EXPECT_EQ(testing::controlsTooLowForTheirText(*form, testing::Controls::Labels), std::vector<std::string>{});
}

// Full-width characters of the captions ("ＳＰ", "１つ戻る", "（成績）",
// "・" of the status bar and the memo menu) keep their full width, whatever
// the program's default font.
TEST_F(FullField, FullWidthCharactersOfTheCaptionsKeepTheirWidth) {
  testing::ProgramFontInUse programFont;
  auto session = std::make_unique<RaceCardSession>(p.ctx);
  session->openRecentDay(0);
  MainForm window(p.ctx, std::move(session));
  window.refreshOnActivate();
  EXPECT_EQ(testing::narrowFullWidthCaptions(window), std::vector<std::string>{});
  p.ctx.globals.odds = 0;
  OddsEntryDialog dialog(p.ctx, window.session().oddsEntryContext());
  EXPECT_EQ(testing::narrowFullWidthCaptions(dialog), std::vector<std::string>{});
}

// At the window's first size (9600 by 7200 twips) the two hints of the
// status bar share its width by their lengths; a hint cut short ends in
// "…" and shows whole as its tip.
TEST_F(FullField, TheStatusBarHintsShareTheFirstWindowSize) {
  GALLOPEX_SKIP_WITHOUT_DESIGNED_FACES();  // where the first hint is cut
  form->resize(ui::twips(9600), ui::twips(7200));
  QApplication::processEvents();
  EXPECT_EQ(form->width(), ui::twips(9600));
  auto* first = form->findChild<ui::ElidedLabel*>(QStringLiteral("StatusBar1_Panel1"));
  auto* second = form->findChild<ui::ElidedLabel*>(QStringLiteral("StatusBar1_Panel2"));
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(first->isVisible() && second->isVisible());
  for (ui::ElidedLabel* panel : {first, second}) {
    EXPECT_GT(panel->width(), form->width() / 4) << panel->objectName().toStdString();
    EXPECT_EQ(panel->toolTip(), panel->elided() ? panel->text() : QString()) << panel->objectName().toStdString();
  }
  EXPECT_TRUE(first->elided());
  EXPECT_GT(first->width(), second->width());  // the longer hint has the larger share
  form->resize(1600, 860);
  QApplication::processEvents();
  EXPECT_FALSE(first->elided());
  EXPECT_EQ(first->toolTip(), QString());
}

// Every control of the odds entry of a full field, with the final-odds
// button shown: inside the window, clear of every other control, its
// caption within it.
TEST_F(FullField, TheOddsEntryShowsEveryHorseAndButton) {
  p.ctx.globals.odds = 0;
  OddsEntryDialog dialog(p.ctx, form->session().oddsEntryContext());
  dialog.show();
  QApplication::processEvents();
  std::vector<QWidget*> controls;
  for (QWidget* w : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w->isVisible()) controls.push_back(w);
  for (int i = 0; i < 18; ++i)
    for (const QString& name : {QStringLiteral("Label4_%1").arg(i), QStringLiteral("Label3_%1").arg(i)}) {
      QWidget* w = dialog.findChild<QWidget*>(name);
      ASSERT_TRUE(w && w->isVisible()) << name.toStdString();
    }
  for (const char* name : {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "Text1"}) {
    QWidget* w = dialog.findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_TRUE(w && w->isVisible()) << name;
  }
  for (std::size_t a = 0; a < controls.size(); ++a) {
    EXPECT_TRUE(dialog.rect().contains(controls[a]->geometry())) << controls[a]->objectName().toStdString();
    for (std::size_t b = a + 1; b < controls.size(); ++b) {
      EXPECT_FALSE(controls[a]->geometry().intersects(controls[b]->geometry()))
          << controls[a]->objectName().toStdString() << " over " << controls[b]->objectName().toStdString();
    }
    if (auto* button = qobject_cast<QPushButton*>(controls[a])) {
      EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 6, button->width())
          << button->objectName().toStdString();
    }
  }
}

// With GALLOPEX_SCREENSHOTS naming a folder, pictures of the full field in
// the program's font are saved there as PNG: the race card in the three
// display modes (and at the window's first size), the odds entry, the
// detail window's three tabs, and the road of the newspaper print on a
// system without a printer (the file dialog, the printer setup).
TEST_F(FullField, Screenshots) {
  const char* folder = std::getenv("GALLOPEX_SCREENSHOTS");
  if (!folder) GTEST_SKIP() << "GALLOPEX_SCREENSHOTS not set";
  const QString dir = QString::fromLocal8Bit(folder);
  testing::ProgramFontInUse programFont;
  auto save = [&](QWidget& w, const QString& name) {
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"))) << name.toStdString();
  };
  form->resize(1180, 860);
  const char* const modes[] = {"sp", "vp", "conditions"};
  for (int mode = 0; mode < 3; ++mode) {
    form->setDisplayMode(mode);
    save(*form, QStringLiteral("race_card_18_%1").arg(QString::fromLatin1(modes[mode])));
  }
  form->setDisplayMode(0);
  form->resize(ui::twips(9600), ui::twips(7200));
  save(*form, QStringLiteral("race_card_18_first_size"));
  form->resize(1180, 860);

  p.ctx.globals.odds = 0;
  {
    OddsEntryDialog dialog(p.ctx, form->session().oddsEntryContext());
    dialog.show();
    save(dialog, QStringLiteral("odds_entry_18"));
  }

  RunnerDetailWindow detail(p.ui);
  detail.showRunner(p.ctx.folder, form->session().cells(), form->session().source(), 3);
  auto* tabs = detail.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
  for (int tab = 0; tab < 3; ++tab) {
    tabs->setCurrentIndex(tab);
    save(detail, QStringLiteral("detail_tab_%1").arg(tab + 1));
  }
  detail.close();

  if (ui::WindowPrinter::printerInstalled()) return;
  ui::WindowPrinter printer;
  const QString pdf = dir + QStringLiteral("/20200209_東京11R.pdf");  // the name offered
  QTimer::singleShot(100, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    dialog->resize(640, 420);
    save(*dialog, QStringLiteral("print_no_printer_file_dialog"));
    dialog->setDirectory(dir);
    QMetaObject::invokeMethod(dialog, "accept");
  });
  const RaceCardSession& s = form->session();
  ui::printNewspaperSheet(p.ctx, printer, s.cells(), s.source(), s.card().contents, form);
  EXPECT_TRUE(QFileInfo::exists(pdf));
  QTimer::singleShot(100, [&] {
    QWidget* setup = QApplication::activeModalWidget();
    ASSERT_TRUE(setup);
    save(*setup, QStringLiteral("print_no_printer_setup"));
    setup->close();
  });
  ui::showPrinterSetup(p.ctx.ui, printer, form);
  EXPECT_EQ(p.ui.titles(), std::vector<std::string>{"印刷確認"});  // "印刷しますか。", no error
}

}  // namespace
}  // namespace gallopex
