#include "jlgraphicsview.h"

#include <QGestureEvent>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QResizeEvent>

#include <algorithm>

JLGraphicsView::JLGraphicsView(QWidget *parent)
    : QGraphicsView(parent)
{
    setStyleSheet("JLGraphicsView { border: 0; }");
    viewport()->grabGesture(Qt::PinchGesture);
}

void JLGraphicsView::resetScale()
{
    m_currentScale = 1.0;
    resetTransform();
}

void JLGraphicsView::resizeEvent(QResizeEvent *event)
{
    // The base class keeps the scroll ranges in step with the new viewport size; without it part of
    // the preview could no longer be scrolled into view after the window shrinks.
    QGraphicsView::resizeEvent(event);
    emit sizeChanged(event->size());
}

bool JLGraphicsView::viewportEvent(QEvent *event)
{
    double factor = 1.0;
    if (pinchFactor(event, &factor))
        applyPinch(factor);
    return QGraphicsView::viewportEvent(event);
}

// Qt's pinch gesture, or the native zoom gesture that Linux touchpads (and macOS) send instead.
bool JLGraphicsView::pinchFactor(QEvent *event, double *factor) const
{
    if (event->type() == QEvent::Gesture) {
        auto *pinch = static_cast<QPinchGesture *>(static_cast<QGestureEvent *>(event)->gesture(Qt::PinchGesture));
        if (!pinch)
            return false;
        *factor = pinch->scaleFactor();
        return true;
    }
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() != Qt::ZoomNativeGesture)
            return false;
        *factor = 1.0 + gesture->value();
        return true;
    }
    return false;
}

void JLGraphicsView::applyPinch(double factor)
{
    m_currentScale = std::clamp(m_currentScale * factor, minimumScale, maximumScale);
    setTransform(QTransform::fromScale(m_currentScale, m_currentScale));
    emit scaleChanged();
}
