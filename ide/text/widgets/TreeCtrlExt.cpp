/*
 * Hands the parent to QTreeWidget and adds no behaviour.
 */
#include "ide/text/widgets/TreeCtrlExt.h"

namespace tarvolex::ide {

CTreeCtrlExt::CTreeCtrlExt(QWidget* parent) : QTreeWidget(parent) {}

CTreeCtrlExt::~CTreeCtrlExt() = default;

}  // namespace tarvolex::ide
