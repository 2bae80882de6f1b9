/*
 * Qt Test suite for the project model and its properties dialog. It covers reading project XML
 * into patchbays, version and text properties, adding, moving, removing, closing and sorting
 * patchbays, a save-then-read round trip, and the dialog's form, buttons, keys and paste handling,
 * both directly and when the project opens it modally. Every case builds its own project on the
 * settings object that initTestCase makes inside an isolated home. The anonymous-namespace helpers
 * turn projects and dialogs into name, number and text lists that QCOMPARE can check in one step.
 * Modal dialogs are answered from their own event loop by DialogDriver or JLTest::ModalCatcher.
 */
#include "dialogprojectproperties.h"
#include "jljackloomproject.h"
#include "jljackloomsettings.h"
#include "jlpatchbay.h"
#include "jlpatchbayproperties.h"
#include "jltestisolatedhome.h"
#include "jltestpatchbay.h"
#include "jltestsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The eight text fields of the dialog, in row order.
const QStringList fieldNames = {
    QStringLiteral("lineEditProjectName"), QStringLiteral("lineEditProjectLocation"),
    QStringLiteral("lineEditClientName"),  QStringLiteral("lineEditClientNumber"),
    QStringLiteral("lineEditClientEmail"), QStringLiteral("textEditAddress"),
    QStringLiteral("lineEditRevision"),    QStringLiteral("textEditNotes"),
};

using JLTest::PatchbaySpec;

// The fields the sort keys read; holes sockets and no gap in each row.
PatchbaySpec sortable(const char *name, const char *rack, const char *make, const char *model, const char *type,
                      int rows, int holes)
{
    // Only name, rack, make, model, type, rows and layout are set, because those are all the sort
    // keys read. Every other spec field keeps its default.
    PatchbaySpec spec;
    spec.name = QString::fromLatin1(name);
    spec.rack = QString::fromLatin1(rack);
    spec.make = QString::fromLatin1(make);
    spec.model = QString::fromLatin1(model);
    spec.type = QString::fromLatin1(type);
    spec.rows = rows;
    // QString(holes, 'S') repeats the character holes times, so holes 12 gives twelve characters.
    // The "holes" sort rows expect this count to order Mid (12), Zeta (24), alpha (48).
    spec.layout = QString(holes, QLatin1Char('S'));
    return spec;
}

// Appends one patchbay per name, in list order, with position -1. release() hands the object over,
// and the tests expect the project to become its parent.
void addNamed(JLJackloomSettings *settings, JLJackloomProject *project, const QStringList &names)
{
    for (const QString &name : names) {
        PatchbaySpec spec;
        spec.name = name;
        project->patchbayAdd(JLTest::makePatchbay(settings, spec).release(), -1);
    }
}

// Patch names in the project's current list order, so a comparison checks order as well as
// membership.
QStringList namesOf(const JLJackloomProject &project)
{
    QStringList names;
    for (JLPatchbay *patchbay : project.listPatchbays())
        names << patchbay->patchName();
    return names;
}

QList<int> numbersOf(const JLJackloomProject &project)
{
    QList<int> numbers;
    for (JLPatchbay *patchbay : project.listPatchbays())
        numbers << patchbay->orderNumber();
    return numbers;
}

// Builds 1..count, e.g. count 3 gives {1, 2, 3}. Zero or a negative count gives an empty list.
QList<int> oneTo(int count)
{
    QList<int> numbers;
    for (int i = 1; i <= count; ++i)
        numbers << i;
    return numbers;
}

// Fills all eight text fields with distinct values, including <, >, &, both quote kinds and
// embedded newlines, so save/read and dialog round trips would expose lost escaping or line
// breaks. Only the version differs between callers.
JLJackloomProjectProperties sampleProperties(const QVersionNumber &version)
{
    JLJackloomProjectProperties properties;
    properties.versionNumber = version;
    properties.projectName = QStringLiteral("Studio <A> & \"B\"");
    properties.projectLocation = QStringLiteral("London");
    properties.clientName = QStringLiteral("Ann O'Neil");
    properties.clientNumber = QStringLiteral("+44 20 1234");
    properties.clientEmail = QStringLiteral("ann@example.org");
    properties.address = QStringLiteral("1 High Street\nLondon");
    properties.revision = QStringLiteral("r7");
    properties.notes = QStringLiteral("Line one\nLine two");
    return properties;
}

// The eight texts in the dialog's row order, the same order as fieldNames, so fieldTexts(dialog)
// and textsOf(properties) compare index for index. The version is not included and is checked
// separately.
QStringList textsOf(const JLJackloomProjectProperties &p)
{
    return {p.projectName, p.projectLocation, p.clientName, p.clientNumber,
            p.clientEmail, p.address,         p.revision,   p.notes};
}

// fieldNames mixes both widget kinds, so the name is tried as a QLineEdit first and otherwise as a
// QTextEdit. Plain text is read, so formatting never enters a comparison.
QString fieldText(const QDialog *dialog, const QString &name)
{
    if (auto *line = dialog->findChild<QLineEdit *>(name))
        return line->text();
    return dialog->findChild<QTextEdit *>(name)->toPlainText();
}

// Same lookup order as fieldText. setPlainText keeps typed newlines as paragraph breaks in the
// multi-line fields.
void setFieldText(QDialog *dialog, const QString &name, const QString &text)
{
    if (auto *line = dialog->findChild<QLineEdit *>(name))
        line->setText(text);
    else
        dialog->findChild<QTextEdit *>(name)->setPlainText(text);
}

// Reads every field in fieldNames order, giving a list that lines up with textsOf.
QStringList fieldTexts(const QDialog *dialog)
{
    QStringList texts;
    for (const QString &name : fieldNames)
        texts << fieldText(dialog, name);
    return texts;
}

// The do-while never returns the starting widget. It walks the focus chain forward past widgets
// whose policy lacks TabFocus, such as labels and the frame, to reach the widget Tab would move
// to.
QWidget *nextTabStop(QWidget *widget)
{
    do
        widget = widget->nextInFocusChain();
    while (!(widget->focusPolicy() & Qt::TabFocus));
    return widget;
}

// click() emits clicked synchronously, so the tests read the dialog's result right after this
// returns, with no event loop.
void clickButton(QDialog *dialog, const char *name)
{
    dialog->findChild<QPushButton *>(QLatin1String(name))->click();
}

// Runs an action on the first project properties dialog that opens modally, from its own event loop;
// the action closes it.
class DialogDriver
{
public:
    // The hook sees every window that is shown. It acts only on the first modal
    // DialogProjectProperties, and answerLater runs the action from the dialog's own event loop
    // rather than inside the show hook.
    explicit DialogDriver(std::function<void(DialogProjectProperties *)> action)
        : m_action(std::move(action))
        , m_hook([this](QWidget *window) {
            auto *dialog = qobject_cast<DialogProjectProperties *>(window);
            // m_seen stops a second show, of the same or another dialog, from queueing the action
            // twice.
            if (!dialog || !dialog->isModal() || m_seen)
                return;
            m_seen = true;
            JLTest::answerLater(dialog, [this, dialog] {
                // ran is set before the action, so a test can tell the dialog was reached even if
                // a check inside the action returns early.
                ran = true;
                m_action(dialog);
            });
        })
    { }

    // Tests read this after the modal call returns. false means no matching dialog was shown and
    // the action never ran.
    bool ran = false;

private:
    std::function<void(DialogProjectProperties *)> m_action;
    // Set once the first modal dialog is seen, and never cleared.
    bool m_seen = false;
    // Declared last so it is constructed after m_action and m_seen, which its lambda reaches
    // through this.
    JLTest::WindowShowHook m_hook;
};

// %1 and %2 are filled by a single multi-argument arg call, so a '%' sequence inside the system
// attributes is not substituted a second time by the patchbay text.
QString projectText(const QString &systemAttributes, const QString &patchbays)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<System %1>\n <Patchbays>\n%2 </Patchbays>\n"
                          "</System>\n")
        .arg(systemAttributes, patchbays);
}

// Three patchbays whose file numbers are out of order; rows 2, 1 and 3.
QString unorderedProjectText(const QString &versionAttribute)
{
    // Order numbers 5, 2, 9 are neither ascending nor contiguous, so a reader that kept them or
    // sorted by them would fail the file-order checks. Rows 2, 1, 3 give rowsUntilPatchbay its
    // totals 0, 2, 3.
    return projectText(versionAttribute + QStringLiteral(" SystemName=\"Unordered\""),
                       QStringLiteral("  <Patchbay OrderNumber=\"5\" PatchName=\"First\" RowsCount=\"2\" "
                                      "HolesPerRow=\"4\" RowSplitInto=\"1\"/>\n"
                                      "  <Patchbay OrderNumber=\"2\" PatchName=\"Second\" RowsCount=\"1\" "
                                      "HolesPerRow=\"4\" RowSplitInto=\"1\"/>\n"
                                      "  <Patchbay OrderNumber=\"9\" PatchName=\"Third\" RowsCount=\"3\" "
                                      "HolesPerRow=\"4\" RowSplitInto=\"1\"/>\n"));
}

// Compares each cell property in turn. Fonts are compared only by family, point size and boldness.
// A failing QCOMPARE returns from this helper, not from the test.
void compareCells(const JLPatchbayCell *a, const JLPatchbayCell *b)
{
    QCOMPARE(a->value, b->value);
    QCOMPARE(a->rowSpan, b->rowSpan);
    QCOMPARE(a->colSpan, b->colSpan);
    QCOMPARE(a->visible, b->visible);
    QCOMPARE(a->textColor, b->textColor);
    QCOMPARE(a->backColor, b->backColor);
    QCOMPARE(a->format, b->format);
    QCOMPARE(a->font.family(), b->font.family());
    QCOMPARE(a->font.pointSize(), b->font.pointSize());
    QCOMPARE(a->font.bold(), b->font.bold());
    QCOMPARE(a->wordWrap, b->wordWrap);
    QCOMPARE(a->bracketLine, b->bracketLine);
    QCOMPARE(a->bracketLineStyle, b->bracketLineStyle);
    QCOMPARE(a->textOrientation, b->textOrientation);
    QCOMPARE(a->autoFitText, b->autoFitText);
}

// A failing QCOMPARE only leaves the helper, so after every cell the loop checks currentTestFailed
// and stops, reporting the first differing cell instead of every later one.
void compareGrids(const JLPatchbayData *a, const JLPatchbayData *b)
{
    // Both grids must exist; the round trip expects each of the five grids on both sides.
    QVERIFY(a && b);
    QCOMPARE(a->rows, b->rows);
    QCOMPARE(a->cols, b->cols);
    for (int r = 0; r < a->rows; ++r) {
        for (int c = 0; c < a->cols; ++c) {
            compareCells(a->cells.value(r).value(c), b->cells.value(r).value(c));
            if (QTest::currentTestFailed())
                return;
        }
    }
}

// Field-by-field check of two patchbay records: settings, layout columns, per-row socket details,
// millimetre measures, fonts, notes, picture, labels and the five cell grids. Key lists are
// compared before values, so an absent row or socket shows up as a key mismatch rather than as a
// default-constructed value.
void compareRecords(const JLPatchbayProperties *a, const JLPatchbayProperties *b)
{
    QCOMPARE(a->orderNumber, b->orderNumber);
    QCOMPARE(a->patchName, b->patchName);
    QCOMPARE(a->patchMake, b->patchMake);
    QCOMPARE(a->patchModel, b->patchModel);
    QCOMPARE(a->patchRackName, b->patchRackName);
    QCOMPARE(a->patchType, b->patchType);
    QCOMPARE(a->rowsCount, b->rowsCount);
    QCOMPARE(a->holesPerRow, b->holesPerRow);
    QCOMPARE(a->rowSplitInto, b->rowSplitInto);
    QCOMPARE(a->divided, b->divided);
    QCOMPARE(a->isCustom, b->isCustom);
    QCOMPARE(a->layout, b->layout);
    QCOMPARE(a->layoutDetails.size(), b->layoutDetails.size());
    for (int i = 0; i < a->layoutDetails.size(); ++i) {
        QCOMPARE(a->layoutDetails.at(i).type, b->layoutDetails.at(i).type);
        QCOMPARE(a->layoutDetails.at(i).width, b->layoutDetails.at(i).width);
    }
    QCOMPARE(a->socketsDetails.keys(), b->socketsDetails.keys());
    for (auto row = a->socketsDetails.cbegin(); row != a->socketsDetails.cend(); ++row) {
        // value() would return an empty map for an absent row, but the key comparison above
        // already requires both sides to have the same rows.
        const QMap<int, JLPatchbaySocketDetails> other = b->socketsDetails.value(row.key());
        QCOMPARE(row.value().keys(), other.keys());
        for (auto socket = row.value().cbegin(); socket != row.value().cend(); ++socket) {
            QCOMPARE(socket.value().socketType, other.value(socket.key()).socketType);
            QCOMPARE(socket.value().socketLabel, other.value(socket.key()).socketLabel);
        }
    }
    QCOMPARE(a->mmLabelStripPadLeft, b->mmLabelStripPadLeft);
    QCOMPARE(a->mmLabelStripPadRight, b->mmLabelStripPadRight);
    QCOMPARE(a->mmLabelStripPadTop, b->mmLabelStripPadTop);
    QCOMPARE(a->mmLabelStripPadBottom, b->mmLabelStripPadBottom);
    QCOMPARE(a->mmLabelHoleWidth, b->mmLabelHoleWidth);
    QCOMPARE(a->mmLabelHoleHeight, b->mmLabelHoleHeight);
    QCOMPARE(a->mmFromLabelStripToHole, b->mmFromLabelStripToHole);
    QCOMPARE(a->mmHoleDiameter, b->mmHoleDiameter);
    QCOMPARE(a->mmDividerGap, b->mmDividerGap);
    QCOMPARE(a->mmPadBetweenRows, b->mmPadBetweenRows);
    QCOMPARE(a->mmSocketsPairDistance, b->mmSocketsPairDistance);
    QCOMPARE(a->labelFontName, b->labelFontName);
    QCOMPARE(a->labelFontSize, b->labelFontSize);
    QCOMPARE(a->holeFontSize, b->holeFontSize);
    QCOMPARE(a->socketsRotateDegree, b->socketsRotateDegree);
    QCOMPARE(a->notes, b->notes);
    QCOMPARE(a->picture, b->picture);
    QCOMPARE(a->vantorelLabels, b->vantorelLabels);
    compareGrids(a->patchbayData, b->patchbayData);
    compareGrids(a->notesTopData, b->notesTopData);
    compareGrids(a->notesBottomData, b->notesBottomData);
    compareGrids(a->notesLeftData, b->notesLeftData);
    compareGrids(a->notesRightData, b->notesRightData);
}

// A patchbay with a gap column, labelled sockets, notes and cell texts, so a round trip has work to do.
JLPatchbay *makeRichPatchbay(JLJackloomSettings *settings, const QString &name, const QString &cellText)
{
    // The record is created with new and given to the JLPatchbay constructor. The cell writes
    // below come after construction because they go through grids the record holds once the
    // patchbay is built.
    auto *record = new JLPatchbayProperties;
    record->patchName = name;
    record->patchRackName = QStringLiteral("Rack 1");
    record->patchMake = QStringLiteral("Maker");
    record->patchModel = QStringLiteral("PB-48");
    record->patchType = QStringLiteral("Normal");
    record->rowsCount = 2;
    record->holesPerRow = 2;
    record->rowSplitInto = 1;
    record->divided = true;
    // Socket, gap, socket: two holes per row with a gap column between them, whose width equals
    // mmDividerGap.
    record->layoutDetails = {{JLPatchbayLayoutColumnType::Socket, 9.5f},
                             {JLPatchbayLayoutColumnType::Gap, 3.25f},
                             {JLPatchbayLayoutColumnType::Socket, 9.5f}};
    record->socketsDetails[0][0] = {JLPatchbaySocketType::Generic, QStringLiteral("Kick")};
    // A label with an ampersand and an empty label at [1][0] check escaping, and that empty values
    // survive the round trip.
    record->socketsDetails[0][1] = {JLPatchbaySocketType::Generic, QStringLiteral("Snare & Hat")};
    record->socketsDetails[1][0] = {JLPatchbaySocketType::Generic, QString()};
    record->socketsDetails[1][1] = {JLPatchbaySocketType::Generic, QStringLiteral("Tom")};
    record->mmLabelStripPadLeft = 4.5;
    record->mmLabelHoleWidth = 9.5;
    record->mmLabelHoleHeight = 6.25;
    record->mmDividerGap = 3.25;
    record->labelFontName = QStringLiteral("Calibri");
    record->labelFontSize = 8.5f;
    record->holeFontSize = 6.0f;
    record->notes = QStringLiteral("Patchbay notes");
    record->vantorelLabels[0][1] = QStringLiteral("V1");
    auto *patchbay = new JLPatchbay(settings, record);
    // These writes need the data grid to have at least three rows and three columns. The angle
    // brackets in the cell at [2][2] exercise escaping again.
    record->patchbayData->cells[0][0]->value = cellText;
    record->patchbayData->cells[2][2]->value = QStringLiteral("Last <cell>");
    record->notesTopData->cells[1][0]->value = QStringLiteral("Top note");
    record->notesLeftData->cells[0][0]->value = QStringLiteral("Left note");
    // A non-default orientation checks that textOrientation is written and read back.
    record->notesLeftData->cells[0][0]->textOrientation = JLPatchbayCellOrientation::VerticalStackedLeftToRight;
    return patchbay;
}

} // namespace

// Each private slot is a test case. A slot with a _data twin runs once for each row the twin adds,
// fetching its columns with QFETCH.
class TestProject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void readNumbersPatchbaysInFileOrder();
    void readReportsXmlErrors_data();
    void readReportsXmlErrors();
    void readWithoutErrorOutputs_data();
    void readWithoutErrorOutputs();
    void versionOfNewAndReadProjects_data();
    void versionOfNewAndReadProjects();
    void propertiesGettersAndSetters();

    void rowsUntilPatchbay_data();
    void rowsUntilPatchbay();
    void addAtPosition_data();
    void addAtPosition();
    void moveUpAndDown_data();
    void moveUpAndDown();
    void removeRenumbers_data();
    void removeRenumbers();
    void closeRemovesAllLastFirst();
    void closedPatchbaysStayOwnedUntilDeleted();
    void manyPatchbaysLeaveInBulk_data();
    void manyPatchbaysLeaveInBulk();
    void sortByEachKey_data();
    void sortByEachKey();

    void saveThenReadGivesSameProject();

    void dialogForm();
    void dialogFormRows_data();
    void dialogFormRows();
    void dialogEmptyAcceptKeepsVersion();
    void dialogFilledFromProject();
    void dialogButtons_data();
    void dialogButtons();
    void dialogReturnAccepts();
    void dialogTabLeavesTextEdits_data();
    void dialogTabLeavesTextEdits();
    void dialogPasteKeepsPlainText_data();
    void dialogPasteKeepsPlainText();

    void newProjectDialogStatic_data();
    void newProjectDialogStatic();
    void newProjectDialog_data();
    void newProjectDialog();
    void editProjectDialog_data();
    void editProjectDialog();

private:
    std::unique_ptr<JLJackloomProject> readProject(const QString &text);
    std::unique_ptr<JLJackloomProject> sortFixture();
    static void addOkAndCancelRows();

    // initTestCase verifies this home before any settings are made from it.
    JLTest::IsolatedHome m_home;
    // Null until initTestCase runs. Every later project, patchbay and dialog is built on it.
    JLJackloomSettings *m_settings = nullptr;
};

// QVERIFY returns early on an invalid home, leaving m_settings null. The font list is fixed to
// three names, including the Calibri that makeRichPatchbay uses.
void TestProject::initTestCase()
{
    QVERIFY(m_home.isValid());
    m_settings = m_home.makeSettings(QStringLiteral("test-hardware"), false);
    m_settings->listFontFamilies
        = {QStringLiteral("Calibri"), QStringLiteral("SF Pro Display"), QStringLiteral("Arial")};
}

// Parses through the constructor that reports error text, line and column. A parse error is only
// logged as a warning, so the caller receives whatever project resulted and its own checks fail
// instead.
std::unique_ptr<JLJackloomProject> TestProject::readProject(const QString &text)
{
    QString error;
    int line = 0;
    int column = 0;
    auto project = std::make_unique<JLJackloomProject>(m_settings, text, &error, &line, &column);
    if (!error.isEmpty())
        qWarning() << "unexpected XML error" << error << line << column;
    return project;
}

// --- reading and properties ---

void TestProject::readNumbersPatchbaysInFileOrder()
{
    // File order numbers 5, 2, 9 must become 1, 2, 3 in file order, and every patchbay must be
    // parented to the project.
    const auto project = readProject(unorderedProjectText(QStringLiteral("Version=\"3.0\"")));
    QCOMPARE(namesOf(*project), QStringList({"First", "Second", "Third"}));
    QCOMPARE(numbersOf(*project), oneTo(3));
    for (JLPatchbay *patchbay : project->listPatchbays())
        QCOMPARE(patchbay->parent(), project.get());
    QCOMPARE(project->projectName(), QStringLiteral("Unordered"));
}

void TestProject::readReportsXmlErrors_data()
{
    QTest::addColumn<QString>("text");
    // left(120) cuts the document partway through, so the parser meets an unexpected end.
    QTest::newRow("truncated") << unorderedProjectText(QStringLiteral("Version=\"2.5\"")).left(120);
    QTest::newRow("not XML") << QStringLiteral("this is not a project");
    QTest::newRow("empty") << QString();
    QTest::newRow("mismatched tags") << QStringLiteral("<System><Patchbays></System></Patchbays>");
}

// line and column start at -1, so the checks prove the constructor writes them. A failed read must
// leave no patchbays, a null version and an empty name.
void TestProject::readReportsXmlErrors()
{
    QFETCH(QString, text);
    QString error;
    int line = -1;
    int column = -1;
    JLJackloomProject project(m_settings, text, &error, &line, &column);
    QVERIFY(!error.isEmpty());
    QVERIFY(line >= 0);
    QVERIFY(column >= 0);
    QVERIFY(project.listPatchbays().isEmpty());
    QVERIFY(project.versionNumber().isNull());
    QVERIFY(project.projectName().isEmpty());
}

void TestProject::readWithoutErrorOutputs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("patchbays");
    QTest::newRow("well-formed") << unorderedProjectText(QStringLiteral("Version=\"3.0\"")) << 3;
    // A lone "<System" is malformed. With all three error outputs null, the read must still
    // complete and yield no patchbays.
    QTest::newRow("not XML") << QStringLiteral("<System") << 0;
}

void TestProject::readWithoutErrorOutputs()
{
    QFETCH(QString, text);
    QFETCH(int, patchbays);
    JLJackloomProject project(m_settings, text, nullptr, nullptr, nullptr);
    QCOMPARE(project.listPatchbays().size(), patchbays);
    // The project name must be set exactly when the read produced patchbays, and be empty
    // otherwise.
    QCOMPARE(project.projectName().isEmpty(), patchbays == 0);
}

void TestProject::versionOfNewAndReadProjects_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("fileVersion");
    QTest::addColumn<QVersionNumber>("expected");
    // A new empty project reports 3.0, and so does one built from properties that say 1.7: that
    // constructor ignores the given version.
    QTest::newRow("empty project") << "empty" << QString() << QVersionNumber(3, 0);
    QTest::newRow("properties say 1.7") << "properties" << QString() << QVersionNumber(3, 0);
    QTest::newRow("read 2.5") << "read"
                              << "Version=\"2.5\"" << QVersionNumber(2, 5);
    QTest::newRow("read 3.0") << "read"
                              << "Version=\"3.0\"" << QVersionNumber(3, 0);
    QTest::newRow("read 3.0.41") << "read"
                                 << "Version=\"3.0.41\"" << QVersionNumber(3, 0, 41);
    // A read file keeps its own version, including a third component. A file without a Version
    // attribute gives a null QVersionNumber.
    QTest::newRow("read without version") << "read" << QString() << QVersionNumber();
}

void TestProject::versionOfNewAndReadProjects()
{
    QFETCH(QString, how);
    QFETCH(QString, fileVersion);
    QFETCH(QVersionNumber, expected);
    std::unique_ptr<JLJackloomProject> project;
    if (how == QLatin1String("empty"))
        project = std::make_unique<JLJackloomProject>(m_settings);
    else if (how == QLatin1String("properties"))
        project = std::make_unique<JLJackloomProject>(m_settings, sampleProperties(QVersionNumber(1, 7)));
    else
        project = readProject(unorderedProjectText(fileVersion));
    QCOMPARE(project->versionNumber(), expected);
    // The getter and the copy in projectProperties must agree.
    QCOMPARE(project->projectProperties().versionNumber, expected);
}

// textsOf leaves out the version, so sampleProperties({}) matches the 1.7 project's texts.
void TestProject::propertiesGettersAndSetters()
{
    JLJackloomProject project(m_settings, sampleProperties(QVersionNumber(1, 7)));
    QCOMPARE(textsOf(project.projectProperties()), textsOf(sampleProperties({})));

    const JLJackloomProjectProperties replaced = sampleProperties(QVersionNumber(2, 5));
    project.setProjectProperties(replaced);
    // Unlike the properties constructor, setProjectProperties takes the version from the given
    // properties.
    QCOMPARE(project.versionNumber(), QVersionNumber(2, 5));
    QCOMPARE(
        QStringList({project.projectName(), project.projectLocation(), project.clientName(), project.clientNumber(),
                     project.clientEmail(), project.address(), project.revision(), project.notes()}),
        textsOf(replaced));

    project.setProjectName(QStringLiteral("n"));
    project.setProjectLocation(QStringLiteral("l"));
    project.setClientName(QStringLiteral("c"));
    project.setClientNumber(QStringLiteral("#"));
    project.setClientEmail(QStringLiteral("@"));
    project.setAddress(QStringLiteral("a"));
    project.setRevision(QStringLiteral("r"));
    project.setNotes(QStringLiteral("t"));
    QCOMPARE(textsOf(project.projectProperties()), QStringList({"n", "l", "c", "#", "@", "a", "r", "t"}));
    // The per-field setters leave the version untouched.
    QCOMPARE(project.versionNumber(), QVersionNumber(2, 5));
}

// --- the patchbay list ---

void TestProject::rowsUntilPatchbay_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("second") << 1 << 2;
    QTest::newRow("third") << 2 << 3;
}

// Rows in file order are 2, 1, 3, so the rows before each patchbay are 0, 0+2=2 and 2+1=3. The
// single-patchbay getter and the whole-map getter must agree.
void TestProject::rowsUntilPatchbay()
{
    QFETCH(int, index);
    QFETCH(int, expected);
    const auto project = readProject(unorderedProjectText(QStringLiteral("Version=\"3.0\"")));
    JLPatchbay *patchbay = project->listPatchbays().at(index);
    QCOMPARE(project->getTotalNumberOfRowsUntilPatchbay(patchbay), expected);
    QCOMPARE(project->getTotalNumberOfRowsUntilEachPatchbay().value(patchbay), expected);
}

// Positions are one-based: 1 puts N first, 2 second, and count+1 (4 with three patchbays) appends,
// as -1 does. 0, count+2 and anything below -1 also append, but must warn with a message
// containing "outside the project".
void TestProject::addAtPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("warns");
    const QStringList appended = {"A", "B", "C", "N"};
    QTest::newRow("append") << -1 << appended << false;
    QTest::newRow("first") << 1 << QStringList({"N", "A", "B", "C"}) << false;
    QTest::newRow("second") << 2 << QStringList({"A", "N", "B", "C"}) << false;
    QTest::newRow("count + 1") << 4 << appended << false;
    QTest::newRow("zero appends") << 0 << appended << true;
    QTest::newRow("count + 2 appends") << 5 << appended << true;
    QTest::newRow("below -1 appends") << -2 << appended << true;
}

void TestProject::addAtPosition()
{
    QFETCH(int, position);
    QFETCH(QStringList, expected);
    QFETCH(bool, warns);
    JLJackloomProject project(m_settings);
    addNamed(m_settings, &project, {"A", "B", "C"});
    PatchbaySpec spec;
    spec.name = QStringLiteral("N");
    JLPatchbay *added = JLTest::makePatchbay(m_settings, spec).release();
    // ignoreMessage must be registered before the call; a registered message that never arrives
    // fails the test.
    if (warns)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("outside the project")));
    project.patchbayAdd(added, position);
    QCOMPARE(namesOf(project), expected);
    // Whatever the position, the list is numbered 1..4 afterwards and the added patchbay is
    // reparented to the project.
    QCOMPARE(numbersOf(project), oneTo(4));
    QCOMPARE(added->parent(), &project);
}

// A move past either end, and a move of a patchbay that belongs to no project, leave the list
// unchanged. Any other move swaps the patchbay with its neighbour.
void TestProject::moveUpAndDown_data()
{
    QTest::addColumn<int>("index"); // -1: a patchbay of no project
    QTest::addColumn<int>("direction");
    QTest::addColumn<QStringList>("expected");
    const QStringList unchanged = {"A", "B", "C", "D"};
    // The data column is int, so the directions are stored as int and cast back in the test.
    const int up = static_cast<int>(JLMoveDirection::MoveUp);
    const int down = static_cast<int>(JLMoveDirection::MoveDown);
    QTest::newRow("first up") << 0 << up << unchanged;
    QTest::newRow("last down") << 3 << down << unchanged;
    QTest::newRow("stranger up") << -1 << up << unchanged;
    QTest::newRow("stranger down") << -1 << down << unchanged;
    QTest::newRow("second up") << 1 << up << QStringList({"B", "A", "C", "D"});
    QTest::newRow("last up") << 3 << up << QStringList({"A", "B", "D", "C"});
    QTest::newRow("first down") << 0 << down << QStringList({"B", "A", "C", "D"});
    QTest::newRow("third down") << 2 << down << QStringList({"A", "B", "D", "C"});
}

void TestProject::moveUpAndDown()
{
    QFETCH(int, index);
    QFETCH(int, direction);
    QFETCH(QStringList, expected);
    JLJackloomProject project(m_settings);
    addNamed(m_settings, &project, {"A", "B", "C", "D"});
    PatchbaySpec spec;
    spec.name = QStringLiteral("stranger");
    // The stranger is never added to the project and is deleted by its unique_ptr when the test
    // ends.
    const std::unique_ptr<JLPatchbay> stranger = JLTest::makePatchbay(m_settings, spec);
    JLPatchbay *moved = index < 0 ? stranger.get() : project.listPatchbays().at(index);
    // The spy is attached just before the move, so it records only this call's emissions.
    QSignalSpy spy(&project, &JLJackloomProject::patchbayMoved);

    if (static_cast<JLMoveDirection>(direction) == JLMoveDirection::MoveUp)
        project.patchbayMoveUpPressed(moved);
    else
        project.patchbayMoveDownPressed(moved);

    QCOMPARE(namesOf(project), expected);
    QCOMPARE(numbersOf(project), oneTo(4));
    // A move that changed the list must emit patchbayMoved exactly once, carrying the moved
    // patchbay and the direction. A refused move must emit nothing.
    const bool changed = expected != QStringList({"A", "B", "C", "D"});
    QCOMPARE(spy.count(), changed ? 1 : 0);
    if (changed) {
        QCOMPARE(spy.at(0).at(0).value<JLPatchbay *>(), moved);
        QCOMPARE(spy.at(0).at(1).value<JLMoveDirection>(), static_cast<JLMoveDirection>(direction));
    }
}

// Removing any listed patchbay renumbers the rest 1..n. Removing a stranger changes nothing.
void TestProject::removeRenumbers_data()
{
    QTest::addColumn<int>("index"); // -1: a patchbay of no project
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("first") << 0 << QStringList({"B", "C", "D"});
    QTest::newRow("second") << 1 << QStringList({"A", "C", "D"});
    QTest::newRow("last") << 3 << QStringList({"A", "B", "C"});
    QTest::newRow("stranger") << -1 << QStringList({"A", "B", "C", "D"});
}

void TestProject::removeRenumbers()
{
    QFETCH(int, index);
    QFETCH(QStringList, expected);
    JLJackloomProject project(m_settings);
    addNamed(m_settings, &project, {"A", "B", "C", "D"});
    PatchbaySpec spec;
    spec.name = QStringLiteral("stranger");
    // The stranger is released from its unique_ptr, so this test deletes it itself. QPointer turns
    // null if anything else deletes it first.
    QPointer<JLPatchbay> stranger = JLTest::makePatchbay(m_settings, spec).release();
    QPointer<JLPatchbay> removed = index < 0 ? stranger.data() : project.listPatchbays().at(index);

    project.patchbayRemove(removed);
    QCOMPARE(namesOf(project), expected);
    QCOMPARE(numbersOf(project), oneTo(expected.size()));

    // Sending posted DeferredDelete events runs pending deleteLater calls. A removed patchbay must
    // be gone now, while the stranger, never part of the project, must survive until the delete
    // below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(removed.isNull(), index >= 0);
    QVERIFY(!stranger.isNull());
    delete stranger;
}

// Every patchbay's order-number signal is spied on, so any renumbering during closeProject shows
// up as a signal count.
void TestProject::closeRemovesAllLastFirst()
{
    auto project = std::make_unique<JLJackloomProject>(m_settings);
    addNamed(m_settings, project.get(), {"A", "B", "C"});
    QList<QPointer<JLPatchbay>> patchbays;
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (JLPatchbay *patchbay : project->listPatchbays()) {
        patchbays << patchbay;
        spies.push_back(std::make_unique<QSignalSpy>(patchbay, &JLPatchbay::patchbayOrderNumberUpdated));
    }

    project->closeProject();
    QVERIFY(project->listPatchbays().isEmpty());
    // Taking the last one each time leaves nothing behind it to renumber.
    for (const auto &spy : spies)
        QCOMPARE(spy->count(), 0);
    // Closed patchbays stay alive until the posted deferred deletes run, and only then turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<JLPatchbay> &patchbay : patchbays)
        QVERIFY(patchbay.isNull());

    // The project stays usable after closing. A newly added patchbay is destroyed with the project
    // when the unique_ptr resets.
    addNamed(m_settings, project.get(), {"D"});
    QPointer<JLPatchbay> kept = project->listPatchbays().constFirst();
    project.reset();
    QVERIFY(kept.isNull());
}

// Closing reorders nothing the caller sees: the patchbays it took stay the project's children until
// their deferred deletes run, so a project deleted first still takes them with it, whatever order
// sorting left them in and whichever removed patchbay is still waiting to go.
void TestProject::closedPatchbaysStayOwnedUntilDeleted()
{
    // Sorting C, A, E, B, D ascending gives A, B, C, D, E. Removing index 2 takes C, whose
    // deferred delete is still pending when the project closes.
    auto project = std::make_unique<JLJackloomProject>(m_settings);
    addNamed(m_settings, project.get(), {"C", "A", "E", "B", "D"});
    project->patchbaySort(JLProjectPatchbaysSortType::SortByPatchName, Qt::AscendingOrder);
    QPointer<JLPatchbay> waiting = project->listPatchbays().at(2);
    project->patchbayRemove(waiting);
    QCOMPARE(namesOf(*project), QStringList({"A", "B", "D", "E"}));
    const QList<JLPatchbay *> listed = project->listPatchbays();
    // QPointer copies let the test see which of these objects are destroyed, and when.
    QList<QPointer<JLPatchbay>> patchbays(listed.cbegin(), listed.cend());

    project->closeProject();
    QVERIFY(project->listPatchbays().isEmpty());
    QVERIFY(!waiting.isNull());
    QCOMPARE(waiting->parent(), project.get());
    for (const QPointer<JLPatchbay> &patchbay : std::as_const(patchbays)) {
        QVERIFY(!patchbay.isNull());
        QCOMPARE(patchbay->parent(), project.get());
    }

    // Resetting the project before any deferred delete runs must destroy the removed patchbay and
    // the closed ones as its children.
    project.reset();
    QVERIFY(waiting.isNull());
    for (const QPointer<JLPatchbay> &patchbay : std::as_const(patchbays))
        QVERIFY(patchbay.isNull());
    // Their deferred deletes went with them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A project of tens of thousands of empty patchbays: closing it, or deleting it, takes each patchbay
// once, last first, with no renumbering on the way.
void TestProject::manyPatchbaysLeaveInBulk_data()
{
    QTest::addColumn<bool>("deleteProject"); // false: closeProject() and then the deferred deletes
    QTest::newRow("close") << false;
    QTest::newRow("delete") << true;
}

// Builds 20000 minimal Patchbay elements named P0..P19999. The last must be numbered 20000,
// showing that order numbers count from one in file order.
void TestProject::manyPatchbaysLeaveInBulk()
{
    QFETCH(bool, deleteProject);
    constexpr int count = 20000;
    QString text = QStringLiteral("<System Version=\"3.0\"><Patchbays>");
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("<Patchbay PatchName=\"P%1\"/>").arg(i);
    text += QStringLiteral("</Patchbays></System>");
    QString message;
    int line = 0;
    int column = 0;
    auto project = std::make_unique<JLJackloomProject>(m_settings, text, &message, &line, &column);
    // isNull, not isEmpty: a successful read may not have written any non-null string, even an
    // empty one, to the message.
    QVERIFY(message.isNull());
    const QList<JLPatchbay *> listed = project->listPatchbays();
    QCOMPARE(listed.size(), count);
    QCOMPARE(listed.constLast()->patchName(), QStringLiteral("P%1").arg(count - 1));
    QCOMPARE(listed.constLast()->orderNumber(), count);
    QList<QPointer<JLPatchbay>> patchbays(listed.cbegin(), listed.cend());
    int renumbered = 0;
    // The project is the connection's context, so each connection ends when the project is
    // destroyed. The counter is captured by reference and outlives both.
    for (JLPatchbay *patchbay : listed)
        connect(patchbay, &JLPatchbay::patchbayOrderNumberUpdated, project.get(), [&renumbered] { ++renumbered; });

    if (deleteProject) {
        project.reset();
    } else {
        project->closeProject();
        QVERIFY(project->listPatchbays().isEmpty());
        QVERIFY(!patchbays.constFirst().isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Whether closed or deleted, no patchbay may report a renumber, and every one must be
    // destroyed.
    QCOMPARE(renumbered, 0);
    QVERIFY(
        std::all_of(patchbays.cbegin(), patchbays.cend(), [](const QPointer<JLPatchbay> &p) { return p.isNull(); }));
}

// Inserted as Zeta, alpha, Mid. Names and makes differ in case; racks R2, R10, R1 order
// differently as text than as numbers; rows 3, 1, 2 and holes 24, 48, 12 are all distinct.
std::unique_ptr<JLJackloomProject> TestProject::sortFixture()
{
    auto project = std::make_unique<JLJackloomProject>(m_settings);
    const QList<PatchbaySpec> specs = {
        sortable("Zeta", "R2", "m-b", "X9", "Normal", 3, 24),
        sortable("alpha", "R10", "M-a", "x1", "Half", 1, 48),
        sortable("Mid", "R1", "M-c", "Y", "Data", 2, 12),
    };
    for (const PatchbaySpec &spec : specs)
        project->patchbayAdd(JLTest::makePatchbay(m_settings, spec).release(), -1);
    return project;
}

void TestProject::sortByEachKey_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("expected");
    const int asc = Qt::AscendingOrder;
    const int desc = Qt::DescendingOrder;
    // Per the row titles, kinds 0-6 are name, rack, make, model, type, rows and holes. Names,
    // makes and models sort case-sensitively, so upper case comes first, and racks sort as text,
    // giving R1 < R10 < R2. Unknown kinds 7 and -1 keep the insertion order in either direction.
    QTest::newRow("name, upper case first") << 0 << asc << QStringList({"Mid", "Zeta", "alpha"});
    QTest::newRow("name descending") << 0 << desc << QStringList({"alpha", "Zeta", "Mid"});
    QTest::newRow("rack, text order") << 1 << asc << QStringList({"Mid", "alpha", "Zeta"});
    QTest::newRow("make") << 2 << asc << QStringList({"alpha", "Mid", "Zeta"});
    QTest::newRow("model") << 3 << asc << QStringList({"Zeta", "Mid", "alpha"});
    QTest::newRow("type") << 4 << asc << QStringList({"Mid", "alpha", "Zeta"});
    QTest::newRow("rows") << 5 << asc << QStringList({"alpha", "Mid", "Zeta"});
    QTest::newRow("rows descending") << 5 << desc << QStringList({"Zeta", "Mid", "alpha"});
    QTest::newRow("holes") << 6 << asc << QStringList({"Mid", "Zeta", "alpha"});
    QTest::newRow("holes descending") << 6 << desc << QStringList({"alpha", "Zeta", "Mid"});
    QTest::newRow("unknown kind 7") << 7 << asc << QStringList({"Zeta", "alpha", "Mid"});
    QTest::newRow("unknown kind -1") << -1 << desc << QStringList({"Zeta", "alpha", "Mid"});
}

void TestProject::sortByEachKey()
{
    QFETCH(int, kind);
    QFETCH(int, order);
    QFETCH(QStringList, expected);
    const auto project = sortFixture();
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (JLPatchbay *patchbay : project->listPatchbays()) {
        patchbay->setOrderNumber(40); // the sort numbers afresh, whatever the numbers were
        spies.push_back(std::make_unique<QSignalSpy>(patchbay, &JLPatchbay::patchbayOrderNumberUpdated));
    }

    // Every patchbay must emit patchbayOrderNumberUpdated exactly once, even when the order is
    // unchanged, because each number moves from 40 to its position.
    project->patchbaySort(static_cast<JLProjectPatchbaysSortType>(kind), static_cast<Qt::SortOrder>(order));
    QCOMPARE(namesOf(*project), expected);
    QCOMPARE(numbersOf(*project), oneTo(3));
    for (const auto &spy : spies)
        QCOMPARE(spy->count(), 1);
}

// --- writing ---

void TestProject::saveThenReadGivesSameProject()
{
    // The source is saved and read back, then the result is saved and read again. The first read
    // is checked against known values, and the second is compared field by field with the first,
    // so a save-read cycle must reproduce its own output.
    JLJackloomProject source(m_settings, sampleProperties({}));
    source.patchbayAdd(makeRichPatchbay(m_settings, QStringLiteral("Drums"), QStringLiteral("Kick & <in>")), -1);
    source.patchbayAdd(makeRichPatchbay(m_settings, QStringLiteral("Keys"), QStringLiteral("Piano")), -1);

    const auto first = readProject(source.saveProjectToXml());
    const auto second = readProject(first->saveProjectToXml());

    QCOMPARE(first->listPatchbays().size(), 2);
    // sampleProperties({}) carries a null version, yet the project reads back as 3.0, as projects
    // built from properties report.
    QCOMPARE(first->versionNumber(), QVersionNumber(3, 0));
    // The & and < in this cell check that cell text is escaped on save and restored on read.
    QCOMPARE(first->listPatchbays().at(0)->properties()->patchbayData->cells[0][0]->value.toString(),
             QStringLiteral("Kick & <in>"));
    QCOMPARE(textsOf(first->projectProperties()), textsOf(sampleProperties({})));

    QCOMPARE(second->versionNumber(), first->versionNumber());
    QCOMPARE(textsOf(second->projectProperties()), textsOf(first->projectProperties()));
    QCOMPARE(second->listPatchbays().size(), first->listPatchbays().size());
    for (int i = 0; i < first->listPatchbays().size(); ++i) {
        compareRecords(first->listPatchbays().at(i)->properties(), second->listPatchbays().at(i)->properties());
        // Stops at the first differing patchbay, since compareRecords' failures return only from
        // the helper.
        if (QTest::currentTestFailed())
            return;
    }
}

// --- the dialog ---

void TestProject::dialogForm()
{
    // Equal minimum and maximum sizes fix the dialog at 400x466. CustomizeWindowHint with only
    // WindowTitleHint gives a title bar without the default system buttons.
    DialogProjectProperties dialog(m_settings, nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("DialogProjectProperties"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Project Properties"));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog.minimumSize(), QSize(400, 466));
    QCOMPARE(dialog.maximumSize(), QSize(400, 466));
    QCOMPARE(dialog.windowFlags(), Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);

    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonOK"));
    auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonCancel"));
    QVERIFY(ok && cancel);
    QCOMPARE(ok->text(), QStringLiteral("&OK"));
    QCOMPARE(cancel->text(), QStringLiteral("&Cancel"));
    // OK is the default button and neither button is autoDefault, so Return in a line edit presses
    // OK whichever button last had focus.
    QVERIFY(ok->isDefault());
    QVERIFY(!cancel->isDefault());
    QVERIFY(!ok->autoDefault());
    QVERIFY(!cancel->autoDefault());

    auto *frame = dialog.findChild<QFrame *>(QStringLiteral("frame"));
    QVERIFY(frame);
    QCOMPARE(frame->frameShape(), QFrame::HLine);
    QCOMPARE(frame->frameShadow(), QFrame::Plain);

    // Both text edits refuse rich text and let Tab move focus instead of inserting a tab
    // character.
    for (const char *name : {"textEditAddress", "textEditNotes"}) {
        auto *edit = dialog.findChild<QTextEdit *>(QLatin1String(name));
        QVERIFY(edit);
        QVERIFY(!edit->acceptRichText());
        QVERIFY(edit->tabChangesFocus());
    }

    // The tab order follows the rows.
    QWidget *widget = dialog.findChild<QWidget *>(fieldNames.first());
    // Starting from the first field, each next tab stop must be the next name in fieldNames.
    for (const QString &name : fieldNames.mid(1)) {
        widget = nextTabStop(widget);
        QCOMPARE(widget->objectName(), name);
    }
}

void TestProject::dialogFormRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    // The label object names do not follow row order, so each row pins its exact name and text.
    const QStringList labels = {"label", "label_6", "label_2", "label_7", "label_3", "label_4", "label_8", "label_5"};
    const QStringList texts
        = {"Project Name", "Location", "Client Name", "Client Number", "Client E-Mail", "Address", "Revision", "Notes"};
    for (int row = 0; row < labels.size(); ++row)
        QTest::newRow(qPrintable(texts.at(row))) << row << labels.at(row) << texts.at(row);
}

void TestProject::dialogFormRows()
{
    QFETCH(int, row);
    QFETCH(QString, label);
    QFETCH(QString, text);
    DialogProjectProperties dialog(m_settings, nullptr);
    auto *form = dialog.findChild<QFormLayout *>(QStringLiteral("formLayout"));
    QVERIFY(form);
    // itemAt reads the form grid directly, checking both the label widget and the field widget in
    // each row.
    auto *labelWidget = qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget());
    QVERIFY(labelWidget);
    QCOMPARE(labelWidget->objectName(), label);
    QCOMPARE(labelWidget->text(), text);
    QCOMPARE(form->itemAt(row, QFormLayout::FieldRole)->widget()->objectName(), fieldNames.at(row));
}

// With no project, OK must hand back version 3.0 and eight empty texts.
void TestProject::dialogEmptyAcceptKeepsVersion()
{
    DialogProjectProperties dialog(m_settings, nullptr);
    clickButton(&dialog, "pushButtonOK");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const JLJackloomProjectProperties properties = dialog.projectProperties();
    QCOMPARE(properties.versionNumber, QVersionNumber(3, 0));
    for (const QString &text : textsOf(properties))
        QVERIFY(text.isEmpty());
}

// Built with a project, the dialog shows its texts in the fields and the getters. It hands back
// the project's own 2.5 rather than 3.0.
void TestProject::dialogFilledFromProject()
{
    JLJackloomProject project(m_settings);
    project.setProjectProperties(sampleProperties(QVersionNumber(2, 5)));
    DialogProjectProperties dialog(m_settings, &project);
    QCOMPARE(fieldTexts(&dialog), textsOf(project.projectProperties()));
    QCOMPARE(QStringList({dialog.projectName(), dialog.projectLocation(), dialog.clientName(), dialog.clientNumber(),
                          dialog.clientEmail(), dialog.address(), dialog.revision(), dialog.notes()}),
             textsOf(project.projectProperties()));
    const JLJackloomProjectProperties handedBack = dialog.projectProperties();
    QCOMPARE(handedBack.versionNumber, QVersionNumber(2, 5));
    QCOMPARE(textsOf(handedBack), textsOf(project.projectProperties()));
}

void TestProject::dialogButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << "pushButtonOK" << int(QDialog::Accepted);
    QTest::newRow("Cancel") << "pushButtonCancel" << int(QDialog::Rejected);
}

void TestProject::dialogButtons()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    DialogProjectProperties dialog(m_settings, nullptr);
    // The default result is Rejected (0), so setting -1 first proves the checked result came from
    // the click.
    dialog.setResult(-1);
    clickButton(&dialog, qPrintable(button));
    QCOMPARE(dialog.result(), result);
}

void TestProject::dialogReturnAccepts()
{
    DialogProjectProperties dialog(m_settings, nullptr);
    // The dialog must be shown and exposed for typed keys to reach the line edit. Return there
    // must accept through the default OK button, and the typed text must be kept.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("lineEditClientName"));
    QTest::keyClicks(edit, QStringLiteral("Bob"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.clientName(), QStringLiteral("Bob"));
}

void TestProject::dialogTabLeavesTextEdits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("next");
    QTest::newRow("address") << "textEditAddress"
                             << "lineEditRevision";
    QTest::newRow("notes") << "textEditNotes"
                           << "pushButtonCancel";
}

void TestProject::dialogTabLeavesTextEdits()
{
    QFETCH(QString, edit);
    QFETCH(QString, next);
    DialogProjectProperties dialog(m_settings, nullptr);
    dialog.show();
    // Focus only moves inside an active window, so this waits for activation, and QTRY_COMPARE
    // then polls until focus lands on the edit.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *textEdit = dialog.findChild<QTextEdit *>(edit);
    textEdit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), textEdit);
    // Tab must leave the text unchanged and move focus to the next tab stop: Revision after
    // Address, and Cancel after Notes.
    QTest::keyClick(textEdit, Qt::Key_Tab);
    QCOMPARE(textEdit->toPlainText(), QString());
    QCOMPARE(QApplication::focusWidget()->objectName(), next);
}

void TestProject::dialogPasteKeepsPlainText_data()
{
    QTest::addColumn<QString>("edit");
    QTest::newRow("address") << "textEditAddress";
    QTest::newRow("notes") << "textEditNotes";
}

void TestProject::dialogPasteKeepsPlainText()
{
    QFETCH(QString, edit);
    DialogProjectProperties dialog(m_settings, nullptr);
    auto *textEdit = dialog.findChild<QTextEdit *>(edit);
    // The clipboard takes ownership of the mime data passed to setMimeData.
    auto *mime = new QMimeData;
    // The clipboard holds both HTML and plain text. Since the edit refuses rich text, the paste
    // must keep only the words, with no bold and no colour.
    mime->setHtml(QStringLiteral("<b>Bold</b> <span style=\"color:#ff0000\">red</span>"));
    mime->setText(QStringLiteral("Bold red"));
    QApplication::clipboard()->setMimeData(mime);
    textEdit->paste();
    QCOMPARE(textEdit->toPlainText(), QStringLiteral("Bold red"));
    QTextCursor cursor(textEdit->document());
    // Position 2 is inside "Bold", where the pasted HTML would otherwise have set a heavier
    // weight.
    cursor.setPosition(2);
    QVERIFY(cursor.charFormat().fontWeight() <= QFont::Normal);
    QVERIFY(!cursor.charFormat().hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(edit == QLatin1String("textEditAddress") ? dialog.address() : dialog.notes(), QStringLiteral("Bold red"));
}

// --- the project's dialogs, run modally ---

// The rows of the modal dialog tests: closed with OK, and with Cancel.
void TestProject::addOkAndCancelRows()
{
    // Shared by three _data slots. addColumn and newRow act on the data table of whichever slot is
    // running.
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestProject::newProjectDialogStatic_data()
{
    addOkAndCancelRows();
}

void TestProject::newProjectDialogStatic()
{
    QFETCH(bool, accept);
    // The parent lives on the stack, so a project created on OK is its child and is destroyed with
    // it at the end of the test.
    QWidget parent;
    const QStringList typed = textsOf(sampleProperties({}));
    QStringList shown;
    // The driver records the fields as first shown, types the sample texts into all eight, then
    // presses the chosen button.
    DialogDriver driver([&](DialogProjectProperties *dialog) {
        shown = fieldTexts(dialog);
        for (int i = 0; i < fieldNames.size(); ++i)
            setFieldText(dialog, fieldNames.at(i), typed.at(i));
        clickButton(dialog, accept ? "pushButtonOK" : "pushButtonCancel");
    });
    // The call blocks in the modal dialog until the driver clicks. It must return null on Cancel,
    // and on OK a new project parented to parent.
    JLJackloomProject *project = JLJackloomProject::newProjectDialogStatic(m_settings, &parent);
    QVERIFY(driver.ran);
    // A new project's dialog must open with all eight fields empty.
    QCOMPARE(shown, QStringList(fieldNames.size(), QString()));
    QCOMPARE(project != nullptr, accept);
    if (!project)
        return;
    QCOMPARE(project->parent(), &parent);
    QCOMPARE(project->versionNumber(), QVersionNumber(3, 0));
    QCOMPARE(textsOf(project->projectProperties()), typed);
    QVERIFY(project->listPatchbays().isEmpty());
}

void TestProject::newProjectDialog_data()
{
    addOkAndCancelRows();
}

void TestProject::newProjectDialog()
{
    QFETCH(bool, accept);
    QWidget parent;
    // The catcher is given accept, and its titles must list exactly one modal window titled
    // Project Properties.
    const auto project = readProject(unorderedProjectText(QStringLiteral("Version=\"2.5\"")));
    JLTest::ModalCatcher catcher(accept);
    QCOMPARE(project->newProjectDialog(&parent), accept);
    QCOMPARE(catcher.titles, QStringList({QStringLiteral("Project Properties")}));
    // Accepting resets this project's version to 3.0 and clears its name in place while the three
    // patchbays stay. Cancel leaves everything as read.
    QCOMPARE(project->versionNumber(), accept ? QVersionNumber(3, 0) : QVersionNumber(2, 5));
    QCOMPARE(project->projectName(), accept ? QString() : QStringLiteral("Unordered"));
    QCOMPARE(project->listPatchbays().size(), 3);
    // After the deferred deletes run, no JLJackloomProject may remain a child of parent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(parent.findChildren<JLJackloomProject *>().isEmpty());
}

void TestProject::editProjectDialog_data()
{
    addOkAndCancelRows();
}

void TestProject::editProjectDialog()
{
    QFETCH(bool, accept);
    // The dialog must open with the project's current name and client. Only OK writes back the new
    // client and notes; the name and version 2.5 are kept either way.
    const auto project = readProject(unorderedProjectText(QStringLiteral("Version=\"2.5\"")));
    project->setClientName(QStringLiteral("Old client"));
    QStringList shown;
    DialogDriver driver([&](DialogProjectProperties *dialog) {
        shown = fieldTexts(dialog);
        setFieldText(dialog, QStringLiteral("lineEditClientName"), QStringLiteral("New client"));
        setFieldText(dialog, QStringLiteral("textEditNotes"), QStringLiteral("two\nlines"));
        clickButton(dialog, accept ? "pushButtonOK" : "pushButtonCancel");
    });
    // Runs the modal dialog with no parent. The return value tells whether OK was pressed.
    QCOMPARE(project->editProjectDialog(nullptr), accept);
    QVERIFY(driver.ran);
    QCOMPARE(shown.value(0), QStringLiteral("Unordered"));
    QCOMPARE(shown.value(2), QStringLiteral("Old client"));
    QCOMPARE(project->versionNumber(), QVersionNumber(2, 5));
    QCOMPARE(project->projectName(), QStringLiteral("Unordered"));
    QCOMPARE(project->clientName(), accept ? QStringLiteral("New client") : QStringLiteral("Old client"));
    // The read file has no notes, so after Cancel they stay empty.
    QCOMPARE(project->notes(), accept ? QStringLiteral("two\nlines") : QString());
}

// Generates main, which creates the application object the widget tests need. The moc include
// supplies the Q_OBJECT code for TestProject, which is declared in this source file.
QTEST_MAIN(TestProject)
#include "tst_project.moc"
