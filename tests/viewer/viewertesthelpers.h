// Fixtures and look-ups shared by the viewer tests.
#ifndef VIEWERTESTHELPERS_H
#define VIEWERTESTHELPERS_H

#include <QImage>
#include <QList>
#include <QString>

class DialogProjectPreview;
class JLGraphicsItemPatchbay;
class JLGraphicsView;
class JLJackloomSettings;
class QGraphicsItem;

namespace JLViewerTest {

// Enciphers tests/data/projects/<name>.xml with the settings' key into folder/<name>.jlpx.
QString encipherProjectFixture(JLJackloomSettings *settings, const QString &name, const QString &folder);
// The fixture's plain text, as the window gets it back from the cipher.
QString projectFixtureText(const QString &name);

JLGraphicsView *previewView(DialogProjectPreview &window);
// The preview's patchbay items, top to bottom.
QList<JLGraphicsItemPatchbay *> previewItems(DialogProjectPreview &window);
// The item painted on white at its own size.
QImage renderItem(QGraphicsItem *item);

} // namespace JLViewerTest

#endif // VIEWERTESTHELPERS_H
