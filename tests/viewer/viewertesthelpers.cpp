/*
 * Helpers shared by the viewer tests: they read project fixtures from the test data folder,
 * encipher them into .jlpx files the window can open, and reach into a window's preview to list
 * and paint its patchbay items.
 */
#include "viewertesthelpers.h"

#include "dialogprojectpreview.h"
#include "jlcryptography.h"
#include "jlgraphicsitempatchbay.h"
#include "jlgraphicsview.h"
#include "jltestsupport.h"

#include <QFile>
#include <QGraphicsScene>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>

namespace JLViewerTest {

QString projectFixtureText(const QString &name)
{
    QFile file(JLTest::dataPath(QStringLiteral("projects/") + name + QStringLiteral(".xml")));
    // A fixture that cannot be opened reads as a null string.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString encipherProjectFixture(JLJackloomSettings *settings, const QString &name, const QString &folder)
{
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".jlpx");
    // Returns the written path, or an empty string when encryption fails.
    if (!JLCryptography::encryptFile(settings, path, projectFixtureText(name)))
        return QString();
    return path;
}

JLGraphicsView *previewView(DialogProjectPreview &window)
{
    return window.findChild<JLGraphicsView *>();
}

QList<JLGraphicsItemPatchbay *> previewItems(DialogProjectPreview &window)
{
    QList<JLGraphicsItemPatchbay *> found;
    const QList<QGraphicsItem *> all = previewView(window)->scene()->items();
    for (QGraphicsItem *item : all) {
        // Keeps only patchbay items and skips any other item in the scene.
        if (auto *patchbay = dynamic_cast<JLGraphicsItemPatchbay *>(item))
            found << patchbay;
    }
    // Sorting by y gives the top-to-bottom order that refreshPreview stacks the items in.
    std::sort(found.begin(), found.end(),
              [](const QGraphicsItem *a, const QGraphicsItem *b) { return a->y() < b->y(); });
    return found;
}

QImage renderItem(QGraphicsItem *item)
{
    const QRectF bounds = item->boundingRect();
    // toSize rounds the bounds, so a fractional size loses up to half a pixel.
    QImage image(bounds.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Shifts the painter so the bounds' top-left corner lands at the image origin.
    painter.translate(-bounds.topLeft());
    QStyleOptionGraphicsItem option;
    option.exposedRect = bounds;
    item->paint(&painter, &option, nullptr);
    return image;
}

} // namespace JLViewerTest
