/*
 * Declares the graphics-view tests: pinch and native zoom clamping, fit and reset of the
 * transform, resize signalling and scroll ranges.
 */
#ifndef TST_GRAPHICSVIEW_H
#define TST_GRAPHICSVIEW_H

#include <QObject>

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

#endif // TST_GRAPHICSVIEW_H
