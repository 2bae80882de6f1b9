// The reader shares one parsed document between its worker threads. A mixed project of 200 patchbays
// is read 50 times on every core, and each time every field of its records must match one read on a
// single core: a race between the workers would show as a record that differs or a crash (run it
// under the sanitizer build too).
#include "jlbenchprojectgenerator.h"
#include "jljackloomproject.h"
#include "jljackloomsettings.h"
#include "jlpatchbay.h"
#include "jlpatchbaydata.h"
#include "jlpatchbayproperties.h"
#include "projectfiletesthelpers.h"

#include <QDataStream>

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sched.h>

#include <memory>

using namespace ProjectFileTest;

namespace {

void writeImage(QDataStream &out, const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    out << argb.size() << QByteArray(reinterpret_cast<const char *>(argb.constBits()), argb.sizeInBytes());
}

void writeBorders(QDataStream &out, const QMap<int, QMap<int, JLPatchbayBorderStyle>> &borders)
{
    for (auto row = borders.cbegin(); row != borders.cend(); ++row) {
        for (auto edge = row->cbegin(); edge != row->cend(); ++edge) {
            out << row.key() << edge.key() << edge->enabled << edge->width << edge->color.rgba() << int(edge->penStyle);
        }
    }
}

void writeGrid(QDataStream &out, const JLPatchbayData *grid)
{
    out << (grid != nullptr);
    if (!grid)
        return;
    out << grid->rows << grid->cols;
    for (auto row = grid->cells.cbegin(); row != grid->cells.cend(); ++row) {
        for (auto place = row->cbegin(); place != row->cend(); ++place) {
            const JLPatchbayCell *cell = *place;
            out << row.key() << place.key() << cell->rowSpan << cell->colSpan << cell->visible << cell->textColor.rgba()
                << cell->backColor.rgba() << cell->format << cell->font.toString() << int(cell->alignment)
                << cell->wordWrap << cell->bracketLine << int(cell->bracketLineStyle) << int(cell->textOrientation)
                << cell->autoFitText;
            if (cell->value.typeId() == QMetaType::QImage)
                writeImage(out, cell->value.value<QImage>());
            else
                out << cell->value.toString();
        }
    }
    writeBorders(out, grid->vBorders);
    writeBorders(out, grid->hBorders);
}

// Every field that the reader fills, in a form two reads can be compared by.
QByteArray recordFields(const LoadedProject &project)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (const auto &patchbay : project.patchbays) {
        const JLPatchbayProperties *p = patchbay->properties();
        out << p->orderNumber << p->patchName << p->patchMake << p->patchModel << p->patchRackName << p->patchType
            << p->rowsCount << p->holesPerRow << p->rowSplitInto << p->divided << p->isCustom << p->layout
            << p->mmLabelStripPadLeft << p->mmLabelStripPadRight << p->mmLabelStripPadTop << p->mmLabelStripPadBottom
            << p->mmLabelHoleWidth << p->mmLabelHoleHeight << p->mmFromLabelStripToHole << p->mmHoleDiameter
            << p->mmDividerGap << p->mmPadBetweenRows << p->mmSocketsPairDistance << p->labelFontName
            << p->labelFontSize << p->holeFontSize << p->socketsRotateDegree << p->notes << p->vantorelLabels;
        writeImage(out, p->picture);
        for (const JLPatchbayLayoutColumnDetails &column : p->layoutDetails)
            out << int(column.type) << column.width;
        for (auto row = p->socketsDetails.cbegin(); row != p->socketsDetails.cend(); ++row) {
            for (auto socket = row->cbegin(); socket != row->cend(); ++socket)
                out << row.key() << socket.key() << int(socket->socketType) << socket->socketLabel;
        }
        for (const JLPatchbayData *grid :
             {p->patchbayData, p->notesTopData, p->notesBottomData, p->notesLeftData, p->notesRightData})
            writeGrid(out, grid);
    }
    return bytes;
}

} // namespace

class TestProjectReadStress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void parallelReadsMatchOneCore();

private:
    QByteArray readOnOneCore(const QString &text);

    QTemporaryDir m_home;
    std::unique_ptr<JLJackloomSettings> m_settings;
};

void TestProjectReadStress::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("HOME", m_home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    m_settings = std::make_unique<JLJackloomSettings>(QStringLiteral("test-machine"), true);
    m_settings->listFontFamilies
        = {QStringLiteral("Carlito"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
}

void TestProjectReadStress::cleanupTestCase()
{
    m_settings.reset();
}

// Qt counts the cores this thread may run on, so with one allowed the reader works alone.
QByteArray TestProjectReadStress::readOnOneCore(const QString &text)
{
    cpu_set_t all;
    if (sched_getaffinity(0, sizeof(all), &all) != 0)
        return QByteArray();
    int first = 0;
    while (first < CPU_SETSIZE && !CPU_ISSET(first, &all))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    if (sched_setaffinity(0, sizeof(one), &one) != 0)
        return QByteArray();
    const bool alone = QThread::idealThreadCount() == 1;
    const LoadedProject loaded = loadText(m_settings.get(), text);
    sched_setaffinity(0, sizeof(all), &all);
    return alone ? recordFields(loaded) : QByteArray();
}

void TestProjectReadStress::parallelReadsMatchOneCore()
{
    constexpr int patchbays = 200;
    // Fewer reads where a slow build must finish in time (JL_STRESS_READS); 50 otherwise.
    const int asked = qEnvironmentVariableIntValue("JL_STRESS_READS");
    const int reads = asked > 0 ? asked : 50;
    if (QThread::idealThreadCount() < 2)
        QSKIP("One core only: nothing runs in parallel here.");
    const std::unique_ptr<JLJackloomProject> generated(
        JLBenchProjectGenerator(m_settings.get(), 20251216).makeProject(patchbays));
    const QString text = generated->saveProjectToXml();
    const QByteArray reference = readOnOneCore(text);
    QVERIFY2(!reference.isEmpty(), "the reference read did not run on one core");
    for (int read = 0; read < reads; ++read) {
        const LoadedProject loaded = loadText(m_settings.get(), text);
        QCOMPARE(loaded.patchbays.size(), size_t(patchbays));
        QVERIFY2(recordFields(loaded) == reference, qPrintable(QStringLiteral("read %1").arg(read)));
    }
}

QTEST_MAIN(TestProjectReadStress)
#include "tst_projectreadstress.moc"
