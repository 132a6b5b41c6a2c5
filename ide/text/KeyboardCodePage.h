// The ANSI code page of the user's keyboard language: GetKeyboardAnsiCodePage.
#pragma once

#include <QLocale>

namespace tarvolex::ide {

// The ANSI code page of the language of the current input locale (the system locale when
// no input method is known); 0, the ANSI page setting, for a language without one.
int GetKeyboardAnsiCodePage();

// The default ANSI code page of the locale's language (and script, where a language is
// written in two: Serbian, Azerbaijani, Uzbek, Chinese): 1252 for English, 1251 for
// Russian, 932 for Japanese, 1252 for the C locale, 0 for a language that has none (Hindi, say).
int AnsiCodePageOfLocale(const QLocale& locale);

}  // namespace tarvolex::ide
