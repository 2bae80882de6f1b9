// The settings object: editions, defaults, recent files, the settings file, look and vocabulary tables.
#include "jlbuildconfig.h"
#include "jljackloomsettings.h"
#include "jltestisolatedhome.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QSet>
#include <QStringEncoder>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using Settings = std::unique_ptr<JLJackloomSettings>;

// Empty hardware id; viewer picks the edition. Paths follow HOME as it is when the object is
// built, so build it after useHome.
Settings makeSettings(bool viewer)
{
    return std::make_unique<JLJackloomSettings>(QString(), viewer);
}

// Every preference that a getter shows, by a short name.
QVariantMap preferences(const JLJackloomSettings &s)
{
    // Reads every getter into a map keyed by short names, with the numbering format as an int, so
    // a settings object can be compared key by key with another one or with an expected map.
    return {
        {"showPanelTemplateManager", s.getUiShowPanelTemplateManager()},
        {"showPanelPreview", s.getUiShowPanelPreview()},
        {"heightPanelPreview", s.getUiHeightPanelPreview()},
        {"showPanelNotes", s.getUiShowPanelNotes()},
        {"units", s.getUiUnits()},
        {"numberSocketsByRow", s.getNumberSocketsByRow()},
        {"numberingFormat", static_cast<int>(s.getSocketsNumberingFormat())},
        {"collapseTemplatesPanel", s.getUiCollapseTemplatesPanelAfterAdd()},
        {"enterMovesSelection", s.getUiEnterMovesSelection()},
        {"overrideTemplateFont", s.getUiOverrideTemplateFont()},
        {"defaultTemplateFont", s.getUiDefaultTemplateFont()},
        {"overrideTemplateFontSize", s.getUiOverrideTemplateFontSize()},
        {"defaultTemplateFontSize", s.getUiDefaultTemplateFontSize()},
        {"autoSave", s.getUiAutoSave()},
        {"windowState", s.getUiWindowState()},
        {"windowPosition", s.getUiWindowPosition()},
        {"windowSize", s.getUiWindowSize()},
        {"colorPreviewBackground", s.getGraphicsColorPreviewBackground()},
        {"colorStripBorder", s.getGraphicsColorPatchbayStripBorder()},
        {"colorHoles", s.getGraphicsColorPatchbayStockets()},
        {"colorTitle", s.getGraphicsColorTitle()},
        {"colorGuides", s.getGraphicsColorGuides()},
        {"guidesWidth", s.getGraphicsGuidesWidth()},
        {"recentFiles", s.recentFiles()},
    };
}

// The defaults of a settings object that found no file.
QVariantMap defaultPreferences()
{
    // Values a full edition shows when no settings file exists, or when the file cannot be parsed
    // or holds no settings element; the guide width is 0.1 rounded to float precision.
    return {
        {"showPanelTemplateManager", true},
        {"showPanelPreview", true},
        {"heightPanelPreview", 100},
        {"showPanelNotes", false},
        {"units", QStringLiteral("Millimeters")},
        {"numberSocketsByRow", true},
        {"numberingFormat", 0},
        {"collapseTemplatesPanel", false},
        {"enterMovesSelection", true},
        {"overrideTemplateFont", false},
        {"defaultTemplateFont", QString()},
        {"overrideTemplateFontSize", false},
        {"defaultTemplateFontSize", 8.0},
        {"autoSave", false},
        {"windowState", QChar('M')},
        {"windowPosition", QPoint(0, 0)},
        {"windowSize", QSize(800, 600)},
        {"colorPreviewBackground", QColor(255, 255, 255)},
        {"colorStripBorder", QColor(0xA9, 0xA9, 0xA9)},
        {"colorHoles", QColor(0, 0, 0)},
        {"colorTitle", QColor(0x80, 0x80, 0x80)},
        {"colorGuides", QColor(0xD3, 0xD3, 0xD3)},
        {"guidesWidth", double(0.1f)},
        {"recentFiles", QStringList()},
    };
}

// What a settings element without attributes leaves: the window comes from the file, and so does
// the guide width, whose absent value differs from the default.
QVariantMap elementDefaults()
{
    // Starts from the defaults and changes only the two values a present but empty element sets
    // differently: size 0 by 0 instead of 800 by 600, and guide width 0.2 instead of 0.1.
    QVariantMap values = defaultPreferences();
    values["windowSize"] = QSize(0, 0);
    values["guidesWidth"] = double(0.2f);
    return values;
}

// Compares the key lists first, so a getter added to preferences without an expected value fails;
// then reports each differing value with both sides printed through QDebug.
void comparePreferences(const QVariantMap &actual, const QVariantMap &expected)
{
    QCOMPARE(actual.keys(), expected.keys());
    // Walks the expected map, so the failure message names the exact preference that differs.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(
            actual.value(it.key()) == it.value(),
            qPrintable(QStringLiteral("%1: %2, expected %3")
                           .arg(it.key(), QDebug::toString(actual.value(it.key())), QDebug::toString(it.value()))));
}

// Takes base by value and overwrites it with each change, so the caller's defaults stay untouched;
// merged(elementDefaults(), {{"showPanelNotes", true}}) differs from elementDefaults in that key
// only.
QVariantMap merged(QVariantMap base, const QVariantMap &changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // True only when the file opened and every byte was written; Truncate makes a shorter new file
    // fully replace a longer old one.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty array, which parsedRoot then rejects.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns a null element when the file is missing or not XML; attribute lookups on it give empty
// strings, so the calling comparisons fail instead of crashing.
QDomElement parsedRoot(const QString &path)
{
    QDomDocument document;
    if (!document.setContent(readFile(path)))
        return QDomElement();
    return document.documentElement();
}

// Exact text the tool-button style sheet must have; QCOMPARE checks it character by character, so
// every newline and space counts.
QString toolButtonSheet()
{
    return QStringLiteral("QToolButton\n"
                          "{\n"
                          "background-color: transparent;\n"
                          "border: 0px;\n"
                          "color: #2b2b2b;\n"
                          "font-size: 12px;\n"
                          "}\n"
                          "\n"
                          "QToolButton:hover {\n"
                          "background-color: #bfbfbf;\n"
                          "}\n"
                          "\n"
                          "QToolButton:pressed {\n"
                          "background-color: #595959;\n"
                          "}\n"
                          "\n"
                          "QToolButton:checked {\n"
                          "background-color: #595959;\n"
                          "color: #c2c2c2;\n"
                          "}\n"
                          "\n"
                          "QToolButton[popupMode=\"1\"] {\n"
                          "padding-right: 16px;\n"
                          "}\n"
                          "\n"
                          "QToolButton::menu-arrow {\n"
                          "padding-right: 2px;\n"
                          "image: url(\":/icons/toolbar/splitButtonDown\");\n"
                          "}\n"
                          "\n"
                          "QToolButton::menu-button {\n"
                          "border: 0px;\n"
                          "width: 16px;\n"
                          "}");
}

// Exact menu style sheet; unlike the tool-button sheet its rules are joined by a space after each
// closing brace, and the last rule keeps a trailing space.
QString menuSheet()
{
    return QStringLiteral(
        "QMenu {\n"
        "background-color: #ababab;\n"
        "color: #2b2b2b;\n"
        "border: 1px solid black; border-top-left-radius: 0px; border-top-right-radius: 0px; "
        "border-bottom-left-radius: 0px; border-bottom-right-radius: 0px;\n"
        "} "
        "QMenu::item {\n"
        "background-color: transparent;\n"
        "padding: 4px 16px 4px 4px;\n"
        "} "
        "QMenu::item:selected {\n"
        "background-color: #595959;\n"
        "color: white\n"
        "} "
        "QMenu::item:disabled { color: #bfbfbf; } "
        "QMenu::icon { padding-left: 6px; } "
        "QMenu::separator { height: 1px; background: #999999; margin-top: 2px; margin-bottom: 2px; } "
        "QMenu::right-arrow { image: url(\":/icons/general/rightArrowBlack\"); width: 16px; height: 16px; } ");
}

} // namespace

// Every test runs under an isolated home, and init removes the settings file first, so each test
// starts from defaults unless it writes its own file.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void editions_data();
    void editions();
    void fixedValues();
    void decryptionKey();
    void dataFolderErrors_data();
    void dataFolderErrors();

    void defaultsWithoutFile();
    void recentFiles();

    void savedAttributes_data();
    void savedAttributes();
    void roundTrip();
    void loadValues_data();
    void loadValues();
    void malformedFiles_data();
    void malformedFiles();
    void loadRecentFiles();
    void saveAfterLoad_data();
    void saveAfterLoad();
    void saveFailure();
    void viewerNeverWrites();

    void styleSheets_data();
    void styleSheets();

    void socketTypeFromFileName_data();
    void socketTypeFromFileName();
    void socketTypeFromDisplayName_data();
    void socketTypeFromDisplayName();
    void socketTypeNames_data();
    void socketTypeNames();
    void socketTablesAgree();
    void socketRenderers();
    void orientationNames_data();
    void orientationNames();
    void listsAndColumnNames();

private:
    // Points HOME at the given folder for settings objects built afterwards.
    void useHome(const QString &home);
    // Moves every preference away from its default, the last folder, the window and both recent
    // files included.
    void configureAll(JLJackloomSettings &s) const;
    // Writes content as the settings file, then builds a full edition that reads it; null if the
    // write failed.
    Settings fullEditionWith(const QByteArray &content);
    // Loads content, saves it back and returns one attribute of the written root element.
    QString savedAttribute(const QByteArray &content, const QString &name);

    // Isolated home with a Documents folder, which folderDocuments reports.
    JLTest::IsolatedHome m_home {JLTest::IsolatedHome::Documents::Present};
    // Holds the two recent files, which must exist on disk because loading skips missing ones.
    QTemporaryDir m_files;
    // Where the full edition keeps settings.xml under the isolated home.
    QString m_settingsPath;
    // Paths of the real files that configureAll adds to the recent list.
    QStringList m_existingFiles;
};

void TestSettings::useHome(const QString &home)
{
    // Encoded with the local file-name encoding so a non-ASCII home path reaches the environment
    // intact.
    qputenv("HOME", QFile::encodeName(home));
}

void TestSettings::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(m_files.isValid());
    // Computed once from a full edition's data folder; every later test runs with HOME at m_home
    // again, so this stays the path in use.
    m_settingsPath = QDir(makeSettings(false)->folderAppData()).filePath(QStringLiteral("settings.xml"));
    // One plain name and one with non-ASCII letters and a dash, so roundTrip only matches if the
    // UTF-8 file keeps them exactly.
    for (const QString &name : {QStringLiteral("first.jlpx"), QStringLiteral("Prüfung – Bühne.jlpx")}) {
        m_existingFiles << QDir(m_files.path()).filePath(name);
        QVERIFY(writeFile(m_existingFiles.last(), "x"));
    }
}

void TestSettings::init()
{
    // Restores HOME, which dataFolderErrors points at its own temporary home.
    useHome(m_home.path());
    // Returns false without effect when there is no file; a file left by an earlier test would
    // otherwise be loaded.
    QFile::remove(m_settingsPath);
}

Settings TestSettings::fullEditionWith(const QByteArray &content)
{
    if (!writeFile(m_settingsPath, content))
        return nullptr;
    return makeSettings(false);
}

QString TestSettings::savedAttribute(const QByteArray &content, const QString &name)
{
    Settings settings = fullEditionWith(content);
    // A failed write, build or save yields "<not saved>", which matches no expected value.
    if (!settings || !settings->settingsSave())
        return QStringLiteral("<not saved>");
    const QDomElement root = parsedRoot(m_settingsPath);
    // An absent attribute and an empty one both come back as an empty string.
    return root.hasAttribute(name) ? root.attribute(name) : QString();
}

// One row per edition, with the application name, version, update file and title each must report.
void TestSettings::editions_data()
{
    QTest::addColumn<bool>("viewer");
    QTest::addColumn<QString>("applicationName");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("updatesFile");
    QTest::addColumn<QString>("jackloomName");

    QTest::newRow("viewer") << true << "Jackloom Viewer"
                            << "1.2.0"
                            << "/versionViewer.xml"
                            << "Jackloom Viewer";
    QTest::newRow("full") << false << "Jackloom"
                          << "3.0.41"
                          << "/version3.xml"
                          << "Jackloom Pro";
}

// The application name is process-wide, so each row checks right after its own construction.
void TestSettings::editions()
{
    QFETCH(bool, viewer);
    QFETCH(QString, applicationName);
    QFETCH(QString, version);
    QFETCH(QString, updatesFile);
    QFETCH(QString, jackloomName);

    Settings s = makeSettings(viewer);
    QCOMPARE(s->isJackloomViewer(), viewer);
    QCOMPARE(QCoreApplication::applicationName(), applicationName);
    QCOMPARE(QCoreApplication::applicationVersion(), version);
    QCOMPARE(QCoreApplication::organizationDomain(), QStringLiteral(JACKLOOM_ORG_DOMAIN));
    QCOMPARE(s->versionJackloom().toString(), version);
    QCOMPARE(s->getJackloomName(), jackloomName);
    // A second object with explicit server and probe addresses, so the derived addresses can be
    // checked against known bases.
    const JLJackloomSettings served(QString(), viewer, QUrl(QStringLiteral("https://jackloom.test/")),
                                    QUrl(QStringLiteral("https://probe.test/")));
    // The server's trailing slash is dropped, so appending the update file, which starts with a
    // slash, leaves a single slash.
    QCOMPARE(served.getUrlJackloomWebsite(), QUrl(QStringLiteral("https://jackloom.test")));
    QCOMPARE(served.getUrlJackloomUpdates(), QUrl(QStringLiteral("https://jackloom.test") + updatesFile));
    // Both editions ask for templates with version=3.0.41, the full edition's version, even the
    // viewer whose own version is 1.2.0.
    QCOMPARE(served.getUrlJackloomTemplatesUpdates(),
             QUrl(QStringLiteral("https://jackloom.test/getTemplates.php?version=3.0.41")));
    QCOMPARE(served.getUrlJackloomTemplatesSubmit(),
             QUrl(QStringLiteral("https://jackloom.test/suggested_template.php")));
    // The probe address is returned as given, trailing slash kept.
    QCOMPARE(served.getUrlConnectionTest(), QUrl(QStringLiteral("https://probe.test/")));

    const QString dataFolder = s->folderAppData();
    QVERIFY(dataFolder.startsWith(m_home.path()));
    // The data folder lies under HOME and ends in the application name, so the two editions keep
    // separate folders.
    QVERIFY(dataFolder.endsWith(QLatin1Char('/') + applicationName));
    QCOMPARE(s->folderAppDataTemplates(), dataFolder + QStringLiteral("/Patchbays"));
    QCOMPARE(s->folderAppDataTemplatesCustom(), dataFolder + QStringLiteral("/Custom"));
    QCOMPARE(s->getUserTemplatesFilePath(), dataFolder + QStringLiteral("/UserTemplates.dat"));
    // Only the full edition creates its folders on construction; the viewer just computes the
    // paths.
    QCOMPARE(QFileInfo(s->folderAppDataTemplates()).isDir(), !viewer);
    QCOMPARE(QFileInfo(s->folderAppDataTemplatesCustom()).isDir(), !viewer);
    QCOMPARE(QFileInfo::exists(dataFolder), !viewer);
    QCOMPARE(s->dataFolderError(), QString());
}

void TestSettings::fixedValues()
{
    Settings s = makeSettings(true);
    // Building the object also sets the process-wide default locale to British English, which
    // decides the number format written to the settings file.
    QCOMPARE(s->locale, QLocale(QLocale::English, QLocale::UnitedKingdom));
    QCOMPARE(QLocale().name(), QStringLiteral("en_GB"));
    QVERIFY(s->listFontFamilies.isEmpty());
    QCOMPARE(s->getJackloomClipboardMIMEType(), QStringLiteral("jackloom/x-partial-patchbay"));
    QCOMPARE(s->versionJackloomViewer(), QVersionNumber(1, 2, 0));
    QCOMPARE(s->versionProjectFile(), QVersionNumber(3, 0));
    QCOMPARE(s->getVersionLegacyProjectFile(), QVersionNumber(2, 5));
    QCOMPARE(s->getUrlConnectionTest(), QUrl(QStringLiteral(JACKLOOM_PROBE_URL)));
    // Without a server every address on it is empty, not a bare path.
    const JLJackloomSettings serverless(QString(), true, QUrl(), QUrl(QStringLiteral(JACKLOOM_PROBE_URL)));
    QVERIFY(serverless.getUrlJackloomWebsite().isEmpty());
    QVERIFY(serverless.getUrlJackloomUpdates().isEmpty());
    QVERIFY(serverless.getUrlJackloomTemplatesUpdates().isEmpty());
    QVERIFY(serverless.getUrlJackloomTemplatesSubmit().isEmpty());
    QCOMPARE(s->getUrlConnectionTest().scheme(), QStringLiteral("https"));
    // The first constructor argument comes back unchanged as the hardware id.
    QCOMPARE(JLJackloomSettings(QStringLiteral("machine-7"), true).getHardwareId(), QStringLiteral("machine-7"));
    QCOMPARE(s->getJackloomProjectFileDialogFilter(), QStringLiteral("Jackloom Project File (*.jlpx)"));
    QCOMPARE(s->getUiFontFamily(), QStringLiteral("SF Pro Display"));
    QCOMPARE(s->getUiFontSize(), 13);
    QCOMPARE(s->getUiFont().family(), QStringLiteral("SF Pro Display"));
    QCOMPARE(s->getUiFont().pointSize(), 13);
    QCOMPARE(s->getStyleDefaultFont().family(), QStringLiteral("Arial"));
    QCOMPARE(s->getStyleDefaultFont().pointSize(), 8);
    QCOMPARE(s->getColorTemplateManagerCustomTemplateRow(), QColor(0x70, 0x53, 0x1A));
    // No context menu exists until one is set, and no shortcuts are listed.
    QCOMPARE(s->getMenuPatchbayEditorContext(), nullptr);
    QVERIFY(s->getListKeyboardShortcuts().isEmpty());
    // The documents folder comes with a trailing slash, and the downloads folder is empty under
    // this home.
    QCOMPARE(s->folderDocuments(), m_home.path() + QStringLiteral("/Documents/"));
    QCOMPARE(s->folderDownloads(), QString());
}

// The key is compared without printing it: it must never reach a log.
void TestSettings::decryptionKey()
{
    Settings s = makeSettings(true);
    const QByteArray key = s->getDecryptionKey();
    // Sixteen bytes are the UTF-16LE form of an eight-character Latin-1 text, two bytes per
    // character.
    QCOMPARE(key.size(), 16);
    QStringEncoder utf16le(QStringConverter::Utf16LE);
    const QByteArray expected = utf16le(QString::fromLatin1(JACKLOOM_CIPHER_KEY_TEXT));
    // QVERIFY rather than QCOMPARE, so a mismatch prints no bytes.
    QVERIFY(key == expected);
    // A second call must hand back the same buffer, not a freshly built copy.
    QVERIFY(key.constData() == s->getDecryptionKey().constData());
}

void TestSettings::dataFolderErrors_data()
{
    QTest::addColumn<QString>("blockedPath");
    QTest::addColumn<QString>("message");

    // Blocked paths are relative to the temporary home; the first blocks the whole data folder,
    // the others one subfolder each.
    QTest::newRow("data folder") << ".qttest/share"
                                 << "Could not create local Jackloom data folder.";
    QTest::newRow("templates") << ".qttest/share/Jackloom/Patchbays"
                               << "Could not create local Jackloom Templates data folder.";
    QTest::newRow("custom templates") << ".qttest/share/Jackloom/Custom"
                                      << "Could not create local Jackloom Custom Templates data folder.";
}

// A plain file where a folder should be makes that folder impossible to create.
void TestSettings::dataFolderErrors()
{
    QFETCH(QString, blockedPath);
    QFETCH(QString, message);

    QTemporaryDir home;
    QVERIFY(home.isValid());
    // Creates the parent folders, then a plain file at the blocked path itself.
    QVERIFY(QDir(home.path()).mkpath(QFileInfo(blockedPath).path()));
    QVERIFY(writeFile(QDir(home.path()).filePath(blockedPath), "not a folder"));
    useHome(home.path());

    // With the data folder blocked, the message names that folder rather than the subfolders
    // beneath it.
    QCOMPARE(makeSettings(false)->dataFolderError(), message);
    // The viewer creates no folders, so it reports no error.
    QCOMPARE(makeSettings(true)->dataFolderError(), QString());
}

void TestSettings::defaultsWithoutFile()
{
    Settings s = makeSettings(false);
    comparePreferences(preferences(*s), defaultPreferences());

    // The last folder and the zoom have no getter: they show in the saved file.
    QVERIFY(s->settingsSave());
    const QDomElement root = parsedRoot(m_settingsPath);
    QCOMPARE(root.attribute(QStringLiteral("lastOpenSaveFolder")), s->folderDocuments());
    // The zoom starts at 1.
    QCOMPARE(root.attribute(QStringLiteral("zoomLevel")), QStringLiteral("1"));
}

void TestSettings::recentFiles()
{
    Settings s = makeSettings(true);
    QStringList expected;
    // Ten paths fill the list; they need not exist, since only loading checks for the files.
    for (int i = 1; i <= 10; ++i) {
        expected << QStringLiteral("/projects/p%1.jlpx").arg(i);
        s->recentFilesAdd(expected.last());
    }
    // Listed oldest first, in the order added.
    QCOMPARE(s->recentFiles(), expected);

    // An eleventh path drops the oldest, p1, so the list runs p2 to p11.
    s->recentFilesAdd(QStringLiteral("/projects/p11.jlpx"));
    expected.removeFirst();
    expected << QStringLiteral("/projects/p11.jlpx");
    QCOMPARE(s->recentFiles(), expected);

    // A path already listed is neither added again nor moved to the end.
    s->recentFilesAdd(QStringLiteral("/projects/p5.jlpx"));
    QCOMPARE(s->recentFiles(), expected);
    // Matching is case-sensitive: P5 counts as new, so p2 is dropped and P5 goes last, keeping ten
    // entries.
    s->recentFilesAdd(QStringLiteral("/projects/P5.jlpx"));
    QCOMPARE(s->recentFiles().size(), 10);
    QCOMPARE(s->recentFiles().last(), QStringLiteral("/projects/P5.jlpx"));
}

void TestSettings::configureAll(JLJackloomSettings &s) const
{
    s.setUiShowPanelTemplateManager(false);
    s.setUiShowPanelPreview(false);
    s.setUiHeightPanelPreview(250);
    s.setUiShowPanelNotes(true);
    s.setUiUnits(QStringLiteral("Inches"));
    s.setUiNumberSocketsByRow(false);
    s.setUiSocketsNumberingFormat(JLPatchbaySocketNumberingFormat::LetterPrefixOneToXWithZero);
    s.setUiCollapseTemplatesPanelAfterAdd(true);
    s.setUiOverrideTemplateFont(true);
    s.setUiDefaultTemplateFont(QStringLiteral("Liberation Sans"));
    s.setUiOverrideTemplateFontSize(true);
    // Large enough that the saved text needs a group separator.
    s.setUiDefaultTemplateFontSize(1234.5);
    s.setUiAutoSave(true);
    s.setGraphicsColorPreviewBackground(QColor(0x10, 0x20, 0x30));
    // Alpha 4 checks that transparency survives saving.
    s.setGraphicsColorPatchbayStripBorder(QColor(1, 2, 3, 4));
    s.setGraphicsColorPatchbayStockets(QColor(255, 0, 0));
    s.setGraphicsColorTitle(QColor(0x33, 0x66, 0x99));
    s.setGraphicsColorGuides(QColor(0xC0, 0xC0, 0xC0));
    s.setGraphicsGuidesWidth(0.25);
    s.setUiEnterMovesSelection(false);
    // A path with a space and a trailing slash, which must be saved verbatim.
    s.setLastOpenSaveFolder(QStringLiteral("/srv/label projects/"));
    s.setUiWindowState(QChar('F'));
    // A negative coordinate checks that window positions keep their sign.
    s.setUiWindowPosition(QPoint(12, -34));
    s.setUiWindowSize(QSize(1024, 768));
    // Added in order, so the saved list must keep this order.
    for (const QString &path : m_existingFiles)
        s.recentFilesAdd(path);
}

void TestSettings::savedAttributes_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("value");

    // One row per attribute. Colours are saved as signed 32-bit ARGB numbers: opaque pure red is
    // 0xFFFF0000, written as -65536, and QColor(1, 2, 3, 4) is 0x04010203, written as 67174915.
    // The numbering format is written as LetterPrefoxOneToXWithZero, Inches as Inch, and 1234.5
    // with the British group separator.
    const QList<QPair<const char *, const char *>> rows = {
        {"showPanelTemplateManager", "false"},
        {"showPanelPreview", "false"},
        {"heightPanelPreview", "250"},
        {"showPanelNotes", "true"},
        {"Units", "Inch"},
        {"NumberSocketsByRow", "false"},
        {"SocketsNumberingFormat", "LetterPrefoxOneToXWithZero"},
        {"CollapseTemplatesPanelAfterAdd", "true"},
        {"OverrideTemplateFont", "true"},
        {"DefaultTemplateFont", "Liberation Sans"},
        {"OverrideTemplateFontSize", "true"},
        {"DefaultTemplateFontSize", "1,234.5"},
        {"AutoSave", "true"},
        {"colorPreviewBackground", "-15720400"},
        {"colorPatchbayStripBorder", "67174915"},
        {"colorPatchbayHoles", "-65536"},
        {"colorPrintTitles", "-13408615"},
        {"colorPrintGuides", "-4144960"},
        {"thicknessPrintGuides", "0.25"},
        {"enterMovesSelection", "false"},
        {"zoomLevel", "1"},
        {"lastOpenSaveFolder", "/srv/label projects/"},
        {"windowState", "F"},
        {"windowPositionX", "12"},
        {"windowPositionY", "-34"},
        {"windowSizeWidth", "1024"},
        {"windowSizeHeight", "768"},
    };
    // Row names are the attribute names.
    for (const auto &row : rows)
        QTest::newRow(row.first) << QString::fromLatin1(row.first) << QString::fromLatin1(row.second);
}

void TestSettings::savedAttributes()
{
    QFETCH(QString, attribute);
    QFETCH(QString, value);

    Settings s = makeSettings(false);
    configureAll(*s);
    QVERIFY(s->settingsSave());
    const QDomElement root = parsedRoot(m_settingsPath);
    QCOMPARE(root.tagName(), QStringLiteral("settings"));
    // Exactly 27 attributes, one per row above, so an extra or missing attribute fails every row.
    QCOMPARE(root.attributes().count(), 27);
    QCOMPARE(root.attribute(attribute, QStringLiteral("<absent>")), value);
}

void TestSettings::roundTrip()
{
    Settings written = makeSettings(false);
    configureAll(*written);
    QVERIFY(written->settingsSave());

    const QByteArray bytes = readFile(m_settingsPath);
    // Written as UTF-8 with an XML declaration.
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    const QDomElement root = parsedRoot(m_settingsPath);
    QStringList children;
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children << child.tagName();
    // These three child lists in this order; the two colour lists are written empty.
    QCOMPARE(children, QStringList({"RecentlyOpenFiles", "BackColorCustomList", "TextColorCustomList"}));
    QStringList recent;
    const QDomElement list = root.firstChildElement(QStringLiteral("RecentlyOpenFiles"));
    for (QDomElement entry = list.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        QCOMPARE(entry.tagName(), QStringLiteral("RecentlyOpenFile"));
        recent << entry.attribute(QStringLiteral("filename"));
    }
    // Recent files come back in the order added, with the non-ASCII name intact.
    QCOMPARE(recent, m_existingFiles);
    QVERIFY(!root.firstChildElement(QStringLiteral("BackColorCustomList")).hasChildNodes());
    QVERIFY(!root.firstChildElement(QStringLiteral("TextColorCustomList")).hasChildNodes());

    // A fresh full edition loads the file on construction and must show every preference the
    // writer had.
    Settings read = makeSettings(false);
    comparePreferences(preferences(*read), preferences(*written));
}

void TestSettings::loadValues_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QVariantMap>("expected");

    // An empty element leaves the window size at 0 by 0 and the guide width at 0.2, not the
    // file-less defaults.
    QTest::newRow("no attributes") << QByteArray("<settings/>") << elementDefaults();
    // Booleans compare to "true" without regard to case.
    QTest::newRow("TRUE is true") << QByteArray("<settings showPanelNotes=\"TRUE\"/>")
                                  << merged(elementDefaults(), {{"showPanelNotes", true}});
    // Any other text, "yes" and "1" included, reads as false, even where the default is true.
    QTest::newRow("yes is false") << QByteArray("<settings showPanelPreview=\"yes\" enterMovesSelection=\"1\"/>")
                                  << merged(elementDefaults(),
                                            {{"showPanelPreview", false}, {"enterMovesSelection", false}});
    // Colours are read as signed 32-bit ARGB: -65536 is 0xFFFF0000, opaque red.
    QTest::newRow("holes red") << QByteArray("<settings colorPatchbayHoles=\"-65536\"/>")
                               << merged(elementDefaults(), {{"colorHoles", QColor(255, 0, 0)}});
    // 67174915 is 0x04010203: alpha 4 with red 1, green 2, blue 3.
    QTest::newRow("transparent colour") << QByteArray("<settings colorPrintGuides=\"67174915\"/>")
                                        << merged(elementDefaults(), {{"colorGuides", QColor(1, 2, 3, 4)}});
    // The written name of format 3 reads back as 3.
    QTest::newRow("numbering format 3") << QByteArray(
        "<settings SocketsNumberingFormat=\"LetterPrefoxOneToXWithZero\"/>")
                                        << merged(elementDefaults(), {{"numberingFormat", 3}});
    QTest::newRow("numbering format 5") << QByteArray(
        "<settings SocketsNumberingFormat=\"ProjectLetterPrefixOneToXWithZero\"/>")
                                        << merged(elementDefaults(), {{"numberingFormat", 5}});
    // The enumerator's own spelling is not recognised and leaves format 0.
    QTest::newRow("format name spelt as the enumerator")
        << QByteArray("<settings SocketsNumberingFormat=\"LetterPrefixOneToXWithZero\"/>") << elementDefaults();
    // Inch reads as Inches; an unknown unit is kept as written.
    QTest::newRow("units inch") << QByteArray("<settings Units=\"Inch\"/>")
                                << merged(elementDefaults(), {{"units", QStringLiteral("Inches")}});
    QTest::newRow("units other") << QByteArray("<settings Units=\"Furlong\"/>")
                                 << merged(elementDefaults(), {{"units", QStringLiteral("Furlong")}});
    // Only attributes present are read: X alone gives position (-5, 0), and height alone gives a 0
    // by 7 size.
    QTest::newRow("window F")
        << QByteArray("<settings windowState=\"F\" windowPositionX=\"-5\" windowSizeHeight=\"7\"/>")
        << merged(elementDefaults(),
                  {{"windowState", QChar('F')}, {"windowPosition", QPoint(-5, 0)}, {"windowSize", QSize(0, 7)}});
    // State letters are case-sensitive: "m" becomes 'N'.
    QTest::newRow("window other") << QByteArray("<settings windowState=\"m\"/>")
                                  << merged(elementDefaults(), {{"windowState", QChar('N')}});
    // Reals are read in the British locale, so "1,234.5" gives 1234.5; the guide width is held at
    // float precision, so 0.3 comes back as 0.3 rounded to float.
    QTest::newRow("grouped real") << QByteArray("<settings DefaultTemplateFontSize=\"1,234.5\" "
                                                "thicknessPrintGuides=\"0.3\"/>")
                                  << merged(elementDefaults(),
                                            {{"defaultTemplateFontSize", 1234.5}, {"guidesWidth", double(0.3f)}});
    // Text is kept as written, surrounding spaces included, with the XML entity decoded.
    QTest::newRow("text kept") << QByteArray("<settings DefaultTemplateFont=\" Carlito &amp; Co \"/>")
                               << merged(elementDefaults(),
                                         {{"defaultTemplateFont", QStringLiteral(" Carlito & Co ")}});
    // Only the last settings element is used: the earlier one's height and auto-save do not carry
    // over.
    QTest::newRow("later element wins") << QByteArray("<root><settings heightPanelPreview=\"5\" AutoSave=\"true\"/>"
                                                      "<settings showPanelNotes=\"true\"/></root>")
                                        << merged(elementDefaults(), {{"showPanelNotes", true}});
    // A settings element is found at any depth, not only as the root.
    QTest::newRow("nested element") << QByteArray("<preferences><group><settings heightPanelPreview=\"42\"/>"
                                                  "</group></preferences>")
                                    << merged(elementDefaults(), {{"heightPanelPreview", 42}});
}

void TestSettings::loadValues()
{
    QFETCH(QByteArray, content);
    QFETCH(QVariantMap, expected);

    Settings s = fullEditionWith(content);
    QVERIFY(s);
    // The constructor has already loaded the file; loading again must succeed and give the same
    // values.
    QVERIFY(s->settingsLoad());
    comparePreferences(preferences(*s), expected);
}

void TestSettings::malformedFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QVariantMap>("expected");

    // Unparsable files and files with no settings element keep every file-less default, the 800 by
    // 600 window included.
    QTest::newRow("empty file") << QByteArray() << defaultPreferences();
    QTest::newRow("not XML") << QByteArray("showPanelNotes=true\n<<>>") << defaultPreferences();
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01<settings", 13) << defaultPreferences();
    QTest::newRow("truncated") << QByteArray("<?xml version=\"1.0\"?>\n<settings showPanelNotes=\"true\" heigh")
                               << defaultPreferences();
    // A root of another name, with no settings element inside it, counts as having no settings.
    QTest::newRow("wrong root") << QByteArray("<preferences showPanelNotes=\"true\" heightPanelPreview=\"7\"/>")
                                << defaultPreferences();
    // Each bad number becomes 0 while the rest keep their values: "tall", "-", "1.5" and the empty
    // string fail to parse, and 99999999999 overflows int, so the position stays (0, 0).
    QTest::newRow("bad numbers") << QByteArray("<settings heightPanelPreview=\"tall\" windowPositionX=\"99999999999\" "
                                               "windowPositionY=\"1.5\" windowSizeWidth=\"-\" windowSizeHeight=\"600\" "
                                               "DefaultTemplateFontSize=\"big\" thicknessPrintGuides=\"\"/>")
                                 << merged(elementDefaults(),
                                           {{"heightPanelPreview", 0},
                                            {"windowSize", QSize(0, 600)},
                                            {"defaultTemplateFontSize", 0.0},
                                            {"guidesWidth", 0.0}});
    // NaN and an out-of-range real are refused and read as 0.
    QTest::newRow("non-finite reals") << QByteArray("<settings DefaultTemplateFontSize=\"nan\" "
                                                    "thicknessPrintGuides=\"1e999\"/>")
                                      << merged(elementDefaults(),
                                                {{"defaultTemplateFontSize", 0.0}, {"guidesWidth", 0.0}});
    // A colour must be a signed 32-bit number: a name, a hex string and 4294967295, which exceeds
    // the int range, all give transparent black.
    QTest::newRow("bad colours") << QByteArray("<settings colorPreviewBackground=\"white\" "
                                               "colorPatchbayHoles=\"4294967295\" colorPrintTitles=\"#808080\"/>")
                                 << merged(elementDefaults(),
                                           {{"colorPreviewBackground", QColor(0, 0, 0, 0)},
                                            {"colorHoles", QColor(0, 0, 0, 0)},
                                            {"colorTitle", QColor(0, 0, 0, 0)}});
    // An unknown format name leaves format 0.
    QTest::newRow("unknown numbering format")
        << QByteArray("<settings SocketsNumberingFormat=\"ZeroToX\"/>") << elementDefaults();
}

// The bad value itself gets the file's fall-back (0, transparent black); everything else stays.
void TestSettings::malformedFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QVariantMap, expected);

    // Only the constructor's load runs here.
    Settings s = fullEditionWith(content);
    QVERIFY(s);
    comparePreferences(preferences(*s), expected);
}

void TestSettings::loadRecentFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList paths;
    // Twelve real files, two more than the list holds.
    for (int i = 1; i <= 12; ++i) {
        paths << dir.filePath(QStringLiteral("recent %1.jlpx").arg(i));
        QVERIFY(writeFile(paths.last(), "x"));
    }

    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("settings"));
    document.appendChild(root);
    QDomElement list = document.createElement(QStringLiteral("RecentlyOpenFiles"));
    root.appendChild(list);
    // Adds one list entry; a null path leaves out the filename attribute.
    auto addEntry = [&](const QString &path) {
        QDomElement entry = document.createElement(QStringLiteral("RecentlyOpenFile"));
        if (!path.isNull())
            entry.setAttribute(QStringLiteral("filename"), path);
        list.appendChild(entry);
    };
    for (const QString &path : paths)
        addEntry(path);
    Settings twelve = fullEditionWith(document.toByteArray());
    // Loading keeps the last ten in file order, dropping the first two.
    QCOMPARE(twelve->recentFiles(), paths.mid(2));

    while (list.hasChildNodes())
        list.removeChild(list.firstChild());
    // Mixed entries: a real file, a missing file, an entry without a filename, a second real file,
    // a repeat, and an element of another name.
    addEntry(paths.at(0));
    addEntry(dir.filePath(QStringLiteral("missing.jlpx")));
    addEntry(QString());
    addEntry(paths.at(1));
    addEntry(paths.at(0));
    QDomElement other = document.createElement(QStringLiteral("OtherFile"));
    other.setAttribute(QStringLiteral("filename"), paths.at(2));
    list.appendChild(other);
    Settings mixed = fullEditionWith(document.toByteArray());
    // Missing and unnamed entries and other elements are skipped, but a path repeated in the file
    // is loaded twice.
    QCOMPARE(mixed->recentFiles(), QStringList({paths.at(0), paths.at(1), paths.at(0)}));
}

void TestSettings::saveAfterLoad_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("value");

    // An unknown format is read as format 0, which saves as OneToX.
    QTest::newRow("unknown format") << QByteArray("<settings SocketsNumberingFormat=\"ZeroToX\"/>")
                                    << "SocketsNumberingFormat"
                                    << "OneToX";
    QTest::newRow("format 3") << QByteArray("<settings SocketsNumberingFormat=\"LetterPrefoxOneToXWithZero\"/>")
                              << "SocketsNumberingFormat"
                              << "LetterPrefoxOneToXWithZero";
    // Millimeter saves unchanged, while any other unit, Furlong included, saves as Inch.
    QTest::newRow("units millimeter") << QByteArray("<settings Units=\"Millimeter\"/>") << "Units"
                                      << "Millimeter";
    QTest::newRow("units other") << QByteArray("<settings Units=\"Furlong\"/>") << "Units"
                                 << "Inch";
    // Zoom 0 saves as 1, while a fractional zoom is kept.
    QTest::newRow("zoom 0") << QByteArray("<settings zoomLevel=\"0\"/>") << "zoomLevel"
                            << "1";
    QTest::newRow("zoom 2.5") << QByteArray("<settings zoomLevel=\"2.5\"/>") << "zoomLevel"
                              << "2.5";
    // With no guide width in the file, 0.2 is saved.
    QTest::newRow("guide width absent") << QByteArray("<settings/>") << "thicknessPrintGuides"
                                        << "0.2";
    // Any state other than F is saved as N.
    QTest::newRow("window state other") << QByteArray("<settings windowState=\"Maximised\"/>") << "windowState"
                                        << "N";
    // Window attributes absent from the file give an empty value, which savedAttribute also
    // returns for an attribute that was not written.
    QTest::newRow("no position X") << QByteArray("<settings/>") << "windowPositionX" << QString();
    QTest::newRow("no position Y") << QByteArray("<settings/>") << "windowPositionY" << QString();
    QTest::newRow("no width") << QByteArray("<settings/>") << "windowSizeWidth" << QString();
    QTest::newRow("no height") << QByteArray("<settings/>") << "windowSizeHeight" << QString();
    // Once either half of a pair is in the file, the other half is written too, as 0.
    QTest::newRow("height alone") << QByteArray("<settings windowSizeHeight=\"9\"/>") << "windowSizeWidth"
                                  << "0";
    QTest::newRow("y alone") << QByteArray("<settings windowPositionY=\"-3\"/>") << "windowPositionX"
                             << "0";
}

void TestSettings::saveAfterLoad()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, attribute);
    QFETCH(QString, value);

    QCOMPARE(savedAttribute(content, attribute), value);
}

void TestSettings::saveFailure()
{
    Settings s = makeSettings(false);
    // A directory in the file's place cannot be replaced: the save fails and says so.
    QVERIFY(QDir().mkpath(m_settingsPath + QStringLiteral("/inside")));
    QVERIFY(!s->settingsSave());
    // The failed save leaves the directory where it was.
    QVERIFY(QFileInfo(m_settingsPath).isDir());
    QVERIFY(QDir(m_settingsPath).removeRecursively());

    // With the path free again, the same object saves.
    QVERIFY(s->settingsSave());
    QVERIFY(QFileInfo(m_settingsPath).isFile());
    // Deleting removes the file.
    s->settingsDelete();
    QVERIFY(!QFileInfo::exists(m_settingsPath));
}

void TestSettings::viewerNeverWrites()
{
    // Used only for its folder path; the viewer creates no folders, so the test makes the folder
    // and writes the file itself.
    Settings first = makeSettings(true);
    const QString folder = first->folderAppData();
    const QString path = QDir(folder).filePath(QStringLiteral("settings.xml"));
    QVERIFY(QDir().mkpath(folder));
    const QByteArray content = "<settings showPanelNotes=\"true\"/>";
    QVERIFY(writeFile(path, content));

    Settings viewer = makeSettings(true);
    // The viewer reads an existing settings file.
    QCOMPARE(viewer->getUiShowPanelNotes(), true);
    viewer->setUiHeightPanelPreview(300);
    // It refuses to save, and deleting leaves the file byte for byte as written.
    QVERIFY(!viewer->settingsSave());
    viewer->settingsDelete();
    QCOMPARE(readFile(path), content);
    // Removes the folder so later tests find no viewer data.
    QVERIFY(QDir(folder).removeRecursively());
}

void TestSettings::styleSheets_data()
{
    QTest::addColumn<bool>("menu");
    QTest::addColumn<QString>("expected");

    QTest::newRow("tool buttons") << false << toolButtonSheet();
    QTest::newRow("menu") << true << menuSheet();
}

void TestSettings::styleSheets()
{
    QFETCH(bool, menu);
    QFETCH(QString, expected);

    Settings s = makeSettings(true);
    // The push-button getter returns the sheet whose selectors are QToolButton.
    const QString sheet = menu ? s->getStylesheetQMenu() : s->getStylesheetQPushButton();
    QCOMPARE(sheet, expected);
}

void TestSettings::socketTypeFromFileName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("type");

    // File names map to types, and several names may share one: XLR Male and XLR3Male both give
    // 103.
    QTest::newRow("XLR Male") << "XLR Male" << 103;
    QTest::newRow("XLR3Male") << "XLR3Male" << 103;
    QTest::newRow("XLR Female") << "XLR Female" << 104;
    QTest::newRow("XLR3Female") << "XLR3Female" << 104;
    QTest::newRow("JackTS") << "JackTS" << 101;
    // A display name given as a file name is not found and falls back to 1, as do a different
    // case, the empty string and unknown names.
    QTest::newRow("display name TS Jack") << "TS Jack" << 1;
    QTest::newRow("EtherCONCAT6A") << "EtherCONCAT6A" << 411;
    QTest::newRow("BlankingPanel") << "BlankingPanel" << 0;
    QTest::newRow("case differs") << "xlr3male" << 1;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("unknown") << "Banana" << 1;
}

void TestSettings::socketTypeFromFileName()
{
    QFETCH(QString, fileName);
    QFETCH(int, type);

    Settings s = makeSettings(true);
    QCOMPARE(static_cast<int>(s->getPatchbaySocketTypeFromEnumName(fileName)), type);
}

void TestSettings::socketTypeFromDisplayName_data()
{
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<int>("type");

    // Display names map separately; a file name given here falls back to 1.
    QTest::newRow("TS Jack") << "TS Jack" << 101;
    QTest::newRow("etherCON CAT6E") << "etherCON CAT6E" << 411;
    QTest::newRow("Blanking Panel") << "Blanking Panel" << 0;
    QTest::newRow("file name JackTS") << "JackTS" << 1;
    QTest::newRow("empty") << "" << 1;
}

void TestSettings::socketTypeFromDisplayName()
{
    QFETCH(QString, displayName);
    QFETCH(int, type);

    Settings s = makeSettings(true);
    QCOMPARE(static_cast<int>(s->getPatchbaySocketType(displayName)), type);
}

void TestSettings::socketTypeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("fileName");

    // When several file names share a type, the first one, XLR Male, is the one written.
    QTest::newRow("103 first file name") << 103 << "XLR Male"
                                         << "XLR Male";
    QTest::newRow("104 first file name") << 104 << "XLR Female"
                                         << "XLR Female";
    // The display name and the file name of a type need not share a spelling.
    QTest::newRow("411") << 411 << "etherCON CAT6E"
                         << "EtherCONCAT6A";
    QTest::newRow("205") << 205 << "F Type"
                         << "F";
    // Types with no entry have an empty display name and the file name Generic.
    QTest::newRow("119 unused") << 119 << ""
                                << "Generic";
    QTest::newRow("203 unused") << 203 << ""
                                << "Generic";
    QTest::newRow("-1") << -1 << ""
                        << "Generic";
}

void TestSettings::socketTypeNames()
{
    QFETCH(int, type);
    QFETCH(QString, displayName);
    QFETCH(QString, fileName);

    Settings s = makeSettings(true);
    const auto socketType = static_cast<JLPatchbaySocketType>(type);
    QCOMPARE(s->getPatchbaySocketTypeName(socketType), displayName);
    QCOMPARE(s->getPatchbaySocketTypeEnumName(socketType), fileName);
}

// Every type reads back from its display name and from the file name we write, and has artwork.
void TestSettings::socketTablesAgree()
{
    Settings s = makeSettings(true);
    const QStringList names = s->getPatchbaySocketTypeNames();
    // 63 display names, all distinct.
    QCOMPARE(names.size(), 63);
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), 63);
    // A second object returns the same names in the same order.
    QCOMPARE(names, makeSettings(true)->getPatchbaySocketTypeNames());
    for (const QString &name : names) {
        const JLPatchbaySocketType type = s->getPatchbaySocketType(name);
        QCOMPARE(s->getPatchbaySocketTypeName(type), name);
        // The file name written for a type reads back as that type, so types with several file
        // names round trip too.
        QCOMPARE(s->getPatchbaySocketTypeFromEnumName(s->getPatchbaySocketTypeEnumName(type)), type);
        QSvgRenderer *renderer = s->getPatchbaySocketTypeSvgRenderer(type);
        QVERIFY2(renderer && renderer->isValid(), qPrintable(name));
    }
}

void TestSettings::socketRenderers()
{
    Settings s = makeSettings(true);
    QSvgRenderer *speakon2 = s->getPatchbaySocketTypeSvgRenderer(JLPatchbaySocketType::Speakon2Pole);
    QSvgRenderer *speakon4 = s->getPatchbaySocketTypeSvgRenderer(JLPatchbaySocketType::Speakon4Pole);
    QVERIFY(speakon2);
    QVERIFY(speakon4);
    // Two types get separate renderer objects.
    QVERIFY(speakon2 != speakon4);
    QVERIFY(speakon2->isValid());
    QVERIFY(speakon4->isValid());
    // Both renderers share one view box.
    QCOMPARE(speakon2->viewBoxF(), speakon4->viewBoxF());
    // A type with no entry has no renderer.
    QCOMPARE(s->getPatchbaySocketTypeSvgRenderer(static_cast<JLPatchbaySocketType>(119)), nullptr);
}

void TestSettings::orientationNames_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("name");

    // Names are returned exactly as listed for values 0 to 3.
    QTest::newRow("0") << 0 << "HorizontalLeftToRight";
    QTest::newRow("1") << 1 << "HorizontalRightToLeft";
    QTest::newRow("2") << 2 << "VerticalStackedLeftToRight";
    QTest::newRow("3 misspelt") << 3 << "VertitalStackedRightToLeft";
    // Out-of-range values give a null string.
    QTest::newRow("4") << 4 << QString();
    QTest::newRow("-1") << -1 << QString();
}

void TestSettings::orientationNames()
{
    QFETCH(int, orientation);
    QFETCH(QString, name);

    Settings s = makeSettings(true);
    const QString actual = s->getPatchbayCellTextOrientationName(static_cast<JLPatchbayCellOrientation>(orientation));
    QCOMPARE(actual, name);
    // QCOMPARE treats null and empty strings as equal, so nullness is checked on its own.
    QCOMPARE(actual.isNull(), name.isNull());
}

void TestSettings::listsAndColumnNames()
{
    Settings s = makeSettings(true);
    // Column types return their own names.
    QCOMPARE(s->getPatchbayLayoutDetailsColumnTypeName(JLPatchbayLayoutColumnType::Socket), QStringLiteral("Socket"));
    QCOMPARE(s->getPatchbayLayoutDetailsColumnTypeName(JLPatchbayLayoutColumnType::Gap), QStringLiteral("Gap"));
    // Both lists come back in a fixed order, which is not alphabetical.
    QCOMPARE(s->getPatchbayLayoutTypeNames(), QStringList({"Mono Spaced", "Stereo Spaced", "Custom"}));
    QCOMPARE(s->getPatchbayTypesList(),
             QStringList({"Bantam", "Data", "Fiber", "GPO / B Gauge", "Jack", "Other", "Termination Panel", "Trompeter",
                          "MIDI", "Video"}));
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
