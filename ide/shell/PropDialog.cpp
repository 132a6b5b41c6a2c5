/*
 * Shows the settings in a dialog with a tree on the left and one page per tree node on the right.
 * keys_ links each node to its page, and a change of the current node brings up the page through
 * OnSelChanged. The caller passes the settings in with SetValues, runs DoModal and, on IDOK, reads
 * them back with GetValues. Until then the values live in the pages, so the caller's settings stay
 * unchanged.
 */
#include "ide/shell/PropDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "ide/project/SystemController.h"
#include "ide/text/Prompt.h"
#include "ide/text/widgets/TreeCtrlExt.h"

namespace tarvolex::ide {
namespace {

// Room between the tree, the pages and the group's edge.
constexpr int kPageGap = 10;

}  // namespace

// Members are initialised in the order of their declaration, so ownFontSource_ must be declared
// before the two font pages that refer to it, and group_ before pages_. A font source passed in is
// not owned and must outlive the dialog.
CPropDialog::CPropDialog(IPrompt& prompt, const IFontSource* fontSource, QWidget* parent)
    : QDialog(parent),
      ownFontSource_(fontSource ? nullptr : std::make_unique<QtFontSource>()),
      general_(new CPropPageGeneral(prompt)),
      debug_(new CPropPageDebug),
      editorFont_(new CFontPropertiesDialog(fontSource ? *fontSource : *ownFontSource_)),
      stackFont_(new CFontPropertiesDialog(fontSource ? *fontSource : *ownFontSource_)),
      tree_(new CTreeCtrlExt(this)),
      group_(new QGroupBox(this)),
      pages_(new QStackedWidget(group_)),
      ok_(new QPushButton(QStringLiteral("OK"), this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
  setWindowTitle(QStringLiteral("Properties"));
  tree_->setObjectName(QString::number(IDC_PAGE_TREE));
  group_->setObjectName(QString::number(IDC_PAGE_GROUP));
  ok_->setObjectName(QString::number(IDOK_BUTTON));
  cancel_->setObjectName(QString::number(IDCANCEL_BUTTON));

  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  auto* root = new QTreeWidgetItem(tree_, {QStringLiteral("General")});
  keys_.push_back({root, general_});
  const std::pair<const char*, QWidget*> children[] = {
      {"Debug", debug_}, {"Editor Font", editorFont_}, {"Parser Stack Font", stackFont_}};
  for (const auto& [text, page] : children) keys_.push_back({new QTreeWidgetItem(root, {QString::fromLatin1(text)}), page});
  root->setExpanded(true);
  // Wide enough for the longest node below the root, with room for a scroll bar.
  int widest = 0;
  for (const DialogKey& key : keys_) widest = std::max(widest, tree_->fontMetrics().horizontalAdvance(key.node->text(0)));
  // For example, a widest text of 110, an indentation of 20 and a frame width of 1 give 110 + 40 +
  // 20 + 2 = 172 pixels.
  tree_->setFixedWidth(widest + 2 * tree_->indentation() + 2 * kPageGap + tree_->frameWidth() * 2);
  // The pages are created without a parent; adding them makes the stack their owner, so deleting
  // pages_ deletes them too.
  for (const DialogKey& key : keys_) pages_->addWidget(key.page);

  auto* groupLayout = new QHBoxLayout(group_);
  groupLayout->setContentsMargins(kPageGap, kPageGap, kPageGap, kPageGap);
  groupLayout->setSpacing(kPageGap);
  groupLayout->addWidget(tree_);
  groupLayout->addWidget(pages_, 1);

  ok_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group_, 1);
  layout->addLayout(buttons);
  resize(640, 420);

  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) { OnSelChanged(node); });
  connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { OnCancel(); });
}

// Child widgets would otherwise be deleted by the base class destructor, which runs after the
// members, ownFontSource_ among them, are gone. Deleting pages_ here also detaches it from group_,
// so it is not deleted twice.
CPropDialog::~CPropDialog() {
  // The font pages read the source until they go, so they go first.
  delete pages_;
}

void CPropDialog::SetValues(const SystemProperties& settings) {
  general_->m_projectsRootFolder = settings.m_projectsRootFolder;
  general_->m_hideResolvedSrConflicts = settings.m_hideResolvedSrConflicts;
  general_->m_confirmCodePageAtFileOpen = settings.m_confirmCodePageAtFileOpen;
  general_->m_grammarWndAnimation = settings.m_grammarWndAnimation;
  general_->m_testWndAnimation = settings.m_testWndAnimation;
  general_->m_msvsVersion = settings.m_msvsVersion;
  debug_->m_stopOnError = settings.m_stopOnError;
  debug_->m_stopOnLookAhead = settings.m_stopOnLookAhead;
  debug_->m_stopOnShift = settings.m_stopOnShift;
  debug_->m_stopOnReduce = settings.m_stopOnReduce;
  debug_->m_stopOnTokenConflict = settings.m_stopOnTokenConflict;
  // Pages that are already set up run OnInitDialog again to take over the new values. Before that
  // nothing is needed, since the dialog's own OnInitDialog comes later and does it.
  if (initialized_) {
    general_->OnInitDialog();
    debug_->OnInitDialog();
  }
  editorFont_->SetLogFont(&settings.m_editorFont);
  stackFont_->SetLogFont(&settings.m_parserStackFont);
}

// Reads the fields of the General and Debug pages, on which OnOK calls StoreValues first, so call
// this after the dialog has been accepted. The fonts are asked from their pages directly.
void CPropDialog::GetValues(SystemProperties& settings) const {
  settings.m_projectsRootFolder = general_->m_projectsRootFolder;
  settings.m_hideResolvedSrConflicts = general_->m_hideResolvedSrConflicts;
  settings.m_confirmCodePageAtFileOpen = general_->m_confirmCodePageAtFileOpen;
  settings.m_grammarWndAnimation = general_->m_grammarWndAnimation;
  settings.m_testWndAnimation = general_->m_testWndAnimation;
  settings.m_msvsVersion = general_->m_msvsVersion;
  settings.m_stopOnError = debug_->m_stopOnError;
  settings.m_stopOnLookAhead = debug_->m_stopOnLookAhead;
  settings.m_stopOnShift = debug_->m_stopOnShift;
  settings.m_stopOnReduce = debug_->m_stopOnReduce;
  settings.m_stopOnTokenConflict = debug_->m_stopOnTokenConflict;
  settings.m_editorFont = editorFont_->GetLogFont();
  settings.m_parserStackFont = stackFont_->GetLogFont();
}

bool CPropDialog::OnInitDialog() {
  // DoModal and showEvent both come through here, so the flag lets the pages be set up only once.
  if (initialized_) return true;
  initialized_ = true;
  general_->OnInitDialog();
  debug_->OnInitDialog();
  editorFont_->OnInitDialog();
  stackFont_->OnInitDialog();
  // Fires currentItemChanged, which makes OnSelChanged show the General page.
  tree_->setCurrentItem(keys_.front().node);
  return true;
}

int CPropDialog::DoModal() {
  OnInitDialog();
  // Any end other than OnOK, such as closing the window, counts as IDCANCEL.
  return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CPropDialog::OnOK() {
  general_->StoreValues();
  debug_->StoreValues();
  QDialog::accept();
}

void CPropDialog::OnCancel() { QDialog::reject(); }

QWidget* CPropDialog::CurrentPage() const { return pages_->currentWidget(); }

// The text must match exactly, including case, as in "Editor Font"; otherwise the page stays and
// the result is false. showEvent goes back to General, so a page chosen before the dialog is shown
// does not last.
bool CPropDialog::SelectPage(const QString& nodeText) {
  for (const DialogKey& key : keys_) {
    if (key.node->text(0) != nodeText) continue;
    tree_->setCurrentItem(key.node);
    return true;
  }
  return false;
}

// Controls are found by their object name, the decimal text of their id, at any depth below the
// dialog. An id that no widget carries gives null.
QWidget* CPropDialog::GetDlgItem(int id) const { return findChild<QWidget*>(QString::number(id)); }

void CPropDialog::showEvent(QShowEvent* event) {
  OnInitDialog();
  QDialog::showEvent(event);
  // Showing scrolls to the root and gives the tree the focus, which selects General.
  QTreeWidgetItem* root = keys_.front().node;
  tree_->scrollToItem(root);
  tree_->setCurrentItem(root);
  tree_->setFocus();
}

// A null node, which the tree reports when it has no current item, matches no key and leaves the
// present page up.
void CPropDialog::OnSelChanged(QTreeWidgetItem* node) {
  for (const DialogKey& key : keys_)
    if (key.node == node) pages_->setCurrentWidget(key.page);
}

}  // namespace tarvolex::ide
