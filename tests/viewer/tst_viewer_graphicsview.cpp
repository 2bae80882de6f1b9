/*
 * Tests JLGraphicsView's zoom and resize handling by sending gesture events directly to its
 * viewport and reading back the transform, signals and scroll bars. The data rows expect pinch and
 * native zoom to set a uniform scale clamped between 0.1 and 1.9 and to emit scaleChanged once. A
 * pinch multiplies the last pinch scale, which a fit leaves in place and a reset returns to 1.
 * Resizing must emit sizeChanged and leave the same scroll ranges as a view created at the final
 * size.
 */
#include "jlgraphicsview.h"
#include "jltestapplicationmain.h"

#include <QGestureEvent>
#include <QGraphicsScene>
#include <QNativeGestureEvent>
#include <QObject>
#include <QPinchGesture>
#include <QPointingDevice>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

class TestGraphicsView : public QObject
{
    Q_OBJECT

private slots:
    void pinchScaleIsClamped_data();
    void pinchScaleIsClamped();
    void nativeZoomGestureScales_data();
    void nativeZoomGestureScales();
    void pinchAfterFitContinuesFromPinchScale();
    void resetScaleRestoresIdentity();
    void resizeEmitsSizeChanged();
    void resizeKeepsScrollRangeInStep();
};

namespace {

// Sends one pinch with the given scale factor, as a gesture event, to the viewport, which receives
// the view's input.
void pinch(JLGraphicsView &view, double factor)
{
    QPinchGesture gesture;
    gesture.setScaleFactor(factor);
    QGestureEvent event({&gesture});
    QCoreApplication::sendEvent(view.viewport(), &event);
}

void nativeZoom(JLGraphicsView &view, double value)
{
    // A zoom native gesture at (10,10); the rows expect the scale to become 1 plus its value, so
    // 0.5 gives 1.5 and -0.5 gives 0.5.
    QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, QPointF(10, 10),
                              QPointF(10, 10), QPointF(10, 10), value, QPointF());
    QCoreApplication::sendEvent(view.viewport(), &event);
}

bool isUniformScale(const QTransform &transform, double scale)
{
    // Both diagonal terms must equal the scale and both shear terms must be zero, so unequal axes
    // or rotation fail.
    return qFuzzyCompare(transform.m11(), scale) && qFuzzyCompare(transform.m22(), scale)
        && qFuzzyIsNull(transform.m12()) && qFuzzyIsNull(transform.m21());
}

} // namespace

void TestGraphicsView::pinchScaleIsClamped_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("expected");
    QTest::newRow("within bounds") << 1.0 << 1.5 << 1.5;
    // 1.5 times 2.0 is 3.0, clamped to the top of 1.9.
    QTest::newRow("out past the top") << 1.5 << 2.0 << 1.9;
    // 0.2 times 0.25 is 0.05, raised to the floor of 0.1.
    QTest::newRow("in past the bottom") << 0.2 << 0.25 << 0.1;
    // A result exactly on the bound is kept as it is.
    QTest::newRow("exactly the top") << 1.0 << 1.9 << 1.9;
}

void TestGraphicsView::pinchScaleIsClamped()
{
    QFETCH(double, start);
    QFETCH(double, factor);
    QFETCH(double, expected);
    JLGraphicsView view;
    // The first pinch sets the starting scale; the spy is attached after it, so only the second
    // pinch is counted.
    pinch(view, start);
    QSignalSpy scaleChanged(&view, &JLGraphicsView::scaleChanged);
    pinch(view, factor);
    // One signal per pinch, even when the value is clamped.
    QCOMPARE(scaleChanged.count(), 1);
    QVERIFY2(isUniformScale(view.transform(), expected), qPrintable(QString::number(view.transform().m11())));
}

void TestGraphicsView::nativeZoomGestureScales_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("zoom in") << 0.5 << 1.5;
    QTest::newRow("zoom out") << -0.5 << 0.5;
    // 1 plus 3.0 is 4.0, clamped to 1.9.
    QTest::newRow("clamped") << 3.0 << 1.9;
}

void TestGraphicsView::nativeZoomGestureScales()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    JLGraphicsView view;
    QSignalSpy scaleChanged(&view, &JLGraphicsView::scaleChanged);
    nativeZoom(view, value);
    QCOMPARE(scaleChanged.count(), 1);
    QVERIFY(isUniformScale(view.transform(), expected));
}

void TestGraphicsView::pinchAfterFitContinuesFromPinchScale()
{
    QGraphicsScene scene(0, 0, 2000, 1000);
    JLGraphicsView view;
    view.setScene(&scene);
    view.resize(400, 300);
    pinch(view, 1.5);
    view.fitInView(scene.sceneRect(), Qt::KeepAspectRatio);
    // Fitting the 2000-wide scene into a 400-pixel view gives a scale below 0.5, well away from
    // the pinch's 1.5.
    QVERIFY(view.transform().m11() < 0.5);
    pinch(view, 1.0);
    // A factor of 1.0 gives 1.5 again, so a pinch builds on the last pinch scale and not on the
    // fitted transform.
    QVERIFY(isUniformScale(view.transform(), 1.5));
}

void TestGraphicsView::resetScaleRestoresIdentity()
{
    JLGraphicsView view;
    pinch(view, 1.5);
    view.resetScale();
    QVERIFY(view.transform().isIdentity());
    pinch(view, 1.2);
    // After the reset, a pinch of 1.2 gives 1.2, not 1.5 times 1.2: the pinch scale starts again
    // from 1.
    QVERIFY(isUniformScale(view.transform(), 1.2));
}

void TestGraphicsView::resizeEmitsSizeChanged()
{
    JLGraphicsView view;
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The spy is attached after the first show, so only the resize to 500x400 is counted.
    QSignalSpy sizeChanged(&view, &JLGraphicsView::sizeChanged);
    view.resize(500, 400);
    QCOMPARE(sizeChanged.count(), 1);
    // The signal's first argument carries the new size.
    QCOMPARE(sizeChanged.constFirst().constFirst().toSize(), QSize(500, 400));
}

// Growing the window must not leave the scroll bars sized for the old viewport.
void TestGraphicsView::resizeKeepsScrollRangeInStep()
{
    QGraphicsScene scene(0, 0, 1000, 800);
    JLGraphicsView resized;
    resized.setScene(&scene);
    resized.resize(300, 200);
    resized.show();
    QVERIFY(QTest::qWaitForWindowExposed(&resized));
    // Grows the view after it is shown; the view below is shown at this size from the start, as
    // the reference.
    resized.resize(700, 500);

    JLGraphicsView fresh;
    fresh.setScene(&scene);
    fresh.resize(700, 500);
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));

    // Matching viewports and scroll maxima show that the resize also updated the scroll ranges.
    QCOMPARE(resized.viewport()->size(), fresh.viewport()->size());
    QCOMPARE(resized.horizontalScrollBar()->maximum(), fresh.horizontalScrollBar()->maximum());
    QCOMPARE(resized.verticalScrollBar()->maximum(), fresh.verticalScrollBar()->maximum());
}

JL_TEST_MAIN_WITH_APPLICATION(TestGraphicsView)
#include "tst_viewer_graphicsview.moc"
