// CDfaNodesFrame: the MDI child window "Dfa table" around a diagram view, and
// the one function that creates a diagram document, its frame and its view.
#pragma once

#include <QMdiSubWindow>
#include <QString>

#include <memory>

class QMdiArea;

namespace tarvolex::ide {

class CDrawDoc;
class CDrawView;

// Save command numbers the frame swallows: a diagram is never saved.
enum DiagramFrameCommand : int { kCmdSaveAll = 2079, kCmdFileSave = 57603, kCmdFileSaveAs = 57604 };

// Owns the document; the view is its widget. Closing the frame deletes both,
// the view first.
class CDfaNodesFrame : public QMdiSubWindow {
 public:
  explicit CDfaNodesFrame(QWidget* parent = nullptr);
  ~CDfaNodesFrame() override;

  CDrawDoc& GetDocument() const { return *m_document; }
  CDrawView& GetView() const { return *m_view; }

  // A conflict frame ("R-R" or "S-R") shows one conflict's two paths.
  void SetConflictFrame(bool conflict) { m_conflictFrame = conflict; }
  bool IsConflictFrame() const { return m_conflictFrame; }

  // Runs a command of the frame or its view; true when it was theirs. The
  // save commands are swallowed.
  bool OnCommand(int id);
  // Whether the frame or its view knows the command, and then in `enabled`
  // whether it is enabled; save commands are disabled.
  bool GetCommandState(int id, bool& enabled) const;

 private:
  std::unique_ptr<CDrawDoc> m_document;
  CDrawView* m_view = nullptr;
  bool m_conflictFrame = false;
};

// Creates a document, its "Dfa table" frame in the MDI area and its view,
// shows them and returns the frame (deleted when closed). With a title the
// frame takes it as its window text.
CDfaNodesFrame* NewDiagramFrame(QMdiArea& area, const QString& title = QString());

}  // namespace tarvolex::ide
