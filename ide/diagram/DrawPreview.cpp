#include "ide/diagram/DrawPreview.h"

#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <utility>

namespace tarvolex::ide {
namespace {

// A preview window that owns the printer its pages are laid out for.
class DrawPreviewWindow : public QWidget {
 public:
  DrawPreviewWindow(QWidget* view, std::function<void(QPrinter*)> render)
      : QWidget(view, Qt::Window), m_printer(QPrinter::HighResolution), m_render(std::move(render)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(view != nullptr ? view->window()->windowTitle() : QString());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_preview->setObjectName(QStringLiteral("DrawPreview"));
    layout->addWidget(m_preview);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) { m_render(printer); });
  }

 private:
  QPrinter m_printer;
  std::function<void(QPrinter*)> m_render;
  QPrintPreviewWidget* m_preview = nullptr;
};

}  // namespace

QWidget* OpenDrawPreview(QWidget* view, std::function<void(QPrinter*)> render) {
  auto window = std::make_unique<DrawPreviewWindow>(view, std::move(render));
  window->resize(800, 900);
  window->show();
  return window.release();
}

}  // namespace tarvolex::ide
