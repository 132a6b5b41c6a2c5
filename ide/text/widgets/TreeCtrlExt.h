// CTreeCtrlExt: the environment's plain tree (the parser stack panel derives from it).
// Qt's item views paint through a back buffer already, so nothing flickers.
#pragma once

#include <QTreeWidget>

namespace tarvolex::ide {

class CTreeCtrlExt : public QTreeWidget {
  Q_OBJECT

 public:
  explicit CTreeCtrlExt(QWidget* parent = nullptr);
  ~CTreeCtrlExt() override;
};

}  // namespace tarvolex::ide
