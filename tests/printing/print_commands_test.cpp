// The print commands of the race-card window without a printer: each print
// offers a PDF file named after the race shown, by the race's own date.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <filesystem>

#include "app/ui/race_card_views.h"
#include "printing/ui/window_printer.h"
#include "racecard/race_card_session.h"
#include "racecard/ui/main_form.h"
#include "support/race_day.h"

namespace gallopex {
namespace {

struct PrintCommands : testing::RaceDayFixture {
  ui::WindowPrinter printer;
  QPointer<MainForm> form;
  std::vector<QString> offered;  // the names of the files offered; every dialog is cancelled

  void SetUp() override {
    if (ui::WindowPrinter::printerInstalled()) GTEST_SKIP() << "this machine has a printer";
    printer.setPdfFileChooser([this](QWidget*, const QString& suggested) {
      offered.push_back(QFileInfo(suggested).fileName());
      return QString();
    });
    auto session = std::make_unique<RaceCardSession>(p.ctx);
    ASSERT_EQ(session->openRecentDay(0).outcome, DayOpeningOutcome::Opened);
    form = new MainForm(p.ctx, std::move(session));
    new RaceCardViews(p.ctx, *form, printer);
    form->showPlaced();
    form->refreshOnActivate();
  }
  void TearDown() override {
    if (form) form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The names offered by the newspaper print and the window print.
  std::vector<QString> namesOffered() {
    offered.clear();
    for (const char* action : {"edit_o_n", "edit_o_p"})
      form->findChild<QAction*>(QString::fromLatin1(action))->trigger();
    return offered;
  }
};

TEST_F(PrintCommands, BothPrintsOfferTheFileOfTheRaceShownByItsOwnDate) {
  // The two prints of one race offer files of their own: the second never
  // offers to replace the first.
  const struct {
    const char* meetingButton;
    const char* sheet;
    const char* image;
  } cases[] = {
      {nullptr, "20200112_東京1R.pdf", "20200112_東京1R_画面.pdf"},
      {"Command3_3", "20200113_札幌11R.pdf", "20200113_札幌11R_画面.pdf"},  // a graded race delivered the day before
  };
  for (const auto& c : cases) {
    if (c.meetingButton) form->findChild<QPushButton*>(QString::fromLatin1(c.meetingButton))->click();
    EXPECT_EQ(namesOffered(), (std::vector<QString>{QString::fromUtf8(c.sheet), QString::fromUtf8(c.image)}));
  }
  EXPECT_EQ(p.ui.titles(), (std::vector<std::string>(4, "印刷確認")));
}

}  // namespace
}  // namespace gallopex
