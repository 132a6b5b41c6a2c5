// The print preview of a diagram: where the view opens it.
#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace tarvolex::ide {

class CDrawPreviewView;
class IPrompt;

// Opens the shared preview window over `view`; `render` paints every page on
// the printer it is given. The window is shown and deletes itself when closed.
// Null when the preview cannot start, after the prompt (when there is one)
// told the user "print preview failed".
CDrawPreviewView* OpenDrawPreview(QWidget* view, std::function<void(QPrinter*)> render, IPrompt* prompt);

}  // namespace tarvolex::ide
