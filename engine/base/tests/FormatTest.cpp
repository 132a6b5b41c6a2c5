/*
 * Checks printf-like formatting of UTF-16 text, in a variadic and a va_list form, and the
 * conversions to and from UTF-8. The table of conversions states its results in UTF-8, so it
 * relies on ToUtf8 too.
 */
#include "engine/base/Format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>

namespace tarvolex {
namespace {

TEST(FormatText, Conversions) {
  struct Case {
    std::u16string actual;
    const char* expected;
  };
  // Where flags meet, '-' beats '0', so %-05i of 42 gives "42   ". Zeros go between sign and
  // digits, as in -0042, and strings are padded with blanks even under %04s.
  const Case cases[] = {
      {FormatText(u"plain"), "plain"},
      {FormatText(u"%i,%d", 7, -7), "7,-7"},
      {FormatText(u"%i", INT_MIN), "-2147483648"},
      {FormatText(u"%u", 4294967295u), "4294967295"},
      {FormatText(u"%x %X", 0xBEEFu, 0xBEEFu), "beef BEEF"},
      {FormatText(u"%s|%s", u"\u00E9t\u00E9", u""), "\u00E9t\u00E9|"},
      {FormatText(u"%s", static_cast<const char16_t*>(nullptr)), "(null)"},
      {FormatText(u"%c%c", u'a', u'\u00DF'), "a\u00DF"},
      {FormatText(u"100%%"), "100%"},
      {FormatText(u"[%5i][%-5i][%05i][%-05i]", 42, 42, 42, 42), "[   42][42   ][00042][42   ]"},
      {FormatText(u"[%05i][%5i]", -42, -42), "[-0042][  -42]"},
      {FormatText(u"[%08X]", 0xABCu), "[00000ABC]"},
      {FormatText(u"[%4s][%-4s][%04s]", u"ab", u"ab", u"ab"), "[  ab][ab  ][  ab]"},
      {FormatText(u"[%3c]", u'x'), "[  x]"},
      {FormatText(u"[%2i]", 12345), "[12345]"},  // a width is a minimum
  };
  for (const Case& c : cases) EXPECT_EQ(ToUtf8(c.actual), c.expected);
}

TEST(FormatText, UnknownConversionsStayAsWritten) {
  // No argument is taken for them, so the following conversion still gets its own.
  EXPECT_EQ(ToUtf8(FormatText(u"%y %i", 5)), "%y 5");
  EXPECT_EQ(ToUtf8(FormatText(u"%-3q|%i", 6)), "%-3q|6");
  EXPECT_EQ(ToUtf8(FormatText(u"end %")), "end %");
  EXPECT_EQ(ToUtf8(FormatText(u"end %05")), "end %05");
  EXPECT_EQ(FormatText(nullptr), u"");
}

// FormatTextV reads the arguments from the list, so va_start and va_end have to enclose the call
// here.
std::u16string Forward(const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::u16string text = FormatTextV(format, args);
  va_end(args);
  return text;
}

TEST(FormatText, ListForm) { EXPECT_EQ(ToUtf8(Forward(u"%s:%i", u"line", 12)), "line:12"); }

TEST(FormatText, Utf8Conversions) {
  EXPECT_EQ(FromUtf8("caf\xC3\xA9 \xF0\x9F\x98\x80"), u"caf\u00E9 \U0001F600");
  EXPECT_EQ(ToUtf8(u"caf\u00E9 \U0001F600"), "caf\xC3\xA9 \xF0\x9F\x98\x80");
  // An unpaired surrogate becomes U+FFFD, the bytes EF BF BD. The literal is split before "b"
  // because a \x escape would take that letter as another hex digit.
  const char16_t lone[] = {u'a', 0xD800, u'b', 0};
  EXPECT_EQ(ToUtf8(lone), "a\xEF\xBF\xBD" "b");
}

}  // namespace
}  // namespace tarvolex
