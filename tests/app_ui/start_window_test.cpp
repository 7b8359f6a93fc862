/*
 * Tests for the start window, the about box and the Qt message boxes. WindowFixture fills the
 * context's start model with venue captions and a results label, and writes four dbf files under
 * database\deumadata, from which the window lists its past card files. The window is checked for
 * control names and captions, frame geometry, its showModel refresh, and the quit and reset
 * questions answered from f.ui.answers. Tests also cover the help, settings and wizard windows
 * opened from its menu. QtUserInterface::makeBox is tested apart for mapping a message to a
 * QMessageBox and for how it breaks long text.
 */
#include "app/ui/start_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTimer>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "app/ui/about_box.h"
#include "app/ui/help_window.h"
#include "app/ui/qt_user_interface.h"
#include "app/ui/setup_wizard.h"
#include "support/designed_faces.h"
#include "support/temp_folder.h"

namespace gallopex {
namespace {

// Finds a child of type T with that object name, records a non-fatal failure and returns null when
// there is none.
template <class T>
T* child(QWidget& w, const char* name) {
  T* c = w.findChild<T*>(QString::fromLatin1(name));
  if (!c) ADD_FAILURE() << "no control " << name;
  return c;
}

// Returns a label's text, otherwise a push button's text, and an empty string with a recorded
// failure when neither has that name.
QString text(QWidget& w, const char* name) {
  if (auto* l = w.findChild<QLabel*>(QString::fromLatin1(name))) return l->text();
  if (auto* b = w.findChild<QPushButton*>(QString::fromLatin1(name))) return b->text();
  ADD_FAILURE() << "no label or button " << name;
  return {};
}

// Venue slots 1, 2, 4 and 5 have empty captions, which the venue-button test relies on.
struct WindowFixture : testing::ProgramFixture {
  WindowFixture() {
    ctx.start.venueButtons = {"東京", "", "", "阪神", "", ""};
    ctx.start.lastResultsLabel = "成績ﾃﾞｰﾀ最終ﾒﾝﾃﾅﾝｽ年月日  ：  2000/12/24";
    for (const char* name : {"20001224.dbf", "20001223.DBF", "kyousouba.dbf", "2000122.dbf"})
      testing::writeFile(ctx.folder / (std::string("database\\deumadata\\") + name), "x");
  }
};

TEST(StartWindow, ControlsCarryTheirNamesAndCaptions) {
  WindowFixture f;
  StartWindow w(f.ctx);
  EXPECT_EQ(w.objectName(), "start_form");
  EXPECT_EQ(w.windowTitle(), "Gallopex For Win32");
  EXPECT_EQ(w.minimumSize(), w.maximumSize());  // fixed size
  // The title bar offers no maximise button.
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);

  EXPECT_EQ(text(w, "Command1"), "リネーム　データ登録");
  EXPECT_EQ(child<QPushButton>(w, "Command1")->toolTip(), "データを登録します。");
  EXPECT_EQ(text(w, "Label4_0"), "成績ﾃﾞｰﾀ最終ﾒﾝﾃﾅﾝｽ年月日  ：  2000/12/24");
  EXPECT_EQ(text(w, "Label3_0"), "0");
  EXPECT_EQ(text(w, "Label3_1"), "/0");
  EXPECT_EQ(text(w, "Label2"), "");
  EXPECT_EQ(child<QProgressBar>(w, "ProgressBar1")->value(), 0);
  const char* buttons[] = {"Command2_0", "Command2_1", "Command2_2", "Command2_3", "Command2_4", "Command2_5"};
  const char* captions[] = {"東京", "", "", "阪神", "", ""};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(text(w, buttons[k]), QString::fromUtf8(captions[k]));
  EXPECT_EQ(text(w, "Command3"), "使用方法が解らない方は、このボタンをクリック！！");
  EXPECT_EQ(text(w, "Label1_1"), "Powerd by ZEP");
  // Only the two names with eight digits before the extension are listed, in ascending order,
  // whatever the case of the extension.
  EXPECT_EQ(w.pastCardFiles(), (QStringList{"20001223.DBF", "20001224.dbf"}));
  EXPECT_TRUE(child<QListWidget>(w, "File2"));
  // The working controls of the old design are state, not widgets.
  EXPECT_FALSE(w.findChild<QWidget*>("List1"));
  EXPECT_FALSE(w.findChild<QWidget*>("File1"));

  const std::vector<std::pair<const char*, const char*>> items = {
      {"edit_f_x", "Gallopexの終了(&X)"}, {"edit_o_s", "設定(&S)"},
      {"edit_o_r", "ｲﾆｼｬﾙﾘｾｯﾄ(&R)"},       {"edit_w_s", "環境設定ウィザード(&S)"},
      {"edit_h_h", "Gallopexのﾍﾙﾌﾟ(&H)"},  {"edit_h_a", "ﾊﾞｰｼﾞｮﾝ情報(&A)"}};
  for (const auto& [name, caption] : items) {
    auto* a = w.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_TRUE(a) << name;
    EXPECT_EQ(a->text(), QString::fromUtf8(caption));
  }
  EXPECT_EQ(child<QMenu>(w, "edit_f")->title(), "ﾌｧｲﾙ(&F)");
  EXPECT_EQ(child<QMenu>(w, "edit_o")->title(), "ｵﾌﾟｼｮﾝ(&O)");
  EXPECT_EQ(child<QMenu>(w, "edit_w")->title(), "ウィザード(&W)");
  EXPECT_EQ(child<QMenu>(w, "edit_h")->title(), "ﾍﾙﾌﾟ(&H)");
  // The separators of the option and help menus.
  for (const char* name : {"sen_o1", "sen_h1"}) {
    auto* separator = w.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_TRUE(separator) << name;
    EXPECT_TRUE(separator->isSeparator()) << name;
  }
  // The separator is the second entry of each menu.
  EXPECT_EQ(child<QMenu>(w, "edit_o")->actions().indexOf(w.findChild<QAction*>("sen_o1")), 1);
  EXPECT_EQ(child<QMenu>(w, "edit_h")->actions().indexOf(w.findChild<QAction*>("sen_h1")), 1);
}

// The style option is filled by hand, as the group box would fill it, to ask the style where the
// caption and the frame line fall.
TEST(StartWindow, FrameCaptionsSitOnTheFrameLineClearOfTheControls) {
  WindowFixture f;
  StartWindow w(f.ctx);
  w.show();
  for (const char* name : {"Frame1_0", "Frame1_1", "Frame1_2"}) {
    auto* frame = child<QGroupBox>(w, name);
    ASSERT_NE(frame, nullptr);
    QStyleOptionGroupBox opt;
    opt.initFrom(frame);
    opt.text = frame->title();
    opt.textAlignment = frame->alignment();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect caption = frame->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, frame);
    const QRect line = frame->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, frame);
    // The caption straddles the top line, set in from the frame's left edge.
    EXPECT_LT(caption.top(), line.top()) << name;
    EXPECT_GT(caption.bottom(), line.top()) << name;
    EXPECT_GT(caption.left(), line.left()) << name;
    // Each frame starts at the window's left edge.
    EXPECT_EQ(frame->x(), 0) << name;
    // The controls stand inside the frame, below its top line.
    for (QWidget* c : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      EXPECT_GT(c->y(), line.top() + 1) << name << " " << c->objectName().toStdString();
      EXPECT_GT(c->x(), line.left()) << name << " " << c->objectName().toStdString();
    }
  }
}

// showModel returns true only when a shown text changed. Before any change it returns false, and
// changing only progress moves the bar but returns false.
TEST(StartWindow, ModelChangesShowAndVenueButtonsWithACaptionOpenTheirSlot) {
  WindowFixture f;
  StartWindow w(f.ctx);
  EXPECT_FALSE(w.showModel());
  f.ctx.start.caption = "成績データを登録中　：";
  f.ctx.start.counter = "2";
  f.ctx.start.counterTotal = "/5";
  f.ctx.start.progressMax = 200;
  f.ctx.start.progress = 50;
  EXPECT_TRUE(w.showModel());
  EXPECT_EQ(text(w, "Label2"), "成績データを登録中　：");
  EXPECT_EQ(text(w, "Label3_0"), "2");
  EXPECT_EQ(text(w, "Label3_1"), "/5");
  EXPECT_EQ(child<QProgressBar>(w, "ProgressBar1")->maximum(), 200);
  EXPECT_EQ(child<QProgressBar>(w, "ProgressBar1")->value(), 50);
  f.ctx.start.progress = 51;
  EXPECT_FALSE(w.showModel());  // only the bar moved
  EXPECT_EQ(child<QProgressBar>(w, "ProgressBar1")->value(), 51);

  std::vector<int> opened;
  // recentRaceDayChosen carries the slot index, and only buttons with a caption emit it:
  // Command2_1 is blank, while Command2_3 carries a caption and gives 3.
  QObject::connect(&w, &StartWindow::recentRaceDayChosen, [&](int slot) { opened.push_back(slot); });
  child<QPushButton>(w, "Command2_1")->click();  // empty: nothing
  child<QPushButton>(w, "Command2_3")->click();
  EXPECT_EQ(opened, std::vector<int>{3});
}

TEST(StartWindow, QuitAsksWithNoPreselected) {
  WindowFixture f;
  StartWindow w(f.ctx);
  w.show();
  f.ui.answers = {Answer::No};
  // With No the close event is refused, so close() returns false and the window stays shown.
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  ASSERT_EQ(f.ui.shown.size(), 1u);
  const auto& box = f.ui.shown[0];
  EXPECT_EQ(box.text, "Gallopexを終了しますか？");
  EXPECT_EQ(box.title, "終了確認");
  EXPECT_EQ(box.icon, MessageIcon::Question);
  EXPECT_EQ(box.buttons, MessageButtons::YesNo);
  EXPECT_EQ(box.defaultButton, 2);

  f.ui.answers = {Answer::Yes};
  EXPECT_TRUE(w.close());
  EXPECT_FALSE(w.isVisible());
  // Yes asked the application to end, which would end at once every event
  // loop that starts after it (a later test's modal dialog): the loop that
  // takes the request ends here.
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  QCoreApplication::exec();
}

// Two Yes answers are queued for the reset's questions. After the reset, the past card list, the
// first venue button and the results label are empty.
TEST(StartWindow, InitialResetFromTheMenuEmptiesTheListsAndButtons) {
  WindowFixture f;
  StartWindow w(f.ctx);
  f.ui.answers = {Answer::Yes, Answer::Yes};
  child<QAction>(w, "edit_o_r")->trigger();
  EXPECT_TRUE(w.pastCardFiles().isEmpty());
  EXPECT_EQ(text(w, "Command2_0"), "");
  EXPECT_EQ(text(w, "Label4_0"), "");
}

// The menu opens index.html. Command3 reuses the same HelpWindow for howto.html rather than
// opening a second one.
TEST(StartWindow, HelpOpensTheContentsOrTheHowToPage) {
  WindowFixture f;
  StartWindow w(f.ctx);
  child<QAction>(w, "edit_h_h")->trigger();
  auto* help = w.findChild<HelpWindow*>();
  ASSERT_TRUE(help);
  EXPECT_EQ(help->currentPage(), "index.html");
  EXPECT_TRUE(help->isVisible());
  // Centred on the screen like the other windows (within the frame's
  // border, which is known only once the window is shown).
  const QRect screen = help->screen()->availableGeometry();
  // The window is centred when its frame centre lies within 8 pixels, measured as Manhattan
  // length, of the available screen's centre.
  EXPECT_LE((help->frameGeometry().center() - screen.center()).manhattanLength(), 8)
      << help->frameGeometry().x() << "," << help->frameGeometry().y();
  child<QPushButton>(w, "Command3")->click();
  EXPECT_EQ(help->currentPage(), "howto.html");
  EXPECT_EQ(w.findChildren<HelpWindow*>().size(), 1);
  help->close();
}

TEST(StartWindow, SettingsDialogIsModalAndTheWizardOpensOnce) {
  WindowFixture f;
  StartWindow w(f.ctx);
  QString shownModal;
  // The zero timer fires inside the settings dialog's modal loop, so trigger() returns only after
  // the lambda has recorded the dialog's name and closed it.
  QTimer::singleShot(0, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      shownModal = modal->objectName();
      modal->close();
    }
  });
  child<QAction>(w, "edit_o_s")->trigger();
  EXPECT_EQ(shownModal, "ini_form");

  child<QAction>(w, "edit_w_s")->trigger();
  // A second trigger while the wizard is open leaves one SetupWizard child.
  child<QAction>(w, "edit_w_s")->trigger();
  const auto wizards = w.findChildren<SetupWizard*>();
  ASSERT_EQ(wizards.size(), 1);
  EXPECT_EQ(wizards[0]->objectName(), "setting_wiz_form");
  EXPECT_TRUE(wizards[0]->isVisible());
  EXPECT_FALSE(wizards[0]->isModal());
  wizards[0]->close();
}

// Label3 shows the table version read from time.dbf in the program folder. Once that file is
// removed, it shows the unknown text.
TEST(AboutBox, ShowsTheTableVersionOfTimeDbf) {
  testing::ProgramFixture f;
  AboutBox box(f.ctx.folder);
  EXPECT_EQ(box.objectName(), "ver_form");
  EXPECT_EQ(box.windowTitle(), "ﾊﾞｰｼﾞｮﾝ情報");
  EXPECT_EQ(text(box, "Label2_0"), "Gallopex For Win32 ");
  EXPECT_EQ(text(box, "Label2_1"), "Ver. 1.13");
  EXPECT_EQ(text(box, "Label3"), "ﾀｲﾑﾃﾞｰﾀ　Ver. 1.13");
  EXPECT_EQ(text(box, "command1_0"), "O K");

  std::filesystem::remove(f / "time.dbf");
  AboutBox again(f.ctx.folder);
  EXPECT_EQ(text(again, "Label3"), "ﾀｲﾑﾃﾞｰﾀ　Ver. 不明");
}

// \r becomes \n, Exclamation becomes Warning, and default 2 of YesNo selects No as both default
// and escape button; None gives NoIcon, and default 1 of Ok selects Ok.
TEST(QtUserInterface, BoxesTakeIconButtonsDefaultAndLineBreaks) {
  auto box = QtUserInterface::makeBox(
      {"一行目\r二行目", "ｲﾆｼｬﾙﾘｾｯﾄ確認", MessageIcon::Exclamation, MessageButtons::YesNo, 2}, nullptr);
  EXPECT_EQ(box->text(), "一行目\n二行目");
  EXPECT_EQ(box->windowTitle(), "ｲﾆｼｬﾙﾘｾｯﾄ確認");
  EXPECT_EQ(box->icon(), QMessageBox::Warning);
  EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
  EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::No));

  auto ok = QtUserInterface::makeBox({"x", "", MessageIcon::None, MessageButtons::Ok, 1}, nullptr);
  EXPECT_EQ(ok->icon(), QMessageBox::NoIcon);
  EXPECT_EQ(ok->defaultButton(), ok->button(QMessageBox::Ok));
  // answerOf maps the pressed standard button back to Answer.
  EXPECT_EQ(QtUserInterface::answerOf(QMessageBox::Yes), Answer::Yes);
  EXPECT_EQ(QtUserInterface::answerOf(QMessageBox::No), Answer::No);
}

TEST(QtUserInterface, LongLinesOfABoxAreNotBrokenInsideTheLine) {
  GALLOPEX_SKIP_WITHOUT_DESIGNED_FACES();  // the line is long enough in them
  const std::string line = "この操作でｲﾆｼｬﾙﾘｾｯﾄ及びﾃﾞｰﾀﾍﾞｰｽを初期化する事により、そのﾃﾞｰﾀの登録を可能にしますが";
  auto box = QtUserInterface::makeBox({line + "\r\rそれでもよろしいですか？", "ｲﾆｼｬﾙﾘｾｯﾄ確認",
                                       MessageIcon::Exclamation, MessageButtons::YesNo, 2},
                                      nullptr);
  box->show();
  auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  ASSERT_NE(label, nullptr);
  // widest is the pixel width of the long line in the label's own font.
  const int widest = QFontMetrics(label->font()).horizontalAdvance(QString::fromStdString(line));
  // Wider than a box grows by itself, narrower than the screen.
  const int screenWidth = box->screen()->availableGeometry().width();
  ASSERT_GT(widest, std::min(screenWidth / 2, 500));
  ASSERT_LT(widest, screenWidth - 200);
  // The label must be at least as wide as the line, so the box does not wrap inside it.
  EXPECT_GE(label->width(), widest);
  box->hide();
}

TEST(QtUserInterface, TheDownloadFolderOfTheNoFilesBoxTakesARowOfItsOwn) {
  const QString folder = QStringLiteral("/home/競馬ファン/.local/share/Gallopex/DownLoad/");
  const std::string text =
      "ﾌｧｲﾙがありません。原因としては、ﾀﾞｳﾝﾛｰﾄﾞされていないか、ﾌｫﾙﾀﾞの設定が間違っているものと、思われます。"
      "　現在のフォルダ設定は　" + folder.toStdString() + "　です。";
  auto box = QtUserInterface::makeBox({text, "登録確認", MessageIcon::Exclamation, MessageButtons::Ok, 1}, nullptr);
  box->show();
  auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  ASSERT_NE(label, nullptr);
  // box->text() after makeBox holds the rows it chose. Joined without separators they must equal
  // the input, so only newlines were added.
  const QStringList rows = box->text().split(QLatin1Char('\n'));
  EXPECT_EQ(rows.join(QString()).toStdString(), text);  // every character kept
  // The path alone on its row (an ideographic blank after it), and no row broken by the box.
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const QString& r) { return r.trimmed() == folder; }))
      << box->text().toStdString();
  const QFontMetrics metrics(label->font());
  // Every row fits the label's width, so Qt never wraps a row further, and the whole box stays at
  // most 700 pixels wide.
  for (const QString& row : rows) EXPECT_LE(metrics.horizontalAdvance(row), label->width()) << row.toStdString();
  EXPECT_LE(box->width(), 700);
  box->hide();
}

}  // namespace
}  // namespace gallopex
