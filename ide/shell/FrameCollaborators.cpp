#include "ide/shell/FrameCollaborators.h"

#include <QHeaderView>

#include "engine/front/GPMessage.h"

namespace tarvolex::ide {

CParserStackCtrl::CParserStackCtrl(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("ParserStackTree"));
  setHeaderHidden(true);
}

CProjectFilesExplorer::CProjectFilesExplorer(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("ProjectFilesTree"));
  setHeaderHidden(true);
}

CProfStudioTaskList::CProfStudioTaskList(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("TaskList"));
  setRootIsDecorated(false);
  setHeaderLabels({QStringLiteral("Description"), QStringLiteral("File"), QStringLiteral("Line")});
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(0, QHeaderView::Stretch);
}

CProfStudioTaskList::~CProfStudioTaskList() { ClearList(); }

void CProfStudioTaskList::AddMessage(GPMessage* message) {
  m_messages.push_back(message);
  auto* row = new QTreeWidgetItem(this);
  row->setText(0, QString::fromStdU16String(message->GetMsgText()));
  if (const ItemCoord* coord = message->GetCoord0()) row->setText(2, QString::number(coord->line));
}

void CProfStudioTaskList::ClearList() {
  clear();
  for (GPMessage* message : m_messages) message->Delete();
  m_messages.clear();
}

}  // namespace tarvolex::ide
