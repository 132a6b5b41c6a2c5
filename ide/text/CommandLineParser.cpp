#include "ide/text/CommandLineParser.h"

namespace tarvolex::ide {

int CCommandLineParser::Parse(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 0; i < argc && argv && argv[i]; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  return Parse(arguments);
}

int CCommandLineParser::Parse(const QStringList& arguments) {
  options_.clear();
  QString current;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (IsOption(argument)) {
      current = argument;
      QStringList values;
      if (i + 1 < arguments.size() && !IsOption(arguments[i + 1])) values.append(arguments[++i]);
      options_.emplace(current, values);  // a repeated option keeps its first entry
      continue;
    }
    const auto entry = options_.find(current);
    if (entry != options_.end()) entry->second.append(argument);
  }
  return static_cast<int>(options_.size());
}

const QStringList* CCommandLineParser::GetOptionValues(const QString& name) const {
  const auto entry = options_.find(name);
  return entry == options_.end() ? nullptr : &entry->second;
}

bool CCommandLineParser::IsOption(const QString& text) {
  return text.size() >= 2 && text[0] == u'-' && !(text[1] >= u'0' && text[1] <= u'9');
}

}  // namespace tarvolex::ide
