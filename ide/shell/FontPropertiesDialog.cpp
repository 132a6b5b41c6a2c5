/*
 * Lets the user choose a font by family, style and size and keeps the choice as a LOGFONTW in
 * logFont_, with a sample drawn in it. Choosing a family refills the style, size and script lists
 * from the font source; then UpdatePreview folds the texts and selections of the controls into
 * logFont_. SetLogFont runs the other way, from a font to the controls, and before OnInitDialog it
 * only stores the font. CSimpleComboBox pairs an edit with a list and holds its handlers back
 * while code changes the list, so methods that select a row call the next step themselves.
 */
#include "ide/shell/FontPropertiesDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <qdrawutil.h>

#include <algorithm>
#include <cstdlib>

#include "ide/shell/Resources.h"

namespace tarvolex::ide {
namespace {

// The sizes every scalable font offers.
constexpr int kStandardSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// The size the sample takes when neither the field nor the list gives one.
constexpr int kFallbackSize = 10;
// The largest size the sample is made in, as the system's font chooser allows.
constexpr int kLargestSize = 1638;
// Leaves the last of the 32 places of a LOGFONTW face name to the terminating zero.
constexpr int kFaceRoom = 31;
constexpr int kPointsPerInch = 72;

constexpr int kImageWidth = 12;
constexpr int kTextIndent = 3;
constexpr int kImageShift = 15;

// The decimal value at the start of the text (blanks and a sign allowed), 0 without one.
int LeadingNumber(const QString& text) {
  // "12pt" gives 12, "-5" gives -5 and "pt12" gives 0.
  const QString trimmed = text.trimmed();
  qsizetype end = 0;
  if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+')) ++end;
  const qsizetype digits = end;
  while (end < trimmed.size() && trimmed[end].isDigit() && trimmed[end].unicode() < 128) ++end;
  if (end == digits) return 0;
  bool ok = false;
  const long long value = trimmed.left(end).toLongLong(&ok);
  // More digits than 64 bits hold: the sign alone decides which end of the range comes back.
  if (!ok) return trimmed[0] == u'-' ? -kLargestSize : kLargestSize;
  // Bounded one step past the largest size so that the result fits an int; 99999 becomes 1639,
  // which UpdatePreview then cuts to 1638.
  return static_cast<int>(std::clamp<long long>(value, -kLargestSize - 1, kLargestSize + 1));
}

// The styles every font can be asked for, where the font really has them.
struct PlainStyle {
  const char* name;
  int weight;
  bool italic;
};
constexpr PlainStyle kPlainStyles[] = {
    {"Regular", 400, false}, {"Bold", 700, false}, {"Italic", 400, true}, {"Bold Italic", 700, true}};

bool IsPlainStyleName(const QString& name, int weight, bool italic) {
  for (const PlainStyle& style : kPlainStyles)
    if (style.weight == weight && style.italic == italic && name == QLatin1String(style.name)) return true;
  return false;
}

void SetFace(LOGFONTW& font, const QString& face) {
  const LOGFONTW named = MakeLogFont(0, 0, face.left(kFaceRoom));
  std::copy(std::begin(named.lfFaceName), std::end(named.lfFaceName), std::begin(font.lfFaceName));
}

// Draws each family with the image of its type before its name.
class FontItemDelegate : public QStyledItemDelegate {
 public:
  FontItemDelegate(const CFontPropertiesDialog::CFontCombo& combo, unsigned flags, QObject* parent)
      : QStyledItemDelegate(parent), combo_(combo), flags_(flags) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    painter->fillRect(option.rect, selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base));
    painter->setPen(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text));
    QRect textRect = option.rect.adjusted(kTextIndent, 0, 0, 0);
    // With TrueType among the shown types each row gives up room for an image, even a row that has
    // none, so that the names stay in line.
    if (flags_ & TRUETYPE_FONTTYPE) {
      const int type = index.data(Qt::UserRole).toInt();
      const int image = (type & TRUETYPE_FONTTYPE) ? 0 : (type & DEVICE_FONTTYPE) ? 1 : -1;
      const QPixmap& images = combo_.Images();
      if (image >= 0 && !images.isNull()) {
        const int height = images.height();
        const QPoint at(textRect.left(), option.rect.top() + (option.rect.height() - height) / 2);
        // The images lie side by side in one strip: image 1 is cut out from x = 12.
        painter->drawPixmap(at, images, QRect(image * kImageWidth, 0, kImageWidth, height));
      }
      textRect.adjust(kImageShift, 0, 0, 0);
    }
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
    if (option.state & QStyle::State_HasFocus) {
      painter->setPen(QPen(palette.color(QPalette::Text), 1, Qt::DotLine));
      painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
  }

 private:
  const CFontPropertiesDialog::CFontCombo& combo_;
  unsigned flags_;
};

}  // namespace

// ---- CSimpleComboBox ----

CSimpleComboBox::CSimpleComboBox(bool sorted, QWidget* parent)
    : QWidget(parent), sorted_(sorted), edit_(new QLineEdit(this)), list_(new QListWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(edit_);
  layout->addWidget(list_, 1);
  list_->setUniformItemSizes(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Acts on the user's choices only. The edit gets the row's text before the handler runs, as
  // UpdatePreview reads the family and the size from the edits.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (programmatic_ || row < 0) return;
    edit_->setText(list_->item(row)->text());
    if (onSelChange) onSelChange();
  });
  // textEdited comes from typing and not from setText, so SetWindowText and SetCurSel cannot call
  // the handler back.
  connect(edit_, &QLineEdit::textEdited, this, [this] {
    if (onEditChange) onEditChange();
  });
}

// A sorted list takes the text after its equals, ignoring case: "Batang" goes to index 1 between
// "Arial" and "Courier". An unsorted one appends.
int CSimpleComboBox::AddString(const QString& text, qint64 data) {
  int index = GetCount();
  if (sorted_) {
    index = 0;
    while (index < GetCount() && QString::compare(GetLBText(index), text, Qt::CaseInsensitive) <= 0) ++index;
  }
  return InsertString(index, text, data);
}

int CSimpleComboBox::InsertString(int index, const QString& text, qint64 data) {
  if (index < 0 || index > GetCount()) index = GetCount();
  auto* item = new QListWidgetItem(text);
  item->setData(Qt::UserRole, data);
  programmatic_ = true;
  list_->insertItem(index, item);
  programmatic_ = false;
  return index;
}

// Exact means the whole text; case is ignored and the first match wins.
int CSimpleComboBox::FindStringExact(const QString& text) const {
  for (int i = 0; i < GetCount(); ++i)
    if (QString::compare(GetLBText(i), text, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int CSimpleComboBox::FindItemData(qint64 data) const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItemData(i) == data) return i;
  return -1;
}

int CSimpleComboBox::GetCount() const { return list_->count(); }

int CSimpleComboBox::GetCurSel() const {
  const QListWidgetItem* item = list_->currentItem();
  // The current item can be unselected, and then it does not count as a choice.
  return item && item->isSelected() ? list_->row(item) : -1;
}

// Does not call onSelChange; a caller that needs the follow-up runs it, as OnFontEditChange does.
// An index out of range clears both the selection and the edit.
void CSimpleComboBox::SetCurSel(int index) {
  programmatic_ = true;
  if (index >= 0 && index < GetCount()) {
    list_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    list_->scrollToItem(list_->item(index));
    edit_->setText(GetLBText(index));
  } else {
    list_->setCurrentRow(-1, QItemSelectionModel::Clear);
    edit_->clear();
  }
  programmatic_ = false;
}

QString CSimpleComboBox::GetLBText(int index) const {
  const QListWidgetItem* item = list_->item(index);
  return item ? item->text() : QString();
}

qint64 CSimpleComboBox::GetItemData(int index) const {
  const QListWidgetItem* item = list_->item(index);
  return item ? item->data(Qt::UserRole).toLongLong() : -1;
}

void CSimpleComboBox::ResetContent() {
  programmatic_ = true;
  list_->clear();
  edit_->clear();
  programmatic_ = false;
}

QString CSimpleComboBox::GetWindowText() const { return edit_->text(); }

void CSimpleComboBox::SetWindowText(const QString& text) { edit_->setText(text); }

// ---- CFontCombo and CPreviewButton ----

CFontPropertiesDialog::CFontCombo::CFontCombo(unsigned displayFlags, QWidget* parent)
    : CSimpleComboBox(true, parent), images_(LoadBitmapResource(IDB_FONT_TYPES)) {
  // White in the strip becomes transparent, so a selected row's highlight shows around the images.
  if (!images_.isNull()) images_.setMask(images_.createMaskFromColor(Qt::white));
  List()->setItemDelegate(new FontItemDelegate(*this, displayFlags, List()));
}

CFontPropertiesDialog::CPreviewButton::CPreviewButton(QWidget* parent)
    : QAbstractButton(parent), text_(Qt::black), background_(palette().color(QPalette::Button)) {}

void CFontPropertiesDialog::CPreviewButton::SetColors(const QColor& text, const QColor& background) {
  text_ = text;
  background_ = background;
  update();
}

QSize CFontPropertiesDialog::CPreviewButton::sizeHint() const { return {200, 60}; }

void CFontPropertiesDialog::CPreviewButton::paintEvent(QPaintEvent* /*event*/) {
  // Drawn off screen first, so a large sample never flickers.
  const qreal ratio = devicePixelRatioF();
  // Sized in device pixels: at a ratio of 1.5, a 200 by 60 button gets a 300 by 90 buffer, while
  // painting goes on in the button's own coordinates.
  QPixmap buffer(size() * ratio);
  buffer.setDevicePixelRatio(ratio);
  {
    QPainter painter(&buffer);
    painter.fillRect(rect(), background_);
    painter.setFont(font());
    painter.setPen(text_);
    // Keeps a large sample off the two-pixel frame; the clip is lifted again for the frame itself.
    painter.setClipRect(rect().adjusted(2, 2, -2, -2));
    painter.drawText(rect(), Qt::AlignCenter, text());
    painter.setClipping(false);
    qDrawWinPanel(&painter, rect(), palette(), true);
  }
  QPainter(this).drawPixmap(0, 0, buffer);
}

// ---- CFontPropertiesDialog ----

CFontPropertiesDialog::CFontPropertiesDialog(const IFontSource& source, QWidget* parent)
    : QWidget(parent),
      source_(source),
      textColor_(Qt::black),
      backgroundColor_(palette().color(QPalette::Button)),
      fontList_(new CFontCombo(displayFlags_, this)),
      styleList_(new CSimpleComboBox(false, this)),
      sizeList_(new CSimpleComboBox(false, this)),
      scriptList_(new CSimpleComboBox(false, this)),
      scriptLabel_(new QLabel(QStringLiteral("Sc&ript:"), this)),
      strikeOut_(new QCheckBox(QStringLiteral("Stri&keout"), this)),
      underline_(new QCheckBox(QStringLiteral("&Underline"), this)),
      effects_(new QGroupBox(QStringLiteral("Effects"), this)),
      sample_(new QGroupBox(QStringLiteral(" Sample "), this)),
      preview_(new CPreviewButton(sample_)) {
  const std::pair<QWidget*, int> numbered[] = {
      {strikeOut_, IDC_STRIKEOUT},     {underline_, IDC_UNDERLINE},   {preview_, IDC_PREVIEW},
      {fontList_, IDC_FONT_LIST},      {styleList_, IDC_STYLE_LIST},  {sizeList_, IDC_SIZE_LIST},
      {scriptList_, IDC_SCRIPT_LIST},  {scriptLabel_, IDC_SCRIPT_LABEL}, {effects_, IDC_EFFECTS_GROUP},
      {sample_, IDC_SAMPLE_GROUP},
  };
  for (const auto& [widget, id] : numbered) widget->setObjectName(QString::number(id));

  preview_->setText(QStringLiteral("AaBbAaAa"));
  preview_->SetColors(textColor_, backgroundColor_);
  preview_->setFocusPolicy(Qt::NoFocus);
  auto* sampleLayout = new QVBoxLayout(sample_);
  sampleLayout->addWidget(preview_);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto addLabel = [&](const QString& text, QWidget* buddy, int column) {
    auto* label = new QLabel(text, this);
    label->setBuddy(buddy);
    layout->addWidget(label, 0, column);
  };
  addLabel(QStringLiteral("Font:"), fontList_->Edit(), 0);
  addLabel(QStringLiteral("Style:"), styleList_->Edit(), 1);
  addLabel(QStringLiteral("Size:"), sizeList_->Edit(), 2);
  layout->addWidget(fontList_, 1, 0);
  layout->addWidget(styleList_, 1, 1);
  layout->addWidget(sizeList_, 1, 2);
  layout->addWidget(sample_, 2, 0, 1, 3);
  layout->setColumnStretch(0, 5);
  layout->setColumnStretch(1, 3);
  layout->setColumnStretch(2, 2);
  layout->setRowStretch(1, 1);

  // Part of the page's template, never shown here.
  for (QWidget* hidden : std::initializer_list<QWidget*>{strikeOut_, underline_, scriptList_, scriptLabel_, effects_})
    hidden->hide();

  fontList_->onSelChange = [this] { OnFontChoice(); };
  fontList_->onEditChange = [this] { OnFontEditChange(); };
  styleList_->onSelChange = [this] { UpdatePreview(); };
  styleList_->onEditChange = [this] { OnStyleEditChange(); };
  sizeList_->onSelChange = [this] { UpdatePreview(); };
  sizeList_->onEditChange = [this] { OnSizeEditChange(); };
  scriptList_->onSelChange = [this] { UpdatePreview(); };
  // clicked, unlike toggled, is not emitted by setChecked, so SetLogFont can set the boxes without
  // starting a preview update.
  connect(strikeOut_, &QCheckBox::clicked, this, [this] { UpdatePreview(); });
  connect(underline_, &QCheckBox::clicked, this, [this] { UpdatePreview(); });
}

// Searches all descendants, so the preview button inside the sample group is found as well; an
// unknown id gives null.
QWidget* CFontPropertiesDialog::GetDlgItem(int id) const {
  return findChild<QWidget*>(QString::number(id));
}

void CFontPropertiesDialog::OnInitDialog() {
  if (initialized_) return;
  if (!haveFont_) {
    logFont_ = LogFontFromFont(font());
    font_ = font();
    haveFont_ = true;
  }
  FillFontList();
  // Must be set before the call below, which otherwise returns after its first step and leaves the
  // fields empty.
  initialized_ = true;
  SetLogFont(nullptr);
}

void CFontPropertiesDialog::FillFontList() {
  for (const FontFamily& family : source_.Families()) {
    if ((static_cast<unsigned>(family.fontType) & displayFlags_) == 0) continue;
    bool present = false;
    // Compared with case, so two families whose names differ in case only are both listed;
    // SetLogFont counts on that.
    for (int i = 0; i < fontList_->GetCount() && !present; ++i) present = fontList_->GetLBText(i) == family.name;
    if (!present) fontList_->AddString(family.name, family.fontType);
  }
}

void CFontPropertiesDialog::FillSizes(const QString& face, int fontType) {
  if (fontType & TRUETYPE_FONTTYPE) {
    for (int size : kStandardSizes) sizeList_->AddString(QString::number(size), size);
    return;
  }
  for (int size : source_.PointSizes(face)) {
    if (size <= 0) continue;
    // Keeps the sizes ascending and without repeats in whatever order they come: 12, 8, 12 gives 8
    // and 12.
    int index = 0;
    while (index < sizeList_->GetCount() && sizeList_->GetItemData(index) < size) ++index;
    if (index < sizeList_->GetCount() && sizeList_->GetItemData(index) == size) continue;
    sizeList_->InsertString(index, QString::number(size), size);
  }
}

void CFontPropertiesDialog::OnFontChoice() {
  // Read before the lists are emptied, since ResetContent clears the edits too. The last non-empty
  // texts are kept in members for a later call that finds a field empty.
  const QString shownSize = sizeList_->GetWindowText();
  const QString shownStyle = styleList_->GetWindowText();
  if (!shownSize.isEmpty()) lastSizeText_ = shownSize;
  if (!shownStyle.isEmpty()) lastStyleText_ = shownStyle;
  sizeList_->ResetContent();
  styleList_->ResetContent();
  scriptList_->ResetContent();

  // A family that is not listed has no selected row, so its name comes from the edit and its type
  // from the source.
  const int selected = fontList_->GetCurSel();
  const QString face = selected >= 0 ? fontList_->GetLBText(selected) : fontList_->GetWindowText();
  const int fontType = selected >= 0 ? static_cast<int>(fontList_->GetItemData(selected)) : source_.FontType(face);
  FillSizes(face, fontType);
  for (const FontStyle& style : source_.Styles(face)) {
    if (style.name.isEmpty() || styleList_->FindStringExact(style.name) >= 0) continue;
    // Weight and slant share the row's one number: a bold italic is 700 plus the italic bit, and
    // UpdatePreview takes them apart again.
    styleList_->AddString(style.name, style.weight + (style.italic ? kItalicStyleBit : 0));
  }
  for (const FontScript& script : source_.Scripts(face))
    if (scriptList_->FindStringExact(script.name) < 0) scriptList_->AddString(script.name, script.charSet);

  // Runs after the font's own styles, so that a name already listed keeps the weight reported for
  // it.
  for (const PlainStyle& style : kPlainStyles) {
    const QString name = QString::fromLatin1(style.name);
    if (styleList_->FindStringExact(name) >= 0 || !source_.RendersStyle(face, style.weight, style.italic)) continue;
    styleList_->AddString(name, style.weight + (style.italic ? kItalicStyleBit : 0));
  }

  // Text without a matching row stays in the edit with nothing selected; for a style,
  // UpdatePreview then keeps the old weight and slant.
  auto reselect = [](CSimpleComboBox& list, const QString& text) {
    const int index = list.FindStringExact(text);
    if (index >= 0)
      list.SetCurSel(index);
    else
      list.SetWindowText(text);
  };
  reselect(*sizeList_, shownSize.isEmpty() ? lastSizeText_ : shownSize);
  reselect(*styleList_, shownStyle.isEmpty() ? lastStyleText_ : shownStyle);
  const int script = scriptList_->FindItemData(logFont_.lfCharSet);
  if (script >= 0) scriptList_->SetCurSel(script);
  UpdatePreview();
}

void CFontPropertiesDialog::OnFontEditChange() {
  const int index = fontList_->FindStringExact(fontList_->GetWindowText());
  if (index < 0) return;
  // SetCurSel writes the list's spelling into the edit and moves the cursor to the end; putting it
  // back lets the user go on typing in mid-word.
  const int cursor = fontList_->Edit()->cursorPosition();
  fontList_->SetCurSel(index);
  fontList_->Edit()->setCursorPosition(cursor);
  OnFontChoice();
}

// A text that names no style leaves the list's selection as it was, and the sample stays in that
// style.
void CFontPropertiesDialog::OnStyleEditChange() {
  const int index = styleList_->FindStringExact(styleList_->GetWindowText());
  if (index >= 0) {
    const int cursor = styleList_->Edit()->cursorPosition();
    styleList_->SetCurSel(index);
    styleList_->Edit()->setCursorPosition(cursor);
  }
  UpdatePreview();
}

// A size need not be in the list: a typed 13 may match no row here, and UpdatePreview still reads
// it from the edit.
void CFontPropertiesDialog::OnSizeEditChange() {
  const int index = sizeList_->FindStringExact(sizeList_->GetWindowText());
  if (index >= 0) {
    const int cursor = sizeList_->Edit()->cursorPosition();
    sizeList_->SetCurSel(index);
    sizeList_->Edit()->setCursorPosition(cursor);
  }
  UpdatePreview();
}

void CFontPropertiesDialog::UpdatePreview() {
  LOGFONTW font = logFont_;
  SetFace(font, fontList_->GetWindowText());
  int size = LeadingNumber(sizeList_->GetWindowText());
  // Note: a size below 1 counts as no size; a huge one is cut to the largest.
  if (size <= 0) {
    // An emptied field takes the first size listed, 8 for a scalable font, and shows it at once.
    size = sizeList_->GetCount() > 0 ? LeadingNumber(sizeList_->GetLBText(0)) : kFallbackSize;
    if (size <= 0) size = kFallbackSize;
    sizeList_->SetWindowText(QString::number(size));
  }
  size = std::min(size, kLargestSize);
  // Negative, as LOGFONTW gives the character height that way and a cell height as positive. 10
  // points at 96 dpi are 13.33 pixels, stored as -13.
  font.lfHeight = -MulDiv(size, source_.DpiY(), kPointsPerInch);
  // The boxes are hidden but still count: SetLogFont sets them, and they carry underline and
  // strikeout from a given font to the result.
  font.lfUnderline = underline_->isChecked() ? 1 : 0;
  font.lfStrikeOut = strikeOut_->isChecked() ? 1 : 0;
  const int style = styleList_->GetCurSel();
  if (style >= 0) {
    const qint64 data = styleList_->GetItemData(style);
    font.lfWeight = static_cast<std::int32_t>(data & ~kItalicStyleBit);
    font.lfItalic = (data & kItalicStyleBit) ? 1 : 0;
  }
  int script = scriptList_->GetCurSel();
  // Without a selected script the row of the current character set is taken, then the first; with
  // no rows the character set stays.
  if (script < 0) script = scriptList_->FindItemData(font.lfCharSet);
  if (script < 0 && scriptList_->GetCount() > 0) script = 0;
  if (script >= 0) font.lfCharSet = static_cast<std::uint8_t>(scriptList_->GetItemData(script));

  logFont_ = font;
  font_ = FontFromLogFont(font);
  preview_->setFont(font_);
  preview_->update();
}

void CFontPropertiesDialog::SetLogFont(const LOGFONTW* font) {
  if (font) {
    logFont_ = *font;
    // The name is read up to its zero below, so one must be there.
    TerminateFaceName(logFont_);
    font_ = FontFromLogFont(logFont_);
    haveFont_ = true;
  }
  if (!initialized_) return;
  // The copy is needed because OnFontChoice ends in UpdatePreview, which overwrites logFont_ from
  // fields that still show the previous font.
  const LOGFONTW wanted = logFont_;
  const QString face = QString::fromUtf16(wanted.lfFaceName);
  // The family spelled exactly as stored comes before one that differs in case only.
  int index = -1;
  for (int i = 0; i < fontList_->GetCount() && index < 0; ++i)
    if (fontList_->GetLBText(i) == face) index = i;
  if (index < 0) index = fontList_->FindStringExact(face);
  if (index >= 0) {
    fontList_->SetCurSel(index);
  } else {
    // Without this OnFontChoice would take the family of the row still selected. It also clears
    // the edit, so the name is written after it.
    fontList_->SetCurSel(-1);
    fontList_->SetWindowText(face);
  }
  OnFontChoice();
  underline_->setChecked(wanted.lfUnderline != 0);
  strikeOut_->setChecked(wanted.lfStrikeOut != 0);
  // A positive height is a cell height; either way its size in points is shown.
  const QString size = QString::number(MulDiv(LogFontPixelHeight(wanted), kPointsPerInch, source_.DpiY()));
  // At 96 dpi a height of 13 pixels is 9.75 points, looked up as "10", which UpdatePreview turns
  // back into 13 pixels.
  const int sizeIndex = sizeList_->FindStringExact(size);
  if (sizeIndex >= 0)
    sizeList_->SetCurSel(sizeIndex);
  else
    sizeList_->SetWindowText(size);
  // Several faces may share a weight and slant (fontconfig lists a family's condensed or
  // light faces under it): the plain name of the pair comes first, then the first face.
  const qint64 styleData = wanted.lfWeight + (wanted.lfItalic ? kItalicStyleBit : 0);
  // With a condensed and a plain bold both at 700, "Bold" wins even when it stands later in the
  // list.
  int style = -1;
  for (int i = 0; i < styleList_->GetCount(); ++i) {
    if (styleList_->GetItemData(i) != styleData) continue;
    if (style < 0) style = i;
    if (IsPlainStyleName(styleList_->GetLBText(i), wanted.lfWeight, wanted.lfItalic != 0)) {
      style = i;
      break;
    }
  }
  if (style >= 0) styleList_->SetCurSel(style);
  // The first call set logFont_ from the old fields; this one builds it, and the sample, from the
  // size, style and effects now in place.
  OnFontChoice();
}

}  // namespace tarvolex::ide
