// The program's command-line options: CCommandLineParser.
#pragma once

#include <QString>
#include <QStringList>
#include <map>

namespace tarvolex::ide {

// Options as typed (the minus sign included, compared case-sensitively), each with the
// values that follow it up to the next option. Arguments before the first option are
// ignored. A repeated option keeps its first entry and loses the value typed right after
// the repetition; later values still join the option: "prog -a 1 -a 2 3" gives -a with 1
// and 3.
class CCommandLineParser {
 public:
  // Fills the map from the argument vector (the first argument is the program) and
  // returns the number of distinct options.
  int Parse(int argc, const char* const* argv);
  int Parse(const QStringList& arguments);

  bool HasOption(const QString& name) const { return options_.count(name) != 0; }
  // The values of the option, or null when it was not given.
  const QStringList* GetOptionValues(const QString& name) const;
  const std::map<QString, QStringList>& GetOptions() const { return options_; }

  // At least two characters, a leading minus sign and no decimal digit after it, so that
  // "-5" is a value.
  static bool IsOption(const QString& text);

 private:
  std::map<QString, QStringList> options_;
};

}  // namespace tarvolex::ide
