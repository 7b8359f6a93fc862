// A print into a PDF file that cannot be written (a full disk, a failing
// disk, a folder that cannot be written) shows the error box, and an
// earlier file of that name stays as it was, with nothing left beside it.
#include <gtest/gtest.h>

#include <QLabel>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "printing/ui/window_prints.h"
#include "sheet_race.h"
#include "support/disk_faults.h"
#include "support/full_tmpfs.h"
#include "support/killed_writes.h"
#include "support/read_only.h"

namespace gallopex {
namespace {

namespace fs = std::filesystem;

struct PrintKind {
  const char* name;
  std::function<void(testing::SheetRace&, ui::WindowPrinter&)> run;
};

const PrintKind kPrints[] = {
    {"newspaper sheet",
     [](testing::SheetRace& race, ui::WindowPrinter& printer) {
       ui::printNewspaperSheet(race.fx.ctx, printer, race.cells, CardSource::RacehorseFile, race.card);
     }},
    {"window image",
     [](testing::SheetRace& race, ui::WindowPrinter& printer) {
       QLabel window(QStringLiteral("出馬表"));
       window.resize(400, 300);
       ui::printWindowImage(race.fx.ctx.ui, printer, &window);
     }},
};

struct PrintOverEarlierFile : testing::SheetRace {
  const std::string earlier = "%PDF- an earlier print";
  fs::path folder = testing::freshDirectory("prints");
  fs::path pdf = folder / "print.pdf";
  ui::WindowPrinter printer;

  void printInto(const fs::path& target) {
    pdf = target;
    folder = target.parent_path();
    testing::writeFile(pdf, earlier);
    printer.printToPdf(QString::fromStdString(pdf.string()));
  }
  PrintOverEarlierFile() { printInto(pdf); }

  // Runs the print and checks the error box that ends it (its number and
  // CR) and the earlier file.
  void expectFailure(const PrintKind& print, const std::string& number) {
    fx.ui.shown.clear();
    print.run(*this, printer);
    ASSERT_EQ(fx.ui.titles(), (std::vector<std::string>{"印刷確認", "エラー"})) << print.name;
    EXPECT_EQ(fx.ui.shown[1].text.substr(0, number.size() + 1), number + "\r") << print.name;
    EXPECT_EQ(testing::readFile(pdf), earlier) << print.name;
    EXPECT_EQ(testing::fileNames(folder), std::vector<std::string>{pdf.filename().string()}) << print.name;
  }
};

TEST_F(PrintOverEarlierFile, AFileThatFailsOnTheDiskShowsTheErrorBoxAndKeepsTheEarlierFile) {
  for (const PrintKind& print : kPrints)
    for (const testing::DiskFault& fault : testing::kDiskFaults) {
      injectStorageFault(StorageFault{fault.step, 1, fault.systemError});
      expectFailure(print, fault.number);
      injectStorageFault(std::nullopt);
    }
}

TEST_F(PrintOverEarlierFile, AFolderThatCannotBeWrittenShowsTheErrorBox) {
  fs::permissions(folder, fs::perms::all);  // the other user may enter it
  testing::ReadOnly readOnly({folder, pdf});
  if (!readOnly.holds()) GTEST_SKIP() << "root could not act as another user";
  for (const PrintKind& print : kPrints) expectFailure(print, "70");
}

TEST_F(PrintOverEarlierFile, AWholePrintReplacesTheEarlierFile) {
  for (const PrintKind& print : kPrints) {
    testing::writeFile(pdf, earlier);
    fx.ui.shown.clear();
    print.run(*this, printer);
    EXPECT_EQ(fx.ui.titles(), std::vector<std::string>{"印刷確認"}) << print.name;
    EXPECT_EQ(testing::readFile(pdf).substr(0, 5), "%PDF-") << print.name;
    EXPECT_NE(testing::readFile(pdf), earlier) << print.name;
    EXPECT_EQ(testing::fileNames(folder), std::vector<std::string>{pdf.filename().string()}) << print.name;
  }
}

// A print killed just before its rename leaves its whole PDF beside the
// earlier file under a name of its own, which the next print into the
// folder removes; a user's backup of the file beside it stays.
TEST_F(PrintOverEarlierFile, APrintKilledBeforeItsRenameLeavesNothingAfterTheNextPrint) {
  const fs::path backup = pdf.string() + ".backup";
  testing::writeFile(backup, "the user's backup");
  const std::vector<std::string> kept = {pdf.filename().string(), backup.filename().string()};
  for (const PrintKind& print : kPrints) {
    testing::writeFile(pdf, earlier);
    ASSERT_TRUE(testing::killedJustBeforeRename([&] { print.run(*this, printer); })) << print.name;
    EXPECT_EQ(testing::readFile(pdf), earlier) << print.name;
    const std::vector<std::string> left = testing::namesBesides(folder, kept);
    ASSERT_EQ(left.size(), 1u) << print.name;
    EXPECT_EQ(left[0].rfind("print.pdf.", 0), 0u) << print.name << ": " << left[0];
    EXPECT_EQ(testing::readFile(folder / left[0]).substr(0, 5), "%PDF-") << print.name;

    fx.ui.shown.clear();
    print.run(*this, printer);
    EXPECT_EQ(fx.ui.titles(), std::vector<std::string>{"印刷確認"}) << print.name;
    EXPECT_EQ(testing::readFile(pdf).substr(0, 5), "%PDF-") << print.name;
    EXPECT_EQ(testing::namesBesides(folder, kept), std::vector<std::string>{}) << print.name;
    EXPECT_EQ(testing::readFile(backup), "the user's backup") << print.name;
  }
}

TEST_F(PrintOverEarlierFile, AFullDiskShowsTheErrorBoxAndKeepsTheEarlierFile) {
  // A real disk that fills up, where the machine lets the test mount one.
  const testing::FullTmpfs disk(testing::freshDirectory("small_disk"), "16k");
  if (!disk.mounted) GTEST_SKIP() << "no file system could be mounted here";
  printInto(disk.dir / "print.pdf");
  // The rest of the disk filled: the earlier file and the filler take its
  // four blocks of 4 KiB.
  testing::writeFile(disk.dir / "filler", std::string(3 * 4096, 'x'));
  for (const PrintKind& print : kPrints) {
    fx.ui.shown.clear();
    print.run(*this, printer);
    ASSERT_EQ(fx.ui.titles(), (std::vector<std::string>{"印刷確認", "エラー"})) << print.name;
    EXPECT_EQ(fx.ui.shown[1].text.substr(0, 3), "61\r") << print.name;
    EXPECT_EQ(testing::readFile(pdf), earlier) << print.name;
    EXPECT_EQ(testing::fileNames(disk.dir), (std::vector<std::string>{"filler", "print.pdf"})) << print.name;
  }
}

}  // namespace
}  // namespace gallopex
