// Editor figures: a 50 MB test file (set text, first paint, get text, typing at the end),
// a 1 MB grammar coloured in full, and Replace All of 100,000 hits. Prints its figures;
// not a test.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>
#include <cstdio>

#include "ide/text/RtEditCtrl.h"

namespace {

using tarvolex::ide::CRtEditCtrl;

void Report(const char* what, const QElapsedTimer& timer) {
  std::printf("%-40s %10.1f ms\n", what, static_cast<double>(timer.nsecsElapsed()) / 1e6);
}

// The argument counts UTF-16 units, as size() does, not bytes. Whole lines are appended, so the
// result can overshoot by less than one line, and the extra line reserved spares the loop a
// reallocation.
QString TestFileText(qsizetype bytes) {
  const QString line = QStringLiteral("(1 + 2) * 3 - 4 / (5 + 6) * 7 + 8 - 9 * (10 + 11) / 12;\r\n");
  QString text;
  text.reserve(bytes + line.size());
  while (text.size() < bytes) text += line;
  return text;
}

// Fills the first half with token definitions and the second with a chain of rules, each naming
// the next: r = 0 gives "R0 : R1 Plus Num | Num ;".
QString GrammarText(qsizetype bytes) {
  QString text = QStringLiteral("// generated\r\n%tokens\r\n'[ \\t\\r\\n]+' %ignore;\r\n'[0-9]+' Num;\r\n"
                                "'\\+' Plus '+';\r\n");
  int i = 0;
  while (text.size() < bytes / 2) text += QStringLiteral("'k%1' K%1 'k%1';\r\n").arg(i++);
  text += QStringLiteral("%production R0\r\n");
  int r = 0;
  while (text.size() < bytes) {
    text += QStringLiteral("R%1 : R%2 Plus Num | Num ; /* rule %1 */\r\n").arg(r).arg(r + 1);
    ++r;
  }
  // The chain's last rule names one not yet defined, and r already holds its number, so this line
  // closes the chain.
  text += QStringLiteral("R%1 : Num ;\r\n").arg(r);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QElapsedTimer timer;
  {
    CRtEditCtrl editor;
    editor.SetTestFileMode(true);
    editor.resize(900, 700);
    const QString text = TestFileText(50 * 1024 * 1024 / 2);  // 50 MB of UTF-16
    std::printf("test file: %lld characters\n", static_cast<long long>(text.size()));
    timer.start();
    editor.SetText(text);
    Report("set text", timer);
    timer.start();
    // grab() renders the widget into a pixmap at once, so the figure covers a paint without an
    // event loop running.
    editor.show();
    (void)editor.grab();
    Report("first paint", timer);
    timer.start();
    const QString back = editor.GetText();
    Report("get text", timer);
    std::printf("round trip %s\n", back == text ? "exact" : "DIFFERS");
    editor.SetSel(editor.GetTextLength(), editor.GetTextLength());
    timer.start();
    for (int i = 0; i < 100; ++i) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
      QApplication::sendEvent(&editor, &press);
    }
    // Updates queued by the keys are handled before the clock is read, so they count in the
    // figure.
    QApplication::processEvents();
    Report("typing 100 keys at the end", timer);
  }
  {
    CRtEditCtrl editor;
    const QString text = GrammarText(1024 * 1024);
    std::printf("grammar: %lld characters\n", static_cast<long long>(text.size()));
    QEventLoop loop;
    QObject::connect(&editor, &CRtEditCtrl::ColouringApplied, &loop, &QEventLoop::quit);
    // The signal or the 120 seconds, whichever comes first, ends the loop; the revision printed
    // below tells them apart.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    timer.start();
    editor.SetText(text);
    loop.exec();
    Report("1 MB grammar to full colouring", timer);
    std::printf("coloured: %s\n", editor.GetAppliedColouringRevision() >= 0 ? "yes" : "NO (timed out)");
  }
  {
    CRtEditCtrl editor;
    editor.SetTestFileMode(true);
    QString text;
    // Ten hits a line over 10,000 lines make the 100,000. As "abc" contains "ab", a scan that went
    // back over replaced text would find them again.
    for (int i = 0; i < 10000; ++i) text += QStringLiteral("ab x ab x ab x ab x ab x ab x ab x ab x ab x ab x\r\n");
    editor.SetText(text);
    timer.start();
    const int count = editor.ReplaceAll(QStringLiteral("ab"), QStringLiteral("abc"), true, false);
    Report("Replace All", timer);
    std::printf("replaced %d\n", count);
  }
  return 0;
}
