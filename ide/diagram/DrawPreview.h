// The print preview of a diagram: where the view opens it.
#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace tarvolex::ide {

// Opens a preview window over `view` whose pages `render` paints on the
// printer it is given; the window is shown and deletes itself when closed.
// Null, after telling the user "print preview failed", when it cannot be opened.
QWidget* OpenDrawPreview(QWidget* view, std::function<void(QPrinter*)> render);

}  // namespace tarvolex::ide
