/*
 * Builds the preview window over the given view with a high-resolution printer of its own, and
 * shows it only if it can start.
 */
#include "ide/diagram/DrawPreview.h"

#include <QPrinter>
#include <QWidget>

#include <memory>
#include <utility>

#include "ide/text/DrawPreviewView.h"
#include "ide/text/Prompt.h"

namespace tarvolex::ide {

CDrawPreviewView* OpenDrawPreview(QWidget* view, std::function<void(QPrinter*)> render, IPrompt* prompt) {
  auto preview = std::make_unique<CDrawPreviewView>(std::make_unique<QPrinter>(QPrinter::HighResolution),
                                                    std::move(render), view);
  if (!preview->CanStart()) {
    if (prompt != nullptr) prompt->MessageBox(QStringLiteral("print preview failed"), QString(), MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  preview->show();
  // Until here the unique_ptr owns the window, so one that cannot start is destroyed on the early
  // return.
  return preview.release();
}

}  // namespace tarvolex::ide
