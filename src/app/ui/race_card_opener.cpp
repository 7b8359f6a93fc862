/*
 * Opens the race day chosen in the start window and hands the start window's place to a new
 * race-card window. Each choice makes a fresh RaceCardSession, and the opening's outcome decides
 * whether a notice, an error box or a window follows. The opener is a child of the start window
 * and tracks only the latest race-card window through a QPointer. It keeps one printer for every
 * window it opens.
 */
#include "app/ui/race_card_opener.h"

#include <QTimer>
#include <exception>

#include "app/ui/race_card_views.h"
#include "app/ui/settings_dialog.h"
#include "app/ui/start_window.h"
#include "context/message_boxes.h"
#include "racecard/race_card_session.h"
#include "racecard/ui/main_form.h"

namespace gallopex {

RaceCardOpener::RaceCardOpener(AppContext& ctx, StartWindow& start) : QObject(&start), ctx_(ctx), start_(start) {
  connect(&start_, &StartWindow::recentRaceDayChosen, this, &RaceCardOpener::openRecentDay);
  connect(&start_, &StartWindow::pastRaceDayChosen, this, &RaceCardOpener::openPastDay);
}

void RaceCardOpener::openRecentDay(int button) {
  auto session = std::make_unique<RaceCardSession>(ctx_);
  const RaceDayOpening opening = session->openRecentDay(button);
  open(std::move(session), opening);
}

void RaceCardOpener::openPastDay(const QString& fileName) {
  auto session = std::make_unique<RaceCardSession>(ctx_);
  const RaceDayOpening opening = session->openPastDay(fileName.toStdString());
  open(std::move(session), opening);
}

void RaceCardOpener::open(std::unique_ptr<RaceCardSession> session, const RaceDayOpening& opening) {
  // Refused and Failed show their message and return, dropping the session and leaving the start
  // window as it is.
  switch (opening.outcome) {
    case DayOpeningOutcome::Ignored: return;
    case DayOpeningOutcome::Refused: ctx_.ui.message(*opening.notice); return;
    case DayOpeningOutcome::Failed: showErrorBox(ctx_.ui, *opening.error); return;
    case DayOpeningOutcome::Opened: break;
  }
  // The window is loaded afresh for every day.
  if (form_) form_->close();
  try {
    // The session moves into the window. form_ becomes null once the window is deleted.
    auto* form = new MainForm(ctx_, std::move(session));
    form_ = form;
    connect(form, &MainForm::closed, this, &RaceCardOpener::backToStart);
    // The dialog is modal over the race-card window and lives only for this call. Because the
    // connection's context is the form, it ends with the window.
    connect(form, &MainForm::settingsRequested, form, [this, form] {
      SettingsDialog dialog(ctx_, form);
      dialog.exec();
    });
    connect(form, &MainForm::helpRequested, &start_, &StartWindow::showHelpContents);
    // The views are a child of the form and are deleted with it; views() finds them as that direct
    // child.
    new RaceCardViews(ctx_, *form, printer());
    start_.hide();
    form->showPlaced();
    // Race 1 of the chosen meeting shows as soon as the window is up, also
    // where the desktop does not activate a new window by itself.
    form->raise();
    form->activateWindow();
    // The zero-delay timer runs refreshOnActivate once control returns to the event loop, after
    // the show and activation requests.
    QTimer::singleShot(0, form, &MainForm::refreshOnActivate);
    Q_EMIT windowOpened(form);
  } catch (const std::exception& e) {
    // Never leave the user without a window.
    if (form_) form_->deleteLater();
    backToStart();
    showErrorBox(ctx_.ui, vb::Error(vb::kDeviceIo, e.what()));
  }
}

RaceCardViews* RaceCardOpener::views() const {
  return form_ ? form_->findChild<RaceCardViews*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

ui::WindowPrinter& RaceCardOpener::printer() {
  // The printer is made on first use and kept for every later window, so its setup carries over.
  if (!printer_) printer_ = std::make_unique<ui::WindowPrinter>();
  return *printer_;
}

void RaceCardOpener::backToStart() {
  // showNormal also restores a minimized start window before it is raised.
  start_.showNormal();
  start_.raise();
  start_.activateWindow();
}

}  // namespace gallopex
