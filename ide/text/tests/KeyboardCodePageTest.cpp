/*
 * Checks which ANSI code page follows from a locale, over a table of locales.
 */
#include "ide/text/KeyboardCodePage.h"

#include <gtest/gtest.h>

#include "ide/text/testing/QtPrinters.h"

namespace tarvolex::ide {
namespace {

TEST(KeyboardCodePage, AnsiPageOfTheLanguage) {
  const struct {
    // The script counts as well as the language: Serbian gives 1251, but 1250 when written in
    // Latin letters. Hindi has no ANSI page and gives 0.
    const char* locale;
    int codePage;
  } cases[] = {
      {"en_US", 1252}, {"de_DE", 1252},      {"pl_PL", 1250}, {"ru_RU", 1251}, {"el_GR", 1253},
      {"tr_TR", 1254}, {"he_IL", 1255},      {"ar_EG", 1256}, {"lt_LT", 1257}, {"vi_VN", 1258},
      {"th_TH", 874},  {"ja_JP", 932},       {"zh_CN", 936},  {"zh_TW", 950},  {"ko_KR", 949},
      {"sr_RS", 1251}, {"sr_Latn_RS", 1250}, {"hi_IN", 0},    {"C", 1252},
  };
  for (const auto& c : cases) EXPECT_EQ(AnsiCodePageOfLocale(QLocale(c.locale)), c.codePage) << c.locale;
}

}  // namespace
}  // namespace tarvolex::ide
