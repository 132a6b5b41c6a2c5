#include "ide/text/EncodingDialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ide/text/QtPrompt.h"

namespace tarvolex::ide {

namespace {

IPrompt& PromptFor(IPrompt* given, std::unique_ptr<IPrompt>& own, QWidget* dialog) {
  if (given) return *given;
  own = std::make_unique<QtPrompt>(dialog);
  return *own;
}

}  // namespace

CEncodingDialog::CEncodingDialog(QWidget* parent, IPrompt* prompt)
    : QDialog(parent),
      choice_(PromptFor(prompt, ownPrompt_, this)),
      list_(new QListWidget(this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)),
      apply_(new QPushButton(QStringLiteral("Apply"), this)) {
  setObjectName(QStringLiteral("3031"));
  setWindowTitle(QStringLiteral("Select Encoding"));
  list_->setObjectName(QStringLiteral("4059"));
  list_->setSortingEnabled(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ok_->setDefault(true);
  apply_->setObjectName(QStringLiteral("4032"));

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addWidget(apply_);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  resize(350, 180);

  connect(list_, &QListWidget::currentRowChanged, this, [this] { UpdateApplyState(); });
  connect(ok_, &QPushButton::clicked, this, [this] { accept(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  connect(apply_, &QPushButton::clicked, this, [this] { OnApply(); });
}

CEncodingDialog::~CEncodingDialog() = default;

void CEncodingDialog::Init(CChildFrame* frame, const CPINFOEXArray* list) {
  choice_.Init(frame, list);
  filled_ = false;
}

void CEncodingDialog::SetCaption(const QString& caption) { caption_ = caption; }

void CEncodingDialog::accept() {
  if (!choice_.Apply(list_->currentRow())) return;
  QDialog::accept();
}

void CEncodingDialog::showEvent(QShowEvent* event) {
  const bool filling = !filled_;
  if (filling) FillList();
  QDialog::showEvent(event);
  if (filling && list_->currentItem()) list_->scrollToItem(list_->currentItem(), QAbstractItemView::PositionAtCenter);
}

void CEncodingDialog::FillList() {
  filled_ = true;
  const QSignalBlocker blocker(list_);
  list_->clear();
  if (const CPINFOEXArray* pages = choice_.GetList()) {
    for (const platform::CodePageInfo& record : *pages) list_->addItem(QString::fromStdU16String(record.codePageName));
  }
  list_->setCurrentRow(choice_.PreselectedRow());
  UpdateApplyState();
  if (!caption_.isEmpty()) setWindowTitle(caption_);
}

void CEncodingDialog::UpdateApplyState() { apply_->setEnabled(choice_.IsApplyEnabled(list_->currentRow())); }

void CEncodingDialog::OnApply() {
  if (!choice_.Apply(list_->currentRow())) return;
  UpdateApplyState();
  ok_->setFocus();
}

}  // namespace tarvolex::ide
