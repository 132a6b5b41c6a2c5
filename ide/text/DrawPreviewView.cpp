#include "ide/text/DrawPreviewView.h"

#include <QAction>
#include <QCloseEvent>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace tarvolex::ide {
namespace {

struct ButtonInfo {
  int resource;
  const char* tooltip;
  const char* text;  // empty: icon only
  QStyle::StandardPixmap icon;
};

// Previous and next stand in this order (the first button goes back).
constexpr ButtonInfo kButtons[] = {
    {3013, "Exit preview mode", "Close", QStyle::SP_DialogCloseButton},
    {3014, "One / two pages", "Two pages", QStyle::SP_FileDialogDetailedView},
    {3012, "Previous page", "", QStyle::SP_ArrowLeft},
    {3011, "Next page", "", QStyle::SP_ArrowRight},
    {3010, "Print this document", "Print...", QStyle::SP_DialogSaveButton},
    {3015, "Zoom in", "", QStyle::SP_ArrowUp},
    {3016, "Zoom out", "", QStyle::SP_ArrowDown},
};

}  // namespace

CDrawPreviewView::CDrawPreviewView(std::unique_ptr<QPrinter> printer, PagePainter painter, QWidget* parent)
    : QWidget(parent, Qt::Window), m_printer(std::move(printer)), m_painter(std::move(painter)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("Print preview"));
  m_toolBar = new QToolBar(this);
  m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  m_toolBar->setIconSize(QSize(16, 16));
  for (int i = 0; i < kButtonCount; ++i) {
    const ButtonInfo& info = kButtons[i];
    QAction* action = m_toolBar->addAction(style()->standardIcon(info.icon), QString::fromLatin1(info.text));
    action->setObjectName(QString::number(info.resource));
    action->setToolTip(QString::fromLatin1(info.tooltip));
    if (*info.text == 0) action->setIconText(QString());
    m_actions[i] = action;
    // A separator strip after exit, pages, previous and zoom in.
    if (i == kExit || i == kPages || i == kNext || i == kZoomIn) m_toolBar->addSeparator();
  }
  m_preview = new QPrintPreviewWidget(m_printer.get(), this);
  connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* target) {
    if (m_painter) m_painter(target);
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_toolBar);
  layout->addWidget(m_preview, 1);

  connect(m_actions[kExit], &QAction::triggered, this, &QWidget::close);
  connect(m_actions[kPages], &QAction::triggered, this, [this] {
    const bool single = m_preview->viewMode() == QPrintPreviewWidget::SinglePageView;
    m_preview->setViewMode(single ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);
    m_actions[kPages]->setText(single ? tr("One page") : tr("Two pages"));
  });
  connect(m_actions[kPrevious], &QAction::triggered, this,
          [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
  connect(m_actions[kNext], &QAction::triggered, this,
          [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
  connect(m_actions[kPrint], &QAction::triggered, this, &CDrawPreviewView::Print);
  connect(m_actions[kZoomIn], &QAction::triggered, m_preview, [this] { m_preview->zoomIn(); });
  connect(m_actions[kZoomOut], &QAction::triggered, m_preview, [this] { m_preview->zoomOut(); });
  choosePrinter = [this](QPrinter* target) {
    QPrintDialog dialog(target, this);
    return dialog.exec() == QDialog::Accepted;
  };
  resize(800, 900);
}

CDrawPreviewView::~CDrawPreviewView() = default;

bool CDrawPreviewView::CanStart() const { return m_printer && m_printer->isValid() && m_painter != nullptr; }

void CDrawPreviewView::Print() {
  if (!choosePrinter || !choosePrinter(m_printer.get())) return;
  if (m_painter) m_painter(m_printer.get());
}

void CDrawPreviewView::closeEvent(QCloseEvent* event) {
  emit PreviewClosed();
  QWidget::closeEvent(event);
}

}  // namespace tarvolex::ide
