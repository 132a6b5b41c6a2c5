/*
 * Runs the parser over argument lists and compares the stored options with the count that Parse
 * returns. The list form and the argc/argv form fill the same state, which HasOption,
 * GetOptionValues and GetOptions then read.
 */
#include "ide/text/CommandLineParser.h"

#include <gtest/gtest.h>

#include <map>

#include "ide/text/testing/QtPrinters.h"

namespace tarvolex::ide {
namespace {

TEST(CommandLineParser, OptionsCollectTheirValues) {
  const struct {
    QStringList arguments;
    // Counts distinct names and not occurrences; -reg and -Reg make 2 because case matters.
    int count;
    std::map<QString, QStringList> options;
  } cases[] = {
      {{"prog", "-a", "1", "2", "-5", "-b"}, 2, {{"-a", {"1", "2", "-5"}}, {"-b", {}}}},
      {{"prog", "-a", "1", "-a", "2", "3"}, 1, {{"-a", {"1", "3"}}}},
      {{"prog", "x", "y", "-Reg"}, 1, {{"-Reg", {}}}},  // values before any option are ignored
      {{"prog", "-reg", "-Reg"}, 2, {{"-Reg", {}}, {"-reg", {}}}},
      {{"prog", "-", "-7"}, 0, {}},
      {{"prog"}, 0, {}},
      {{}, 0, {}},
  };
  for (const auto& c : cases) {
    CCommandLineParser parser;
    EXPECT_EQ(parser.Parse(c.arguments), c.count) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(parser.GetOptions(), c.options) << c.arguments.join(' ').toStdString();
  }
}

TEST(CommandLineParser, ArgumentVectorAndQueries) {
  const char* argv[] = {"tarvo", "-Reg", "-x", "value"};
  CCommandLineParser parser;
  // Leaves -old behind, so the HasOption check below shows that a new Parse drops the options of
  // the one before.
  parser.Parse({"old", "-old"});
  EXPECT_EQ(parser.Parse(4, argv), 2);
  EXPECT_TRUE(parser.HasOption("-Reg"));
  EXPECT_FALSE(parser.HasOption("-old"));
  EXPECT_FALSE(parser.HasOption("Reg"));
  ASSERT_NE(parser.GetOptionValues("-x"), nullptr);
  EXPECT_EQ(*parser.GetOptionValues("-x"), QStringList{"value"});
  EXPECT_EQ(parser.GetOptionValues("-y"), nullptr);

  // A dash before a digit is a negative number and so a value, while -a5 is an option.
  const struct {
    const char* text;
    bool option;
  } cases[] = {{"-a", true}, {"-5", false}, {"-", false}, {"a", false}, {"--long", true}, {"-a5", true}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(CCommandLineParser::IsOption(c.text), c.option) << c.text;
}

}  // namespace
}  // namespace tarvolex::ide
