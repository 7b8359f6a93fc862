// The print commands on the window's printer: the sheet into a PDF file,
// the window's image, the printer setup, and what happens without a printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QByteArray>
#include <QSizeF>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "printing/ui/window_prints.h"
#include "sheet_race.h"
#include "storage/record_file.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;

// Pages of a PDF file as Qt writes it: one "/Type /Page" object each.
int pdfPages(const fs::path& pdf) {
  const std::string bytes = testing::readFile(pdf);
  int pages = 0;
  for (auto at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
    if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
  return pages;
}

// The streams of a PDF file that Qt compressed, uncompressed.
std::string pdfContents(const fs::path& pdf) {
  const std::string bytes = testing::readFile(pdf);
  std::string all;
  for (auto at = bytes.find("stream\n"); at != std::string::npos; at = bytes.find("stream\n", at + 1)) {
    const auto from = at + 7;
    const auto to = bytes.find("endstream", from);
    if (to == std::string::npos) break;
    QByteArray packed("\x00\x10\x00\x00", 4);  // the size expected, a hint
    packed.append(bytes.data() + from, static_cast<qsizetype>(to - from));
    all += qUncompress(packed).toStdString();
  }
  return all;
}

// The page's size and the size the first image of the page is drawn at, in
// points, as Qt writes them: the page's "s 0 0 -s x y cm", then the
// image's place "a 0 0 d e f cm" and its pixels "w 0 0 -h 0 h cm /ImN Do".
struct DrawnImage {
  QSizeF page, image, pixels;
};
DrawnImage drawnImage(const fs::path& pdf) {
  DrawnImage drawn;
  std::smatch m;
  const std::string bytes = testing::readFile(pdf);
  if (std::regex_search(bytes, m, std::regex(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])")))
    drawn.page = QSizeF(std::stod(m[1]), std::stod(m[2]));
  const std::string contents = pdfContents(pdf);
  const std::string number = R"(([-\d.]+))";
  if (!std::regex_search(contents, m, std::regex(number + " 0 0 -" + number + " " + number + " " + number + " cm")))
    return drawn;
  const double scale = std::stod(m[1]);
  if (!std::regex_search(contents, m,
                         std::regex(number + " 0 0 " + number + " " + number + " " + number + R"( cm\n(\d+) 0 0 -(\d+) 0 \d+ cm /Im\d+ +Do)")))
    return drawn;
  drawn.pixels = QSizeF(std::stod(m[5]), std::stod(m[6]));
  drawn.image = QSizeF(scale * std::stod(m[1]) * drawn.pixels.width(), scale * std::stod(m[2]) * drawn.pixels.height());
  return drawn;
}

// Closes the modal dialog that the next call opens (with OK when ok) and
// tells its name.
struct ModalCloser {
  QString name;
  bool printDialog = false;
  bool pageSetupDialog = false;
  explicit ModalCloser(bool ok = false) {
    QTimer::singleShot(0, [this, ok] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        name = modal->objectName();
        printDialog = qobject_cast<QPrintDialog*>(modal) != nullptr;
        pageSetupDialog = qobject_cast<QPageSetupDialog*>(modal) != nullptr;
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && ok)
          dialog->done(QDialog::Accepted);
        else
          modal->close();
      }
    });
  }
};

struct PdfSheet : testing::SheetRace {
  fs::path pdf = testing::freshDirectory("pdf") / "sheet.pdf";
  ui::WindowPrinter printer;
  PdfSheet() { printer.printToPdf(QString::fromStdString(pdf.string())); }
  void print() { ui::printNewspaperSheet(fx.ctx, printer, cells, CardSource::RacehorseFile, card); }
};

// Set GALLOPEX_KEEP_SHEET_PDF to a path to keep the page for a look.
TEST_F(PdfSheet, TheSheetComesOutAsOnePortraitPage) {
  printer.printer().setPageOrientation(QPageLayout::Landscape);  // as the window print may leave it
  print();
  ASSERT_EQ(fx.ui.titles(), std::vector<std::string>{"印刷確認"});
  EXPECT_EQ(testing::readFile(pdf).substr(0, 5), "%PDF-");
  EXPECT_EQ(pdfPages(pdf), 1);
  EXPECT_NE(testing::readFile(pdf).find("/MediaBox [0 0 595.000000 842.000000]"), std::string::npos);  // A4 portrait
  EXPECT_EQ(printer.printer().pageLayout().orientation(), QPageLayout::Landscape);    // the setting stays
  if (const char* keep = std::getenv("GALLOPEX_KEEP_SHEET_PDF"))
    fs::copy_file(pdf, keep, fs::copy_options::overwrite_existing);
}

TEST_F(PdfSheet, AnErrorLeavesNoPageBehind) {
  RacehorseRecord horse = masterRecord("sh00005");
  horse.setText(RacehorseLayout::pastClassCode, 1, "     ");
  writeMasterRecord("sh00005", horse);
  print();
  EXPECT_EQ(fx.ui.titles(), (std::vector<std::string>{"印刷確認", "エラー"}));
  EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(PdfSheet, CancelPrintsNothing) {
  fx.ui.answers = {Answer::Cancel};
  print();
  EXPECT_FALSE(fs::exists(pdf));
}

// A system without an installed printer: each print asks for its PDF file,
// the file offered in the documents folder; the setup opens its dialog
// without an error first.
struct NoPrinter : testing::SheetRace {
  ui::WindowPrinter printer;  // no PDF file named
  fs::path folder = testing::freshDirectory("chosen");
  std::vector<QString> offered;
  QString answer;  // the file the user chooses, empty: cancel
  void SetUp() override {
    if (ui::WindowPrinter::printerInstalled()) GTEST_SKIP() << "this machine has a printer";
    ASSERT_FALSE(printer.ready());
    printer.setPdfFileChooser([this](QWidget*, const QString& suggested) {
      offered.push_back(suggested);
      return answer;
    });
  }
  // The user's documents folder, named in the user-dirs file of the test's
  // configuration home.
  fs::path documentsFolder = testing::freshDirectory("documents");
  NoPrinter() {
    testing::writeFile(fs::path(std::getenv("XDG_CONFIG_HOME")) / "user-dirs.dirs",
                       "XDG_DOCUMENTS_DIR=\"" + documentsFolder.string() + "\"\n");
  }
  QString documents(const QString& name) const {
    return QDir(QString::fromStdString(documentsFolder.string())).filePath(name);
  }
  QString chosen(const char* name) const { return QString::fromStdString((folder / name).string()); }
};

TEST_F(NoPrinter, TheSheetGoesIntoThePdfFileChosenAfterTheConfirmation) {
  answer = chosen("sheet.pdf");
  ui::printNewspaperSheet(fx.ctx, printer, cells, CardSource::RacehorseFile, card);
  EXPECT_EQ(fx.ui.titles(), std::vector<std::string>{"印刷確認"});
  EXPECT_EQ(offered, std::vector<QString>{documents(QStringLiteral("20200112_東京11R.pdf"))});
  EXPECT_EQ(pdfPages(folder / "sheet.pdf"), 1);

  // The next print asks again, in the folder of the last file; a name
  // without its ending gets ".pdf".
  answer = chosen("again");
  ui::printNewspaperSheet(fx.ctx, printer, cells, CardSource::RacehorseFile, card);
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[1], chosen("20200112_東京11R.pdf"));
  EXPECT_EQ(pdfPages(folder / "again.pdf"), 1);
}

TEST_F(NoPrinter, WithoutADocumentsFolderTheFileIsOfferedInTheHomeFolder) {
  fs::remove(documentsFolder);
  QLabel window(QStringLiteral("出馬表"));
  ui::printWindowImage(fx.ctx.ui, printer, &window);
  EXPECT_EQ(offered, std::vector<QString>{QDir::home().filePath(QStringLiteral("出馬表_画面.pdf"))});
}

TEST_F(NoPrinter, CancellingTheFileDialogPrintsNothingAndSaysNothing) {
  ui::printNewspaperSheet(fx.ctx, printer, cells, CardSource::RacehorseFile, card);
  QLabel window(QStringLiteral("出馬表"));
  ui::printWindowImage(fx.ctx.ui, printer, &window);
  EXPECT_EQ(fx.ui.titles(), (std::vector<std::string>{"印刷確認", "印刷確認"}));
  EXPECT_EQ(offered.size(), 2u);
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(NoPrinter, TheWindowPrintGoesIntoThePdfFileChosen) {
  answer = chosen("window.pdf");
  QLabel window(QStringLiteral("出馬表"));
  window.resize(400, 300);
  ui::printWindowImage(fx.ctx.ui, printer, &window);
  EXPECT_EQ(fx.ui.titles(), std::vector<std::string>{"印刷確認"});
  EXPECT_EQ(offered, std::vector<QString>{documents(QStringLiteral("出馬表_画面.pdf"))});
  EXPECT_EQ(pdfPages(folder / "window.pdf"), 1);
}

// OK in the setup names no file and writes none: each print after it still
// asks for its file, and one print does not replace another's file.
TEST_F(NoPrinter, AfterTheSetupEachPrintStillAsksForItsFile) {
  QLabel window(QStringLiteral("出馬表"));
  window.resize(400, 300);
  answer = chosen("window.pdf");
  ui::printWindowImage(fx.ctx.ui, printer, &window);
  const std::string windowPrint = testing::readFile(folder / "window.pdf");
  {
    ModalCloser ok(true);
    ui::showPrinterSetup(fx.ctx.ui, printer, nullptr);
    EXPECT_EQ(ok.name, "CommonDialog1");
  }
  EXPECT_EQ(testing::fileNames(folder), std::vector<std::string>{"window.pdf"});
  EXPECT_TRUE(fs::is_empty(documentsFolder));

  answer = chosen("sheet.pdf");
  ui::printNewspaperSheet(fx.ctx, printer, cells, CardSource::RacehorseFile, card);
  answer.clear();
  ui::printWindowImage(fx.ctx.ui, printer, &window);
  EXPECT_EQ(offered.size(), 3u);
  EXPECT_EQ(testing::readFile(folder / "window.pdf"), windowPrint);
  EXPECT_EQ(pdfPages(folder / "sheet.pdf"), 1);
  EXPECT_EQ(fx.ui.titles(), (std::vector<std::string>{"印刷確認", "印刷確認", "印刷確認"}));
}

// The file dialog asks before a print replaces an existing file; No keeps
// the dialog open and the file as it was.
TEST_F(NoPrinter, TheFileDialogAsksBeforeAnExistingFileIsReplaced) {
  printer.setPdfFileChooser(ui::choosePdfFileWithDialog);
  const QString existing = documents(QStringLiteral("20200112_東京11R.pdf"));
  testing::writeFile(existing.toStdString(), "earlier");
  for (const auto button : {QMessageBox::No, QMessageBox::Yes}) {
    QString question;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_TRUE(dialog);
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        question = box->text();
        box->button(button)->click();
      });
      QMetaObject::invokeMethod(dialog, "accept");  // the name offered
      if (dialog->isVisible()) dialog->reject();
    });
    ui::printNewspaperSheet(fx.ctx, printer, cells, CardSource::RacehorseFile, card);
    EXPECT_TRUE(question.contains(QStringLiteral("20200112_東京11R.pdf"))) << question.toStdString();
    if (button == QMessageBox::No) {
      EXPECT_EQ(testing::readFile(existing.toStdString()), "earlier");
    }
  }
  EXPECT_EQ(pdfPages(existing.toStdString()), 1);
}

TEST_F(NoPrinter, TheSetupOpensItsDialogWithoutAnErrorBox) {
  ModalCloser closer;
  ui::showPrinterSetup(fx.ctx.ui, printer, nullptr);
  EXPECT_TRUE(fx.ui.shown.empty());
  EXPECT_TRUE(closer.pageSetupDialog);  // paper and orientation; no file to name
  EXPECT_EQ(closer.name, "CommonDialog1");
  EXPECT_TRUE(offered.empty());
}

TEST(RacePdfName, IsTheRaceOwnDateVenueAndNumber) {
  RaceCardStateCells cells;
  cells.dayKey = "20200112";
  const QString noRace = ui::racePdfName(cells, "20200113");
  const QString noRaceImage = ui::racePdfName(cells, "20200113", ui::RacePrint::WindowImage);
  cells.raceIndex = "10";
  cells.raceNo = "11";
  cells.venueDigit = "8";
  const struct {
    const char* raceDate;
    const char* name;
  } cases[] = {
      {"20200113", "20200113_札幌11R.pdf"},
      {"", "20200112_札幌11R.pdf"},
      {"        ", "20200112_札幌11R.pdf"},  // no date of its own: the DayKey
      {"20201332", "20200112_札幌11R.pdf"},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::racePdfName(cells, c.raceDate), QString::fromUtf8(c.name)) << c.raceDate;
  EXPECT_EQ(noRace, QStringLiteral("出馬表.pdf"));
  // The window's image of the same race has a name of its own, so that
  // printing both never offers to replace the newspaper sheet's file.
  EXPECT_EQ(ui::racePdfName(cells, "20001105", ui::RacePrint::WindowImage), QStringLiteral("20001105_札幌11R_画面.pdf"));
  EXPECT_EQ(noRaceImage, QStringLiteral("出馬表_画面.pdf"));
}

struct WindowPrint : ::testing::Test {
  testing::ScriptedUi ui;
  fs::path pdf = testing::freshDirectory("pdf") / "window.pdf";
  ui::WindowPrinter printer;
  QLabel window{QStringLiteral("出馬表")};
  WindowPrint() {
    printer.printToPdf(QString::fromStdString(pdf.string()));
    window.resize(400, 300);
  }
};

TEST_F(WindowPrint, OkPrintsTheWindowOnOnePage) {
  ui::printWindowImage(ui, printer, &window);
  ASSERT_EQ(ui.titles(), std::vector<std::string>{"印刷確認"});
  EXPECT_EQ(ui.shown[0].text, "用紙方向は横に設定されていますか？。OKを押すと印刷を開始します。");
  EXPECT_EQ(ui.shown[0].buttons, MessageButtons::OkCancel);
  EXPECT_EQ(pdfPages(pdf), 1);
}

// The user has just said the paper is landscape: the PDF page is, whatever
// the printer's setting, and the window's image fills it, its proportions
// kept.
TEST_F(WindowPrint, APdfPageIsLandscapeAndFilledByTheImage) {
  printer.printer().setPageOrientation(QPageLayout::Portrait);
  for (const QSize size : {QSize(400, 300), QSize(300, 400), QSize(1000, 300)}) {
    window.resize(size);
    ui::printWindowImage(ui, printer, &window);
    const DrawnImage drawn = drawnImage(pdf);
    EXPECT_EQ(drawn.page, QSizeF(842, 595)) << "A4 landscape";
    ASSERT_EQ(drawn.pixels, QSizeF(size));
    EXPECT_NEAR(drawn.image.width() / drawn.image.height(), double(size.width()) / size.height(), 0.01);
    // Fills the page, but for its margins, in width or in height.
    EXPECT_NEAR(std::max(drawn.image.width() / drawn.page.width(), drawn.image.height() / drawn.page.height()), 1, 0.05)
        << drawn.image.width() << " x " << drawn.image.height();
  }
  EXPECT_EQ(printer.printer().pageLayout().orientation(), QPageLayout::Portrait);  // the setting stays
}

TEST_F(WindowPrint, CancelOpensTheSetupAndPrintsNothing) {
  ui.answers = {Answer::Cancel};
  ModalCloser closer;
  ui::printWindowImage(ui, printer, &window);
  EXPECT_TRUE(closer.printDialog);
  EXPECT_EQ(ui.titles(), std::vector<std::string>{"印刷確認"});
  EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(WindowPrint, ClosingTheSetupLeavesTheSettings) {
  printer.printer().setPageOrientation(QPageLayout::Landscape);
  ModalCloser closer;
  ui::showPrinterSetup(ui, printer, &window);
  EXPECT_TRUE(closer.printDialog);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(printer.printer().outputFileName(), QString::fromStdString(pdf.string()));
  EXPECT_EQ(printer.printer().pageLayout().orientation(), QPageLayout::Landscape);
}

}  // namespace
}  // namespace gallopex
