// CFontPropertiesDialog: the font page of the options dialog (resource 4516):
// font, style and size lists with their edit fields, and a sample of the font
// they make. The page keeps the LOGFONTW of the font it last made; the options
// dialog reads it back on OK.
#pragma once

#include <QAbstractButton>
#include <QFont>
#include <QPixmap>
#include <QWidget>
#include <functional>

#include "ide/project/LogFont.h"
#include "ide/shell/FontSource.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace tarvolex::ide {

// A combo box whose list is always open under its edit field. As with the
// system's combo boxes, the two callbacks run for the user's actions only:
// choosing an entry in the list (whose text then fills the field) and typing.
class CSimpleComboBox : public QWidget {
 public:
  explicit CSimpleComboBox(bool sorted, QWidget* parent = nullptr);

  // Adds in sorted place (ignoring case) for a sorted box, else at the end.
  int AddString(const QString& text, qint64 data);
  int InsertString(int index, const QString& text, qint64 data);
  // The first entry equal to the text ignoring case, or -1.
  int FindStringExact(const QString& text) const;
  // -1 for an unknown text.
  int FindItemData(qint64 data) const;
  int GetCount() const;
  int GetCurSel() const;
  // Selects the entry and shows its text; -1 clears selection and field.
  void SetCurSel(int index);
  QString GetLBText(int index) const;
  qint64 GetItemData(int index) const;
  // Empties list and field.
  void ResetContent();
  QString GetWindowText() const;
  void SetWindowText(const QString& text);

  QLineEdit* Edit() const { return edit_; }
  QListWidget* List() const { return list_; }

  std::function<void()> onSelChange;
  std::function<void()> onEditChange;

 private:
  bool sorted_;
  bool programmatic_ = false;
  QLineEdit* edit_;
  QListWidget* list_;
};

class CFontPropertiesDialog : public QWidget {
 public:
  enum { IDD = 4516 };
  enum {
    IDC_STRIKEOUT = 4517,
    IDC_UNDERLINE = 4518,
    IDC_PREVIEW = 4519,
    IDC_FONT_LIST = 4520,
    IDC_STYLE_LIST = 4521,
    IDC_SIZE_LIST = 4522,
    IDC_SCRIPT_LIST = 4523,
    IDC_SCRIPT_LABEL = 4524,
    IDC_EFFECTS_GROUP = 4525,
    IDC_SAMPLE_GROUP = 4526,
  };
  // Item data of an italic style: its weight plus this bit.
  static constexpr qint64 kItalicStyleBit = 0x10000000;
  // The display flags: every font type, with the font-type images.
  static constexpr unsigned kAllFontTypes = 0xFFFFFFFFu;

  // The font list: the family names with the image of their type (bitmap 3018)
  // before each.
  class CFontCombo : public CSimpleComboBox {
   public:
    CFontCombo(unsigned displayFlags, QWidget* parent = nullptr);
    const QPixmap& Images() const { return images_; }

   private:
    QPixmap images_;
  };

  // The sample: the button's text in its font on the background colour, centred,
  // inside a sunken edge.
  class CPreviewButton : public QAbstractButton {
   public:
    explicit CPreviewButton(QWidget* parent = nullptr);
    void SetColors(const QColor& text, const QColor& background);

   protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override;

   private:
    QColor text_;
    QColor background_;
  };

  // The source is not owned and outlives the page.
  explicit CFontPropertiesDialog(const IFontSource& source, QWidget* parent = nullptr);

  // Fills the font list and shows the current font; without one, the page's own font.
  void OnInitDialog();
  bool IsInitialized() const { return initialized_; }

  // Keeps a copy of the font (when given) as the current one and, once the page is
  // set up, shows it in the lists and the sample.
  void SetLogFont(const LOGFONTW* font);
  // The record of the current font.
  const LOGFONTW& GetLogFont() const { return logFont_; }
  const QFont& GetCurrentFont() const { return font_; }

  // The control of the id, or null.
  QWidget* GetDlgItem(int id) const;
  CFontCombo* FontList() const { return fontList_; }
  CSimpleComboBox* StyleList() const { return styleList_; }
  CSimpleComboBox* SizeList() const { return sizeList_; }
  CSimpleComboBox* ScriptList() const { return scriptList_; }
  CPreviewButton* Preview() const { return preview_; }

 private:
  void FillFontList();
  void OnFontChoice();
  void OnFontEditChange();
  void OnStyleEditChange();
  void OnSizeEditChange();
  void FillSizes(const QString& face, int fontType);
  void UpdatePreview();

  const IFontSource& source_;
  LOGFONTW logFont_{};
  bool haveFont_ = false;
  QFont font_;
  QColor textColor_;
  QColor backgroundColor_;
  QString lastSizeText_;
  QString lastStyleText_;
  unsigned displayFlags_ = kAllFontTypes;
  bool initialized_ = false;

  CFontCombo* fontList_;
  CSimpleComboBox* styleList_;
  CSimpleComboBox* sizeList_;
  CSimpleComboBox* scriptList_;
  QLabel* scriptLabel_;
  QCheckBox* strikeOut_;
  QCheckBox* underline_;
  QGroupBox* effects_;
  QGroupBox* sample_;
  CPreviewButton* preview_;
};

}  // namespace tarvolex::ide
