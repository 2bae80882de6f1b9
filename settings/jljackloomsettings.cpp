/*
 * Holds the application's fixed identity, server addresses, folders, UI styles and user settings,
 * all set up by the constructor. Constant values are filled in the initialiser list. The setup
 * steps then run in a fixed order: application identity before the folder lookup, the folder
 * lookup before the settings file path, and defaults before saved settings are loaded. Every
 * server address is built from one root and becomes empty when that root is empty. Most getters
 * return stored values, and several pick between the full edition's value and the viewer's value
 * by m_viewer.
 */
#include "jljackloomsettings.h"

#include "jlbuildconfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QSvgRenderer>

namespace {

// Rules of the editor's tool buttons; the name of its getter is historical.
QString toolButtonStyleSheet()
{
    return QStringLiteral("QToolButton\n{\n"
                          "background-color: transparent;\nborder: 0px;\ncolor: #2b2b2b;\nfont-size: 12px;\n}\n\n"
                          "QToolButton:hover {\nbackground-color: #bfbfbf;\n}\n\n"
                          "QToolButton:pressed {\nbackground-color: #595959;\n}\n\n"
                          "QToolButton:checked {\nbackground-color: #595959;\ncolor: #c2c2c2;\n}\n\n"
                          "QToolButton[popupMode=\"1\"] {\npadding-right: 16px;\n}\n\n"
                          "QToolButton::menu-arrow {\npadding-right: 2px;\n"
                          "image: url(\":/icons/toolbar/splitButtonDown\");\n}\n\n"
                          "QToolButton::menu-button {\nborder: 0px;\nwidth: 16px;\n}");
}

QString menuStyleSheet()
{
    return QStringLiteral("QMenu {\nbackground-color: #ababab;\ncolor: #2b2b2b;\n"
                          "border: 1px solid black; border-top-left-radius: 0px; border-top-right-radius: 0px; "
                          "border-bottom-left-radius: 0px; border-bottom-right-radius: 0px;\n} "
                          "QMenu::item {\nbackground-color: transparent;\npadding: 4px 16px 4px 4px;\n} "
                          "QMenu::item:selected {\nbackground-color: #595959;\ncolor: white\n} "
                          "QMenu::item:disabled { color: #bfbfbf; } "
                          "QMenu::icon { padding-left: 6px; } "
                          "QMenu::separator { height: 1px; background: #999999; margin-top: 2px; margin-bottom: 2px; } "
                          "QMenu::right-arrow { image: url(\":/icons/general/rightArrowBlack\"); width: 16px; "
                          "height: 16px; } ");
}

// The root without trailing slashes; the addresses on the server follow it directly.
QString serverRootText(const QUrl &root)
{
    // Every trailing slash is removed, so a root ending in "//" joins a path just like a root with
    // none.
    QString text = root.toString();
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

// Without a server every address on it is empty, never a path relative to nothing.
QString serverAddress(const QUrl &root, const QString &path)
{
    const QString rootText = serverRootText(root);
    return rootText.isEmpty() ? QString() : rootText + path;
}

} // namespace

// Uses the server root and probe address fixed at build time; the other constructor takes them
// from the caller.
JLJackloomSettings::JLJackloomSettings(const QString &hardwareId, const bool &viewer)
    : JLJackloomSettings(hardwareId, viewer, QUrl(QStringLiteral(JACKLOOM_SERVER_ROOT)),
                         QUrl(QStringLiteral(JACKLOOM_PROBE_URL)))
{ }

// The addresses are built from serverRoot in the initialiser list, before the body runs. probeUrl
// is stored as given and not joined to the root.
JLJackloomSettings::JLJackloomSettings(const QString &hardwareId, const bool &viewer, const QUrl &serverRoot,
                                       const QUrl &probeUrl)
    : locale(QLocale::English, QLocale::UnitedKingdom)
    , m_clipboardMimeType(QStringLiteral("jackloom/x-partial-patchbay"))
    , m_versionJackloom(3, 0, 41)
    , m_versionJackloomViewer(1, 2, 0)
    , m_versionProjectFile(3, 0)
    , m_versionLegacyProjectFile(2, 5)
    , m_urlWebsite(serverRootText(serverRoot))
    , m_urlUpdates(serverAddress(serverRoot, QStringLiteral("/version3.xml")))
    , m_urlUpdatesViewer(serverAddress(serverRoot, QStringLiteral("/versionViewer.xml")))
    , m_urlTemplatesList(serverAddress(serverRoot, QStringLiteral("/getTemplates.php?version=")))
    , m_urlTemplateSuggestion(serverAddress(serverRoot, QStringLiteral("/suggested_template.php")))
    , m_urlConnectionTest(probeUrl)
    , m_hardwareId(hardwareId)
    , m_viewer(viewer)
    , m_settingsFileName(QStringLiteral("settings.xml"))
    , m_templatesFolderName(QStringLiteral("Patchbays"))
    , m_customTemplatesFolderName(QStringLiteral("Custom"))
    , m_userTemplatesFileName(QStringLiteral("UserTemplates.dat"))
    , m_projectFileDialogFilter(QStringLiteral("Jackloom Project File (*.jlpx)"))
    , m_uiFontFamily(QStringLiteral("SF Pro Display"))
    , m_uiFontSize(13)
    , m_uiWindowState(QLatin1Char('M'))
    , m_uiWindowPosition(0, 0)
    , m_uiWindowSize(800, 600)
    , m_recentFilesMax(10)
    , m_stylesheetQToolButton(toolButtonStyleSheet())
    , m_stylesheetQMenu(menuStyleSheet())
    , m_colorCustomTemplateRow(0x70, 0x53, 0x1A)
{
    initDecryptionKey();
    setApplicationIdentity();
    setDefaultLocale();
    findStandardFolders();
    // The viewer never creates data folders, so m_dataFolderError stays empty for it. Otherwise it
    // holds the first failure message.
    if (!m_viewer)
        m_dataFolderError = createDataFolders();
    // Needs m_folderAppData, so it must come after findStandardFolders.
    m_settingsFilePath = QDir(m_folderAppData).filePath(m_settingsFileName);
    initListPatchbayTypes();
    initNumberingFormatNames();
    initListSocketTypes();
    initListPatchbayTypeNames();
    initListColumnLayoutTypeNames();
    // Defaults are set before settingsLoad runs, so the load starts from them.
    settingsDefault();
    settingsLoad();
}

JLJackloomSettings::~JLJackloomSettings()
{
    // The renderers in m_socketTypeRenderers belong to this object; any pointer still held to one
    // becomes dangling once it is destroyed.
    qDeleteAll(m_socketTypeRenderers);
}

void JLJackloomSettings::initDecryptionKey()
{
    static constexpr char keyText[] = JACKLOOM_CIPHER_KEY_TEXT;
    // sizeof counts the terminating null, so 9 means exactly eight characters.
    static_assert(sizeof(keyText) == 9, "the cipher key text has exactly 8 characters");
    // The key is the text in UTF-16LE: each ASCII character followed by a zero byte.
    for (int i = 0; i < 8; ++i) {
        m_decryptionKey[2 * i] = keyText[i];
        m_decryptionKey[2 * i + 1] = 0;
    }
}

void JLJackloomSettings::setApplicationIdentity() const
{
    QCoreApplication::setApplicationName(m_viewer ? QStringLiteral("Jackloom Viewer") : QStringLiteral("Jackloom"));
    // versionJackloom already returns the viewer's version when running as the viewer.
    QCoreApplication::setApplicationVersion(versionJackloom().toString());
    QCoreApplication::setOrganizationDomain(QStringLiteral(JACKLOOM_ORG_DOMAIN));
}

void JLJackloomSettings::setDefaultLocale()
{
    // From here on, default-constructed QLocale objects use the English (United Kingdom) locale
    // set in the initialiser list.
    QLocale::setDefault(locale);
}

// The application name is part of the data folder, so this runs after setApplicationIdentity.
void JLJackloomSettings::findStandardFolders()
{
    m_folderAppData = folderAppData();
    // locate returns an empty string when no such folder exists.
    m_folderDocuments
        = QStandardPaths::locate(QStandardPaths::DocumentsLocation, QString(), QStandardPaths::LocateDirectory);
    m_folderDownloads
        = QStandardPaths::locate(QStandardPaths::DownloadLocation, QString(), QStandardPaths::LocateDirectory);
}

// No message box here: the application object does not exist yet. The caller shows the text later.
QString JLJackloomSettings::createDataFolders()
{
    QDir dir;
    // mkpath also succeeds when the folder already exists, so a later start does not fail here.
    if (!dir.mkpath(m_folderAppData))
        return QCoreApplication::translate("JLJackloomSettings", "Could not create local Jackloom data folder.");
    // Subfolders are created relative to the data folder after setPath. The first failure is
    // returned, and the folders after it are not tried.
    dir.setPath(m_folderAppData);
    if (!dir.mkpath(m_templatesFolderName))
        return QCoreApplication::translate("JLJackloomSettings",
                                           "Could not create local Jackloom Templates data folder.");
    if (!dir.mkpath(m_customTemplatesFolderName))
        return QCoreApplication::translate("JLJackloomSettings",
                                           "Could not create local Jackloom Custom Templates data folder.");
    return QString();
}

bool JLJackloomSettings::isJackloomViewer() const
{
    return m_viewer;
}

QString JLJackloomSettings::getJackloomName() const
{
    return m_viewer ? QStringLiteral("Jackloom Viewer") : QStringLiteral("Jackloom Pro");
}

QVersionNumber JLJackloomSettings::versionJackloom() const
{
    return m_viewer ? m_versionJackloomViewer : m_versionJackloom;
}

QVersionNumber JLJackloomSettings::versionJackloomViewer() const
{
    return m_versionJackloomViewer;
}

QVersionNumber JLJackloomSettings::versionProjectFile() const
{
    return m_versionProjectFile;
}

QVersionNumber JLJackloomSettings::getVersionLegacyProjectFile() const
{
    return m_versionLegacyProjectFile;
}

QString JLJackloomSettings::getHardwareId() const
{
    return m_hardwareId;
}

QString JLJackloomSettings::getJackloomClipboardMIMEType() const
{
    return m_clipboardMimeType;
}

QByteArray JLJackloomSettings::getDecryptionKey() const
{
    // fromRawData does not copy, so the array reads this object's buffer and is valid only while
    // the settings object exists.
    return QByteArray::fromRawData(m_decryptionKey, sizeof(m_decryptionKey));
}

QUrl JLJackloomSettings::getUrlJackloomWebsite() const
{
    return m_urlWebsite;
}

QUrl JLJackloomSettings::getUrlJackloomUpdates() const
{
    return m_viewer ? m_urlUpdatesViewer : m_urlUpdates;
}

// Both editions ask with the full edition's version: the template library is shared.
QUrl JLJackloomSettings::getUrlJackloomTemplatesUpdates() const
{
    // Without a server the result is an empty URL, not the version text on its own.
    if (m_urlTemplatesList.isEmpty())
        return QUrl();
    return QUrl(m_urlTemplatesList + m_versionJackloom.toString());
}

QUrl JLJackloomSettings::getUrlJackloomTemplatesSubmit() const
{
    // Empty when there is no server, because the stored address is then empty.
    return QUrl(m_urlTemplateSuggestion);
}

QUrl JLJackloomSettings::getUrlConnectionTest() const
{
    return m_urlConnectionTest;
}

QString JLJackloomSettings::folderAppData() const
{
    // The first standard location, or an empty string when Qt lists none. The template folder
    // getters below recompute from it on every call instead of using m_folderAppData.
    return QStandardPaths::standardLocations(QStandardPaths::AppLocalDataLocation).value(0);
}

QString JLJackloomSettings::folderAppDataTemplates() const
{
    return folderAppData() + QLatin1Char('/') + m_templatesFolderName;
}

QString JLJackloomSettings::folderAppDataTemplatesCustom() const
{
    return folderAppData() + QLatin1Char('/') + m_customTemplatesFolderName;
}

QString JLJackloomSettings::folderDocuments() const
{
    return m_folderDocuments;
}

QString JLJackloomSettings::folderDownloads() const
{
    return m_folderDownloads;
}

QString JLJackloomSettings::getUserTemplatesFilePath() const
{
    return QDir(folderAppData()).filePath(m_userTemplatesFileName);
}

QString JLJackloomSettings::getJackloomProjectFileDialogFilter() const
{
    return m_projectFileDialogFilter;
}

void JLJackloomSettings::setLastOpenSaveFolder(const QString &folder)
{
    m_lastOpenSaveFolder = folder;
}

QString JLJackloomSettings::dataFolderError() const
{
    return m_dataFolderError;
}

QString JLJackloomSettings::getUiFontFamily() const
{
    return m_uiFontFamily;
}

int JLJackloomSettings::getUiFontSize() const
{
    return m_uiFontSize;
}

QFont JLJackloomSettings::getUiFont() const
{
    return QFont(m_uiFontFamily, m_uiFontSize);
}

QFont JLJackloomSettings::getStyleDefaultFont() const
{
    return QFont(QStringLiteral("Arial"), 8);
}

QString JLJackloomSettings::getStylesheetQPushButton() const
{
    return m_stylesheetQToolButton;
}

QString JLJackloomSettings::getStylesheetQMenu() const
{
    return m_stylesheetQMenu;
}

QColor JLJackloomSettings::getColorTemplateManagerCustomTemplateRow() const
{
    return m_colorCustomTemplateRow;
}

QMenu *JLJackloomSettings::getMenuPatchbayEditorContext() const
{
    return m_menuPatchbayEditorContext;
}

void JLJackloomSettings::setMenuPatchbayEditorContext(QMenu *menu)
{
    m_menuPatchbayEditorContext = menu;
}

void JLJackloomSettings::initFontResources()
{
    // Registers every file under the :/fonts/ resource folder, hidden files included.
    QDirIterator it(QStringLiteral(":/fonts/"), QDir::Files | QDir::NoSymLinks | QDir::Hidden);
    while (it.hasNext())
        QFontDatabase::addApplicationFont(it.next());
}

void JLJackloomSettings::recentFilesAdd(const QString &path)
{
    // A path already in the list keeps its old position and is not moved to the end.
    if (m_recentFiles.contains(path))
        return;
    // When the list is full the oldest entry, the first one, is dropped: with a maximum of 10,
    // adding an eleventh path removes the first.
    if (m_recentFiles.size() >= m_recentFilesMax)
        m_recentFiles.removeFirst();
    m_recentFiles.append(path);
}

QStringList JLJackloomSettings::recentFiles() const
{
    return m_recentFiles;
}
