// The program's one configuration object: edition, fixed values, folders, preferences, look and
// vocabulary tables. main() creates it before the application object and never deletes it.
// Threading: built and changed on the GUI thread; the update and template workers only read the
// members fixed by the constructor (edition, versions, addresses, folders, cipher key).
#ifndef JLJACKLOOMSETTINGS_H
#define JLJACKLOOMSETTINGS_H

#include "jlpatchbaycellorientation.h"
#include "jlpatchbaylayoutcolumntype.h"
#include "jlpatchbaysocketnumberingformat.h"
#include "jlpatchbaysockettype.h"

#include <QByteArray>
#include <QChar>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QPair>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVersionNumber>

class QDomElement;
class QMenu;
class QSvgRenderer;

// Holds values fixed at construction (the const members) next to preferences that settingsDefault,
// settingsLoad and the setters overwrite; settingsSave writes those preferences back unless the
// object was built as the Viewer.
class JLJackloomSettings
{
public:
    using KeyboardShortcutGroup = QPair<QString, QMap<QString, QKeySequence>>;

    // viewer fixes m_viewer for the object's whole life; with it true, settingsSave returns false
    // and settingsDelete leaves the file where it is.
    JLJackloomSettings(const QString &hardwareId, const bool &viewer);
    // Tests only: the same object, but reaching the given server root and connection test page instead of the
    // build's. An empty root means there is no maker's server: no update check, no web-site link.
    JLJackloomSettings(const QString &hardwareId, const bool &viewer, const QUrl &serverRoot, const QUrl &probeUrl);
    ~JLJackloomSettings();
    // Copying is deleted: the object keeps raw QMenu and QSvgRenderer pointers that a copy would
    // share.
    JLJackloomSettings(const JLJackloomSettings &) = delete;
    JLJackloomSettings &operator=(const JLJackloomSettings &) = delete;

    // Read directly by the XML readers and writers and by the grid document reader.
    QLocale locale;
    QStringList listFontFamilies;

    // Edition, versions and fixed texts
    bool isJackloomViewer() const;
    QString getJackloomName() const;
    QVersionNumber versionJackloom() const;
    QVersionNumber versionJackloomViewer() const;
    QVersionNumber versionProjectFile() const;
    QVersionNumber getVersionLegacyProjectFile() const;
    QString getHardwareId() const;
    QString getJackloomClipboardMIMEType() const;
    QByteArray getDecryptionKey() const;

    // Server addresses
    QUrl getUrlJackloomWebsite() const;
    QUrl getUrlJackloomUpdates() const;
    QUrl getUrlJackloomTemplatesUpdates() const;
    QUrl getUrlJackloomTemplatesSubmit() const;
    QUrl getUrlConnectionTest() const;

    // Folders and files
    QString folderAppData() const;
    QString folderAppDataTemplates() const;
    QString folderAppDataTemplatesCustom() const;
    QString folderDocuments() const;
    QString folderDownloads() const;
    QString getUserTemplatesFilePath() const;
    QString getJackloomProjectFileDialogFilter() const;
    // Stored as lastOpenSaveFolder in the settings file; settingsDefault, and a load whose element
    // lacks that attribute, put the documents folder back instead.
    void setLastOpenSaveFolder(const QString &folder);
    // Full edition: why the data folders could not be made; empty when all is well.
    QString dataFolderError() const;

    // Interface look
    QString getUiFontFamily() const;
    int getUiFontSize() const;
    QFont getUiFont() const;
    QFont getStyleDefaultFont() const;
    QString getStylesheetQPushButton() const;
    QString getStylesheetQMenu() const;
    QColor getColorTemplateManagerCustomTemplateRow() const;
    // Returns null until setMenuPatchbayEditorContext has been called.
    QMenu *getMenuPatchbayEditorContext() const;
    void setMenuPatchbayEditorContext(QMenu *menu);
    void initFontResources();

    // Preferences
    bool getUiShowPanelTemplateManager() const;
    void setUiShowPanelTemplateManager(bool show);
    bool getUiShowPanelPreview() const;
    void setUiShowPanelPreview(bool show);
    int getUiHeightPanelPreview() const;
    void setUiHeightPanelPreview(int height);
    bool getUiShowPanelNotes() const;
    void setUiShowPanelNotes(bool show);
    QString getUiUnits() const;
    void setUiUnits(const QString &units);
    // The Ui-prefixed pair below reads and writes this same field, so the two names always agree.
    bool getNumberSocketsByRow() const;
    void setNumberSocketsByRow(bool byRow);
    bool getUiNumberSocketsByRow() const;
    void setUiNumberSocketsByRow(bool byRow);
    // As with the socket order, the Ui-prefixed pair forwards here. A name loaded from the file
    // that m_numberingFormatNames does not hold becomes OneToX.
    JLPatchbaySocketNumberingFormat getSocketsNumberingFormat() const;
    void setSocketsNumberingFormat(const JLPatchbaySocketNumberingFormat &format);
    JLPatchbaySocketNumberingFormat getUiSocketsNumberingFormat() const;
    void setUiSocketsNumberingFormat(const JLPatchbaySocketNumberingFormat &format);
    bool getUiCollapseTemplatesPanelAfterAdd() const;
    void setUiCollapseTemplatesPanelAfterAdd(bool collapse);
    bool getUiEnterMovesSelection() const;
    void setUiEnterMovesSelection(bool moves);
    bool getUiOverrideTemplateFont() const;
    void setUiOverrideTemplateFont(bool override);
    QString getUiDefaultTemplateFont() const;
    void setUiDefaultTemplateFont(const QString &family);
    bool getUiOverrideTemplateFontSize() const;
    void setUiOverrideTemplateFontSize(bool override);
    double getUiDefaultTemplateFontSize() const;
    void setUiDefaultTemplateFontSize(const double &size);
    bool getUiAutoSave() const;
    void setUiAutoSave(bool autoSave);
    // settingsLoad and settingsSave leave this list untouched; settingsDefault does not reset it
    // either.
    QList<KeyboardShortcutGroup> getListKeyboardShortcuts() const;
    void setListKeyboardShortcuts(const QList<KeyboardShortcutGroup> &shortcuts);
    // After a load this is 'M', 'F' or 'N', and a missing attribute gives 'M'; the setter stores
    // any character, and settingsSave writes it back as it is.
    QChar getUiWindowState() const;
    void setUiWindowState(const QChar &state);
    QPoint getUiWindowPosition() const;
    void setUiWindowPosition(const QPoint &position);
    QSize getUiWindowSize() const;
    void setUiWindowSize(const QSize &size);
    QColor getGraphicsColorPreviewBackground() const;
    void setGraphicsColorPreviewBackground(const QColor &color);
    QColor getGraphicsColorPatchbayStripBorder() const;
    void setGraphicsColorPatchbayStripBorder(const QColor &color);
    // Saved in the settings file under the attribute colorPatchbayHoles.
    QColor getGraphicsColorPatchbayStockets() const;
    void setGraphicsColorPatchbayStockets(const QColor &color);
    QColor getGraphicsColorTitle() const;
    void setGraphicsColorTitle(const QColor &color);
    QColor getGraphicsColorGuides() const;
    void setGraphicsColorGuides(const QColor &color);
    // Kept at single precision across a save and load, since readReal parses a float.
    double getGraphicsGuidesWidth() const;
    void setGraphicsGuidesWidth(const double &width);

    // Recent files, oldest first
    void recentFilesAdd(const QString &path);
    // Oldest first. A load skips paths that no longer exist and keeps at most m_recentFilesMax of
    // them, dropping the oldest to make room.
    QStringList recentFiles() const;

    // Settings file
    void settingsDefault();
    // Returns false only when the file is missing or cannot be opened; a file that opens returns
    // true whatever it holds, and each settings element in it is applied in turn, so the later
    // ones win.
    bool settingsLoad();
    // Returns false for the Viewer, or when the file cannot be opened, written in full or
    // committed.
    bool settingsSave();
    void settingsDelete();

    // Vocabulary tables
    void initListSocketTypes();
    void initListPatchbayTypeNames();
    void initListColumnLayoutTypeNames();
    QStringList getPatchbayTypesList() const;
    QStringList getPatchbayLayoutTypeNames() const;
    QString getPatchbayLayoutDetailsColumnTypeName(const JLPatchbayLayoutColumnType &type) const;
    QString getPatchbayCellTextOrientationName(const JLPatchbayCellOrientation &orientation) const;
    QStringList getPatchbaySocketTypeNames() const;
    QString getPatchbaySocketTypeName(JLPatchbaySocketType type) const;
    JLPatchbaySocketType getPatchbaySocketType(const QString &displayName) const;
    JLPatchbaySocketType getPatchbaySocketTypeFromEnumName(const QString &fileName) const;
    QString getPatchbaySocketTypeEnumName(JLPatchbaySocketType type) const;
    QSvgRenderer *getPatchbaySocketTypeSvgRenderer(JLPatchbaySocketType type) const;

private:
    void setApplicationIdentity() const;
    void setDefaultLocale();
    void findStandardFolders();
    QString createDataFolders();
    void initListPatchbayTypes();
    // Must run before settingsLoad: a format name that m_numberingFormatNames does not hold loads
    // as OneToX.
    void initNumberingFormatNames();
    void initDecryptionKey();
    void readSettingsElement(const QDomElement &element);
    void readRecentFiles(const QDomElement &element);
    void writeSettingsElement(QDomElement &element) const;
    // Must return the key that m_numberingFormatNames maps back to the same format, or a saved
    // format reloads as OneToX.
    QString numberingFormatName(JLPatchbaySocketNumberingFormat format) const;
    // Parses with the locale member and yields 0 for text it cannot read or that is not finite;
    // writeReal formats with that same locale, so both must see one locale for a value to
    // round-trip.
    float readReal(const QString &text) const;
    // Six significant digits: 8.0 is written as "8", 0.1 as "0.1".
    QString writeReal(double value) const;

    const QString m_clipboardMimeType;
    const QVersionNumber m_versionJackloom;
    const QVersionNumber m_versionJackloomViewer;
    const QVersionNumber m_versionProjectFile;
    const QVersionNumber m_versionLegacyProjectFile;
    const QUrl m_urlWebsite;
    const QUrl m_urlUpdates;
    const QUrl m_urlUpdatesViewer;
    const QString m_urlTemplatesList;
    const QString m_urlTemplateSuggestion;
    const QUrl m_urlConnectionTest;
    const QString m_hardwareId;
    const bool m_viewer;
    char m_decryptionKey[16] = {};
    QString m_folderAppData;
    QString m_folderDocuments;
    QString m_folderDownloads;
    // The one path that settingsLoad, settingsSave and settingsDelete all use.
    QString m_settingsFilePath;
    const QString m_settingsFileName;
    const QString m_templatesFolderName;
    const QString m_customTemplatesFolderName;
    const QString m_userTemplatesFileName;
    const QString m_projectFileDialogFilter;
    const QString m_uiFontFamily;
    const int m_uiFontSize;
    QChar m_uiWindowState;
    QPoint m_uiWindowPosition;
    QSize m_uiWindowSize;
    bool m_uiShowPanelTemplateManager {};
    bool m_uiShowPanelPreview {};
    int m_uiHeightPanelPreview {};
    bool m_uiShowPanelNotes {};
    // Held as "Millimeters" or "Inches" in memory but written as "Millimeter" or "Inch"; every
    // value other than "Millimeters" is saved as "Inch".
    QString m_uiUnits;
    bool m_numberSocketsByRow {};
    JLPatchbaySocketNumberingFormat m_socketsNumberingFormat {};
    bool m_uiCollapseTemplatesPanelAfterAdd {};
    bool m_uiEnterMovesSelection {};
    bool m_uiOverrideTemplateFont {};
    QString m_uiDefaultTemplateFont;
    bool m_uiOverrideTemplateFontSize {};
    double m_uiDefaultTemplateFontSize {};
    bool m_uiAutoSave {};
    QList<KeyboardShortcutGroup> m_listKeyboardShortcuts;
    // Cap applied while reading recent files from the settings file.
    const int m_recentFilesMax;
    QStringList m_recentFiles;
    // Keyed by the name stored in the settings file under SocketsNumberingFormat.
    QHash<QString, JLPatchbaySocketNumberingFormat> m_numberingFormatNames;
    QString m_lastOpenSaveFolder;
    QStringList m_patchbayTypes;
    QHash<JLPatchbaySocketType, QString> m_socketTypeNames;
    QHash<QString, JLPatchbaySocketType> m_socketTypeFileNames;
    QHash<JLPatchbaySocketType, QSvgRenderer *> m_socketTypeRenderers;
    QStringList m_layoutTypeNames;
    QMenu *m_menuPatchbayEditorContext = nullptr;
    QStringList m_columnTypeNames;
    const QString m_stylesheetQToolButton;
    const QString m_stylesheetQMenu;
    const QColor m_colorCustomTemplateRow;
    QColor m_graphicsColorPreviewBackground;
    QColor m_graphicsColorPatchbayStripBorder;
    QColor m_graphicsColorPatchbayStockets;
    QColor m_graphicsColorTitle;
    QColor m_graphicsColorGuides;
    double m_graphicsGuidesWidth {};
    // Read from and written to the settings file; a 0, which readReal returns for bad text, is
    // saved as 1.0.
    double m_zoomLevel {};
    QString m_dataFolderError;
};

#endif // JLJACKLOOMSETTINGS_H
