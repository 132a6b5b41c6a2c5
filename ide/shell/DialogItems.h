// Dialog controls named by their control id, so commands and tests find them by number.
#pragma once

#include <QString>

namespace tarvolex::ide {

template <typename Widget>
Widget* Numbered(Widget* widget, int id) {
  widget->setObjectName(QString::number(id));
  return widget;
}

}  // namespace tarvolex::ide
