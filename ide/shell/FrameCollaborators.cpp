#include "ide/shell/FrameCollaborators.h"

#include <QHeaderView>


namespace tarvolex::ide {

CProjectFilesExplorer::CProjectFilesExplorer(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("ProjectFilesTree"));
  setHeaderHidden(true);
}

}  // namespace tarvolex::ide
