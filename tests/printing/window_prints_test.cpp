// The print commands on the window's printer: the sheet into a PDF file,
// the window's image, the printer setup, and what happens without a printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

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
  EXPECT_EQ(offered, std::vector<QString>{QDir::home().filePath(QStringLiteral("出馬表.pdf"))});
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
  EXPECT_EQ(offered, std::vector<QString>{documents(QStringLiteral("出馬表.pdf"))});
  EXPECT_EQ(pdfPages(folder / "window.pdf"), 1);
}

TEST_F(NoPrinter, TheSetupOpensItsDialogWithoutAnErrorBox) {
  ModalCloser closer;
  ui::showPrinterSetup(fx.ctx.ui, printer, nullptr);
  EXPECT_TRUE(fx.ui.shown.empty());
  EXPECT_TRUE(closer.pageSetupDialog);  // paper and orientation; no file to name
  EXPECT_EQ(closer.name, "CommonDialog1");
  EXPECT_TRUE(offered.empty());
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
