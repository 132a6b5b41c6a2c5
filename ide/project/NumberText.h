// Reading numbers out of stored texts the way the settings and project files
// were always read: the leading integer, forgiving about what follows.
#pragma once

#include <QString>

#include <algorithm>
#include <limits>

namespace tarvolex::ide {

// The decimal integer at the start of the text, after white space, with an
// optional sign; 0 when no digit follows; saturated at the int range.
inline int LeadingInteger(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  long long value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    value = std::min<long long>(value * 10 + (text[i].unicode() - u'0'), 1LL << 32);
  if (negative) value = -value;
  return static_cast<int>(
      std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace tarvolex::ide
