// The stages that go through the preview window, as a user takes them: open the file, switch an
// option (which rebuilds the preview), scroll through the whole preview, print every patchbay to PDF,
// export the workbook.
#include "jlbenchroad.h"

#include "dialogprojectpreview.h"
#include "jlbenchmemory.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QToolButton>

namespace {

// The preview is painted in screen-sized pieces, as scrolling a maximised window would paint it.
const QSize paintTile(1920, 1080);

QAction *printAction(DialogProjectPreview &window)
{
    const QList<QAction *> actions = window.findChildren<QAction *>();
    for (QAction *action : actions) {
        if (action->text() == QLatin1String("&Print..."))
            return action;
    }
    return nullptr;
}

} // namespace

// The first open finds an empty window; every later one replaces a project, which the window deletes
// only later, so for a moment both are held. Their peaks are kept apart.
void JLBenchRoad::timeWindowOpen(DialogProjectPreview &window, JLBenchSamples &samples)
{
    for (int repetition = 0; repetition < m_repetitions; ++repetition) {
        const Clock::time_point start = Clock::now();
        window.openProject(m_projectPath);
        samples.add(QStringLiteral("window open"), milliseconds(start, Clock::now()));
        deleteDeferred();
        if (repetition == 0) {
            samples.add(QStringLiteral("resident after File > Open"), double(JLBenchMemory::residentKiB()));
            recordPeak(QStringLiteral("window open"), samples);
        }
    }
    samples.add(QStringLiteral("reopen peak"), double(JLBenchMemory::peakKiB()));
    JLBenchMemory::resetPeak();
}

void JLBenchRoad::timePreview(DialogProjectPreview &window, JLBenchSamples &samples)
{
    for (int repetition = 0; repetition < m_repetitions; ++repetition) {
        const double build = rebuildPreview(window);
        const double paint = paintWholePreview(window);
        samples.add(QStringLiteral("preview build"), build);
        samples.add(QStringLiteral("preview paint"), paint);
        samples.add(QStringLiteral("preview"), build + paint);
    }
}

// Switching "Show Borders" off and on again rebuilds every item twice and leaves the options as they
// were; one rebuild is the mean of the two. Between the clicks the event loop runs, as it does between
// a user's clicks, so the scene has indexed its new items before they are replaced.
double JLBenchRoad::rebuildPreview(DialogProjectPreview &window)
{
    auto *borders = window.findChild<QCheckBox *>(QStringLiteral("checkBoxShowBorders"));
    if (!borders) {
        m_problems.append(QStringLiteral("The preview window has no Show Borders box."));
        return 0.0;
    }
    double total = 0.0;
    for (int click = 0; click < 2; ++click) {
        QCoreApplication::processEvents();
        const Clock::time_point start = Clock::now();
        borders->click();
        total += milliseconds(start, Clock::now());
    }
    QCoreApplication::processEvents();
    return total / 2.0;
}

double JLBenchRoad::paintWholePreview(DialogProjectPreview &window)
{
    auto *view = window.findChild<QGraphicsView *>();
    QGraphicsScene *scene = view ? view->scene() : nullptr;
    if (!scene) {
        m_problems.append(QStringLiteral("The preview window has no scene."));
        return 0.0;
    }
    const QRectF area = scene->sceneRect();
    QImage tile(paintTile, QImage::Format_ARGB32_Premultiplied);
    const Clock::time_point start = Clock::now();
    for (double y = area.top(); y < area.bottom(); y += paintTile.height()) {
        for (double x = area.left(); x < area.right(); x += paintTile.width()) {
            tile.fill(Qt::white);
            QPainter painter(&tile);
            const QRectF target(QPointF(0.0, 0.0), QSizeF(paintTile));
            scene->render(&painter, target, QRectF(QPointF(x, y), QSizeF(paintTile)));
        }
    }
    return milliseconds(start, Clock::now());
}

// File > Print: the dialog builds its own items and paginates them into its preview as it shows; Save
// to PDF then paginates again and writes every page. The save is timed from the moment the file name is
// accepted.
void JLBenchRoad::timePrintToPdf(DialogProjectPreview &window, JLBenchSamples &samples)
{
    QAction *print = printAction(window);
    if (!print) {
        m_problems.append(QStringLiteral("The preview window has no Print action."));
        return;
    }
    for (int repetition = 0; repetition < m_repetitions; ++repetition) {
        const QString path = outputPath(QStringLiteral("all-patchbays"), repetition, QStringLiteral("pdf"));
        m_driver.expectSave(path);
        const Clock::time_point start = Clock::now();
        print->trigger();
        const Clock::time_point end = Clock::now();
        samples.add(QStringLiteral("print preview"), milliseconds(start, m_driver.printDialogSeenAt()));
        samples.add(QStringLiteral("pdf"), milliseconds(m_driver.saveAcceptedAt(), end));
        recordOutput(path, QStringLiteral("pdf bytes"), samples);
        deleteDeferred();
    }
}

void JLBenchRoad::timeWorkbook(DialogProjectPreview &window, JLBenchSamples &samples)
{
    auto *excel = window.findChild<QToolButton *>(QStringLiteral("toolButtonExportExcel"));
    if (!excel) {
        m_problems.append(QStringLiteral("The preview window has no Excel button."));
        return;
    }
    for (int repetition = 0; repetition < m_repetitions; ++repetition) {
        const QString path = outputPath(QStringLiteral("workbook"), repetition, QStringLiteral("xlsx"));
        m_driver.expectSave(path);
        excel->click();
        const Clock::time_point end = Clock::now();
        samples.add(QStringLiteral("workbook"), milliseconds(m_driver.saveAcceptedAt(), end));
        recordOutput(path, QStringLiteral("xlsx bytes"), samples);
        deleteDeferred();
    }
}
