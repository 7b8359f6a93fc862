/*
 * Lays out the fixed odds-analysis window as groups of captions, rate bars and right-aligned
 * values. Every value label is named by indexedName(array, k), with the heading at 0 and rows from
 * 1. value() finds labels again by that name, and fill() writes texts and bar widths into them.
 * showOddsAnalysis checks that a race is shown, classifies the race, reuses or creates the window
 * among the owner's windows, shows it and then fills it.
 */
#include "exports/ui/odds_analyze_form.h"

#include <algorithm>

#include "context/message_boxes.h"
#include "exports/ui/owned_window.h"
#include "platform/ui/control_names.h"
#include "platform/ui/fonts.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_units.h"

namespace gallopex {

using ui::qText;
using ui::twips;
using ui::twipsRect;
using ui::indexedName;

namespace {

// Row pitch in twips. Each group's heading and rows advance by this amount.
constexpr int kRow = 240;
constexpr int kLeft = 120;
// X position of the bars and values in the left column.
constexpr int kBarLeft = 1320;
constexpr int kRight = 4560;
// X position of the bars in the right column, beside the 900-twip captions that start at kRight.
constexpr int kWinBarLeft = 5520;

}  // namespace

OddsAnalyzeForm::OddsAnalyzeForm(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("odds_analyze_form"));
  setWindowTitle(QStringLiteral("オッズ分析"));
  setFixedSize(twips(8400), twips(6060));
  setFont(ui::fixedGothicFont());

  auto label = [this](const QString& name, const QString& text, QRect place) {
    auto* l = new QLabel(text, this);
    if (!name.isEmpty()) l->setObjectName(name);
    l->setGeometry(place);
    return l;
  };
  // Bars start 510 twips wide. fill resizes each one to its rate's width, and the filled
  // background makes that width visible.
  auto bar = [&](const QString& name, int left, int top) {
    auto* l = label(name, QString(), twipsRect(left, top, 510, 225));
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background-color: #9cc3e6; padding-left: 2px;"));
    return l;
  };
  auto group = [&](const QString& array, const QString& heading, int left, int top, const QStringList& rows,
                   int captionWidth, bool bars, int barLeft) {
    // A heading's box ends at the window's edge (the right group's would reach past it).
    label(indexedName(array, 0), heading, twipsRect(left, top, std::min(4000, 8400 - left), 225));
    for (int k = 1; k <= rows.size(); ++k) {
      // Rows sit directly below the heading. For example, Label1 uses rows 0 to 6 from 120, so
      // Label2 starts at 120 + kRow * 7 and Label6 at row 13, after Label2's five rows.
      const int y = top + kRow * k;
      label(QString(), rows[k - 1], twipsRect(left, y, captionWidth, 225));
      if (bars) {
        bar(indexedName(array, k), barLeft, y);
      } else {
        auto* l = label(indexedName(array, k), QString(), twipsRect(barLeft, y, 900, 225));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
    }
  };

  group(QStringLiteral("Label1"), QStringLiteral("馬連オッズ別出現率"), kLeft, 120,
        {QStringLiteral(" 1～ 9.9倍"), QStringLiteral("10～19.9倍"), QStringLiteral("20～29.9倍"),
         QStringLiteral("30～49.9倍"), QStringLiteral("50～99.9倍"), QStringLiteral("100倍以上")},
        1200, true, kBarLeft);
  group(QStringLiteral("Label2"), QStringLiteral("馬連人気別出現率"), kLeft, 120 + kRow * 7,
        {QStringLiteral(" 1～ 9番人気"), QStringLiteral("10～19番人気"), QStringLiteral("20～29番人気"),
         QStringLiteral("30～39番人気"), QStringLiteral("40番人気以上")},
        1200, true, kBarLeft);
  group(QStringLiteral("Label6"), QStringLiteral("複勝配当別出現回数"), kLeft, 120 + kRow * 13,
        {QStringLiteral("1.0～1.9倍"), QStringLiteral("2.0～2.9倍"), QStringLiteral("3.0～3.9倍"),
         QStringLiteral("4.0～4.9倍"), QStringLiteral("5.0～6.9倍"), QStringLiteral("7.0～9.9倍"),
         QStringLiteral("10倍以上")},
        1200, false, kBarLeft);
  QStringList ranks;
  // arg(p, 2) pads the rank to two characters, so " 1番人気" lines up with "18番人気".
  for (int p = 1; p <= 18; ++p) ranks << QStringLiteral("%1番人気").arg(p, 2);
  group(QStringLiteral("Label3"), QStringLiteral("単勝人気別連帯率"), kRight, 120, ranks, 900, true, kWinBarLeft);

  const QStringList totals{QStringLiteral("検証レース数（全体）"), QStringLiteral("平均配当（全体）"),
                           QStringLiteral("検証レース数（該当）"), QStringLiteral("平均配当（該当）")};
  for (int k = 0; k < 4; ++k) {
    // The totals start at row 20, below Label3's heading and 18 rows, which leaves row 19 blank.
    const int y = 120 + kRow * 20 + kRow * k;
    label(QString(), totals[k], twipsRect(kRight, y, 2100, 225));
    // Label4 is indexed from 0 and has no heading, unlike the groups, whose rows start at 1.
    auto* l = label(indexedName(QStringLiteral("Label4"), k), QString(), twipsRect(kRight + 2100, y, 1500, 225));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
}

QLabel* OddsAnalyzeForm::value(const QString& array, int k) const {
  return findChild<QLabel*>(indexedName(array, k));
}

void OddsAnalyzeForm::fill(const OddsAnalysisView& v) {
  auto setBar = [&](const QString& array, int k, const RateBar& b) {
    QLabel* l = value(array, k);
    l->setText(qText(b.text));
    l->resize(twips(b.width), l->height());
  };
  // The loop counts 6, 5, 7, 18 and 4 must match the rows the constructor built, and each view
  // array is read at k - 1.
  for (int k = 1; k <= 6; ++k) setBar(QStringLiteral("Label1"), k, v.quinellaPayBands[static_cast<std::size_t>(k - 1)]);
  for (int k = 1; k <= 5; ++k) setBar(QStringLiteral("Label2"), k, v.quinellaPopBands[static_cast<std::size_t>(k - 1)]);
  for (int k = 1; k <= 7; ++k)
    value(QStringLiteral("Label6"), k)->setText(qText(v.placePayBands[static_cast<std::size_t>(k - 1)]));
  for (int k = 1; k <= 18; ++k) setBar(QStringLiteral("Label3"), k, v.winPops[static_cast<std::size_t>(k - 1)]);
  for (int k = 0; k < 4; ++k) value(QStringLiteral("Label4"), k)->setText(qText(v.totals[static_cast<std::size_t>(k)]));
}

void showOddsAnalysis(AppContext& ctx, QWidget* owner, const OddsAnalysisInput& in) {
  if (!in.state.raceShown()) {
    showNoRaceSelectedBox(ctx.ui);
    return;
  }
  std::optional<OddsClass> cls;
  // The command stops both when the classification throws, after the error box, and when it yields
  // no class.
  if (!runWithErrorBox(ctx.ui, [&] { cls = classifyOddsRace(in); }) || !cls) return;
  auto* form = exports_ui::ownedWindow<OddsAnalyzeForm>(owner, QStringLiteral("odds_analyze_form"));
  // The visibility is read before show(), so raise() only runs for a window that was already open.
  const bool open = form->isVisible();
  form->show();
  if (open) form->raise();  // a window opened now is on top already
  // Filling happens after the window is shown. If reading the statistics fails, the error box
  // appears and the window stays shown.
  runWithErrorBox(ctx.ui, [&] { form->fill(oddsAnalysisView(readOddsStatistics(ctx.folder), *cls)); });
}

}  // namespace gallopex
