#include "ide/shell/EditEx.h"

#include <QKeyEvent>

namespace tarvolex::ide {

namespace {

bool IsLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsIdentifierCharacter(QChar c) { return IsLetter(c) || IsDigit(c) || c == u'_'; }

// The position of the character a change deletes next, or -1 when the text is clean.
qsizetype NextBadCharacter(const QString& text) {
  if (text.isEmpty()) return -1;
  if (!IsLetter(text.front())) return 0;
  for (qsizetype i = 1; i < text.size(); ++i)
    if (!IsIdentifierCharacter(text[i])) return i;
  return -1;
}

}  // namespace

CEditEx::CEditEx(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, &CEditEx::OnChange);
}

QString CEditEx::CleanIdentifier(const QString& text) {
  QString clean = text;
  for (qsizetype bad = NextBadCharacter(clean); bad >= 0; bad = NextBadCharacter(clean)) clean.remove(bad, 1);
  return clean;
}

bool CEditEx::IsAcceptedCharacter(QChar c) { return IsIdentifierCharacter(c) || c.unicode() < 0x20 || c == u'\x7f'; }

void CEditEx::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  // Keys without text (arrows, shortcuts handled by the edit) go on as they are.
  for (QChar c : typed) {
    if (!IsAcceptedCharacter(c)) {
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void CEditEx::OnChange() {
  if (m_cleaning) return;
  const QString clean = CleanIdentifier(text());
  if (clean != text()) {
    // Deleting a character at a time, as each deletion is itself a change; the caret stays
    // where the user left it, less the characters removed before it.
    m_cleaning = true;
    int caret = cursorPosition();
    QString current = text();
    for (qsizetype bad = NextBadCharacter(current); bad >= 0; bad = NextBadCharacter(current)) {
      setSelection(static_cast<int>(bad), 1);
      del();
      if (bad < caret) --caret;
      current = text();
    }
    setCursorPosition(caret);
    m_cleaning = false;
  }
  emit IdentifierChanged(text());
}

}  // namespace tarvolex::ide
