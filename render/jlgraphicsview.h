// The preview's zoomable view: borderless, with trackpad pinch zoom held between 0.1 and 1.9.
// GUI thread only.
#ifndef JLGRAPHICSVIEW_H
#define JLGRAPHICSVIEW_H

#include <QGraphicsView>
#include <QSize>

class JLGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit JLGraphicsView(QWidget *parent = nullptr);

    void resetScale();

signals:
    void sizeChanged(const QSize &size);
    void scaleChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    static constexpr double minimumScale = 0.1;
    static constexpr double maximumScale = 1.9;

    bool pinchFactor(QEvent *event, double *factor) const;
    void applyPinch(double factor);

    double m_currentScale = 1.0;
};

#endif // JLGRAPHICSVIEW_H
