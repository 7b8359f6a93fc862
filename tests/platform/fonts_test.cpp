#include "platform/ui/fonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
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

}  // namespace
}  // namespace gallopex::ui
