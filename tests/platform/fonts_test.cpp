#include "platform/ui/fonts.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <functional>
#include <string>
#include <vector>

#include "support/designed_faces.h"

namespace gallopex::ui {
namespace {

// A role and the sizes the windows use it in.
struct Role {
  const char* name;
  std::function<QFont(double)> font;
  std::vector<double> sizes;
  const char* ipaFace;
};

const Role kRoles[] = {
    {"gothic", [](double pt) { return gothicFont(pt); }, {8.25, 9, 9.75, 10.5, 11.25}, "IPAGothic"},
    {"gothic bold", [](double pt) { return gothicFont(pt, true); }, {9.75, 10.5}, "IPAGothic"},
    {"mincho bold", [](double pt) { return minchoFont(pt, true); }, {21.75}, "IPAPMincho"},
    {"fixed gothic", [](double pt) { return fixedGothicFont(pt); }, {8.25, 9}, "IPAGothic"},
};

std::string described(const char* role, double pt, const QFont& f) {
  const QFontMetrics m(f);
  return std::string(role) + " " + std::to_string(pt) + " pt: " + QFontInfo(f).family().toStdString() + " at " +
         std::to_string(f.pointSizeF()) + " pt, line " + std::to_string(lineHeight(f)) + " px of " +
         std::to_string(designedLineHeight(pt)) + ", full width " + std::to_string(m.horizontalAdvance(QChar(0x3000))) +
         " px of " + std::to_string(designedPixels(pt));
}

// Whatever Japanese face the system has, a role font draws no taller and no
// wider than the designed face, so that every designed box holds its text.
TEST(Fonts, EveryRoleKeepsTheDesignedMetricsAtEveryDesignedSize) {
  for (const Role& role : kRoles)
    for (const double pt : role.sizes) {
      const QFont f = role.font(pt);
      EXPECT_TRUE(keepsDesignedMetrics(f, pt)) << described(role.name, pt, f);
      EXPECT_LE(f.pointSizeF(), pt);
      EXPECT_GE(f.pointSizeF(), pt / 2) << described(role.name, pt, f);
    }
}

// The IPA fonts are made to the designed faces' metrics: where they are
// installed, they are the faces of the roles, beside any other Japanese
// face, at the designed sizes themselves.
TEST(Fonts, TheIpaFontsComeFirstAtTheDesignedSizes) {
  GALLOPEX_SKIP_WITHOUT_DESIGNED_FACES();
  for (const Role& role : kRoles)
    for (const double pt : role.sizes) {
      const QFont f = role.font(pt);
      EXPECT_EQ(QFontInfo(f).family().toStdString(), role.ipaFace) << described(role.name, pt, f);
      EXPECT_EQ(f.pointSizeF(), pt) << described(role.name, pt, f);
    }
}

// The sizes the newspaper sheet prints in, and the resolutions of its
// pages: printers of 300 and 600 dots an inch, and a PDF print (1200).
const int kSheetSizes[] = {7, 8, 9, 10, 12, 14, 26};
const int kPageResolutions[] = {300, 600, 1200};

std::string describedOnPage(int pt, bool bold, int dpi, const QFont& f, const QPaintDevice& page) {
  const QFontMetricsF m(f, &page);
  return "sheet mincho " + std::to_string(pt) + " pt" + (bold ? " bold" : "") + " at " + std::to_string(dpi) +
         " dpi: " + QFontInfo(QFont(f, &page)).family().toStdString() + " at " + std::to_string(f.pointSizeF()) +
         " pt, line " + std::to_string(m.height()) + " px of " + std::to_string(designedSheetLineHeight(pt, page)) +
         ", full width " + std::to_string(m.horizontalAdvance(QChar(0x3000))) + " px";
}

// Calls check(pt, bold, dpi, font, page) for the sheet's mincho at each of
// the sheet's sizes, bold and not, on a page of each resolution.
template <typename Check>
void forEachSheetFont(const Check& check) {
  for (const int dpi : kPageResolutions) {
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    QPdfWriter page(&document);
    page.setResolution(dpi);
    for (const int pt : kSheetSizes)
      for (const bool bold : {false, true}) check(pt, bold, dpi, fixedMinchoFont(pt, page, bold), page);
  }
}

// The printed sheet's mincho keeps the sheet's designed metrics on the page
// it is printed on, whatever the face: its lines one em apart hold it.
TEST(Fonts, TheSheetMinchoKeepsTheDesignedMetricsOnEveryPage) {
  forEachSheetFont([](int pt, bool bold, int dpi, const QFont& f, const QPaintDevice& page) {
    EXPECT_TRUE(keepsDesignedSheetMetrics(f, pt, page)) << describedOnPage(pt, bold, dpi, f, page);
    EXPECT_LE(f.pointSizeF(), pt);
    EXPECT_GE(f.pointSizeF(), pt / 2.0) << describedOnPage(pt, bold, dpi, f, page);
  });
}

// IPA Mincho, in which the sheet is laid out, prints it at the sheet's own
// sizes.
TEST(Fonts, IpaMinchoPrintsTheSheetAtItsOwnSizes) {
  GALLOPEX_SKIP_WITHOUT_DESIGNED_FACES();
  forEachSheetFont([](int pt, bool bold, int dpi, const QFont& f, const QPaintDevice& page) {
    EXPECT_EQ(QFontInfo(QFont(f, &page)).family().toStdString(), "IPAMincho") << describedOnPage(pt, bold, dpi, f, page);
    EXPECT_EQ(f.pointSizeF(), pt) << describedOnPage(pt, bold, dpi, f, page);
  });
}

}  // namespace
}  // namespace gallopex::ui
