#include "ide/text/KeyboardCodePage.h"

#include <QGuiApplication>
#include <QInputMethod>

namespace tarvolex::ide {
namespace {

struct LanguagePage {
  QLocale::Language language;
  int codePage;
};

constexpr LanguagePage kLanguagePages[] = {
    {QLocale::C, 1252},          {QLocale::English, 1252},         {QLocale::French, 1252},
    {QLocale::German, 1252},     {QLocale::Spanish, 1252},         {QLocale::Italian, 1252},
    {QLocale::Portuguese, 1252}, {QLocale::Dutch, 1252},           {QLocale::Danish, 1252},
    {QLocale::Swedish, 1252},    {QLocale::NorwegianBokmal, 1252}, {QLocale::NorwegianNynorsk, 1252},
    {QLocale::Finnish, 1252},    {QLocale::Icelandic, 1252},       {QLocale::Irish, 1252},
    {QLocale::Catalan, 1252},    {QLocale::Basque, 1252},          {QLocale::Galician, 1252},
    {QLocale::Afrikaans, 1252},  {QLocale::Malay, 1252},           {QLocale::Indonesian, 1252},
    {QLocale::Swahili, 1252},    {QLocale::Faroese, 1252},         {QLocale::Luxembourgish, 1252},
    {QLocale::Welsh, 1252},      {QLocale::Czech, 1250},           {QLocale::Slovak, 1250},
    {QLocale::Polish, 1250},     {QLocale::Hungarian, 1250},       {QLocale::Romanian, 1250},
    {QLocale::Croatian, 1250},   {QLocale::Slovenian, 1250},       {QLocale::Albanian, 1250},
    {QLocale::Bosnian, 1250},    {QLocale::Russian, 1251},         {QLocale::Ukrainian, 1251},
    {QLocale::Belarusian, 1251}, {QLocale::Bulgarian, 1251},       {QLocale::Macedonian, 1251},
    {QLocale::Kazakh, 1251},     {QLocale::Kyrgyz, 1251},          {QLocale::Tatar, 1251},
    {QLocale::Mongolian, 1251},  {QLocale::Greek, 1253},           {QLocale::Turkish, 1254},
    {QLocale::Hebrew, 1255},     {QLocale::Arabic, 1256},          {QLocale::Persian, 1256},
    {QLocale::Urdu, 1256},       {QLocale::Estonian, 1257},        {QLocale::Latvian, 1257},
    {QLocale::Lithuanian, 1257}, {QLocale::Vietnamese, 1258},      {QLocale::Thai, 874},
    {QLocale::Japanese, 932},    {QLocale::Korean, 949},
};

}  // namespace

int AnsiCodePageOfLocale(const QLocale& locale) {
  const QLocale::Script script = locale.script();
  switch (locale.language()) {
    case QLocale::Chinese: return script == QLocale::TraditionalHanScript ? 950 : 936;
    case QLocale::Serbian: return script == QLocale::LatinScript ? 1250 : 1251;
    case QLocale::Azerbaijani:
    case QLocale::Uzbek: return script == QLocale::CyrillicScript ? 1251 : 1254;
    default: break;
  }
  for (const LanguagePage& entry : kLanguagePages)
    if (entry.language == locale.language()) return entry.codePage;
  return 0;
}

int GetKeyboardAnsiCodePage() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    if (const QInputMethod* input = QGuiApplication::inputMethod()) return AnsiCodePageOfLocale(input->locale());
  return AnsiCodePageOfLocale(QLocale::system());
}

}  // namespace tarvolex::ide
