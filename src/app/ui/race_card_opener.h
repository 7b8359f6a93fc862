#pragma once
// The road from the start window to the race-card window: a venue button
// or a past race day opens the day; when it has a meeting to show, the
// race-card window is loaded afresh, the views around it are wired to it,
// and the start window is put away until the race-card window closes. A day that cannot be opened is refused with
// its message and the start window stays as it is.

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "context/app_context.h"
#include "printing/ui/window_printer.h"
#include "racecard/ui/main_form.h"

namespace gallopex {

class RaceCardSession;
class RaceCardViews;
class StartWindow;
struct RaceDayOpening;

class RaceCardOpener : public QObject {
  Q_OBJECT
 public:
  RaceCardOpener(AppContext& ctx, StartWindow& start);

  // Venue button k of the start window, and a race-day file of the past-day list.
  void openRecentDay(int button);
  void openPastDay(const QString& fileName);

  // The race-card window while it is loaded, and the views wired to it.
  MainForm* window() const { return form_; }
  RaceCardViews* views() const;
  // The printer of the race-card window's prints, kept from one race day to
  // the next (made with the first window).
  ui::WindowPrinter& printer();

 Q_SIGNALS:
  // A race-card window was loaded and shown (for the windows of other views to connect to).
  void windowOpened(MainForm* form);

 private:
  void open(std::unique_ptr<RaceCardSession> session, const RaceDayOpening& opening);
  void backToStart();

  AppContext& ctx_;
  StartWindow& start_;
  QPointer<MainForm> form_;
  std::unique_ptr<ui::WindowPrinter> printer_;
};

}  // namespace gallopex
