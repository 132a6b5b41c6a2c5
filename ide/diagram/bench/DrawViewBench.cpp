// The diagram view over a 5,000-state automaton: the layout through the view,
// the first full paint, a scroll, a zoom, and select all plus a move with the
// selection tool. Prints its figures; not a test.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <chrono>
#include <cstdio>

#include "ide/diagram/DiagramInput.h"
#include "ide/diagram/DrawDoc.h"
#include "ide/diagram/DrawView.h"
#include "ide/diagram/bench/SyntheticStates.h"

namespace {

using tarvolex::ide::bench::SyntheticStates;

using Clock = std::chrono::steady_clock;

// The steady clock never jumps when the system time is adjusted, so the difference between two
// readings is a true duration.
double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Paints the view's visible part the way the screen would get it.
void Paint(tarvolex::ide::CDrawView& view) {
  QImage image(view.viewport()->size(), QImage::Format_RGB32);
  QPainter painter(&image);
  // The source rectangle is in viewport coordinates, so the current scroll position and zoom
  // decide which part of the scene is painted; equal source and target sizes keep it unscaled.
  view.render(&painter, QRectF(image.rect()), view.viewport()->rect());
}

void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
  // sendEvent delivers the event before it returns, so a time taken right after a call includes
  // the view's whole handling of it.
  QApplication::sendEvent(target, &event);
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while QApplication is constructed, so this has to come first. A
  // value that is already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  using namespace tarvolex::ide;

  const DiagramStates states = SyntheticStates(5000);
  CDrawDoc doc;
  // The view has to exist before the build, because a document without a view places nothing.
  // Declared after the document, it is also destroyed before it.
  CDrawView view(doc);
  view.resize(1600, 1200);
  view.show();
  view.SetActive(true);

  auto start = Clock::now();
  // The input has 10,500 transitions: two for each of the 5,000 states and a self loop on 500 of
  // them.
  doc.BuildDfaDiagram(states);
  std::printf("layout through the view   %8.1f ms  (%zu objects, extent %d x %d)\n", MillisecondsSince(start),
              doc.GetObjects().size(), doc.GetDocSize().width(), doc.GetDocSize().height());

  start = Clock::now();
  Paint(view);
  std::printf("first full paint          %8.1f ms\n", MillisecondsSince(start));

  start = Clock::now();
  view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum() / 2);
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
  Paint(view);
  std::printf("scroll to the middle      %8.1f ms\n", MillisecondsSince(start));

  start = Clock::now();
  // scale multiplies the current transform, so resetTransform below is needed before the next step
  // can work at full size.
  view.scale(0.1, 0.1);
  Paint(view);
  std::printf("zoom out to 10%%           %8.1f ms\n", MillisecondsSince(start));
  view.resetTransform();
  view.horizontalScrollBar()->setValue(0);
  view.verticalScrollBar()->setValue(0);

  start = Clock::now();
  view.OnCommand(kCmdEditSelectAll);
  // mapFromScene depends on scroll and zoom, which is why both were reset above; otherwise the
  // press would be aimed at another part of the window.
  const QPoint grab = view.mapFromScene(QPointF(doc.GetObjects().front()->GetCenter()));
  // The four figures share one start time. With select at 5 ms and press at 7 ms, the press itself
  // took 2 ms.
  const double selectMs = MillisecondsSince(start);
  Mouse(view.viewport(), QEvent::MouseButtonPress, grab, Qt::LeftButton);
  const double pressMs = MillisecondsSince(start);
  Mouse(view.viewport(), QEvent::MouseMove, grab + QPoint(40, 30), Qt::LeftButton);
  const double moveMs = MillisecondsSince(start);
  // For a release, Qt's button state leaves out the button just let go, hence NoButton here while
  // the move still reports the left one.
  Mouse(view.viewport(), QEvent::MouseButtonRelease, grab + QPoint(40, 30), Qt::NoButton);
  const double releaseMs = MillisecondsSince(start);
  Paint(view);
  std::printf("  (select %.1f, press %.1f, move %.1f, release %.1f ms, cumulative)\n", selectMs, pressMs, moveMs, releaseMs);
  std::printf("select all and move       %8.1f ms  (%zu selected)\n", MillisecondsSince(start),
              view.GetSelection().size());
  return 0;
}
