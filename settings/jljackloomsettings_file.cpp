// "settings.xml": the preferences as attributes of one element, plus the recent
// files.
#include "jljackloomsettings.h"

#include "jljackloomcommon.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

namespace {

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Case-insensitive, so "True" and "TRUE" read as true; any other text, an attribute present but
// empty among them, reads as false. Only an absent attribute uses the fallback.
bool readBool(const QDomElement &element, const QString &name, const QString &absent)
{
    return element.attribute(name, absent).toLower() == QLatin1String("true");
}

// Base 10; text that does not parse, an empty attribute included, gives 0, and only an absent
// attribute uses the fallback.
int readInt(const QDomElement &element, const QString &name, const QString &absent)
{
    return element.attribute(name, absent).toInt(nullptr, 10);
}

// The file keeps colours as signed 32-bit integers written in decimal; JLJackloomCommon does the
// conversion both ways.
QColor readColor(const QDomElement &element, const QString &name, const QString &absent)
{
    return JLJackloomCommon::convertCSharp32BitIntStrToARGB(element.attribute(name, absent));
}

// Uses the JLJackloomCommon conversion that matches readColor, so the text written here is what
// readColor expects.
QString colorText(const QColor &color)
{
    return QString::number(JLJackloomCommon::convertQColorToCSharp32ButInt(color));
}

// Exact, case-sensitive match: "M" and "F" are kept, and anything else, "m" or an empty attribute
// among them, becomes 'N'.
QChar readWindowState(const QString &text)
{
    if (text == QLatin1String("M") || text == QLatin1String("F"))
        return text.at(0);
    return QLatin1Char('N');
}

// Turns the file's singular names into the plural ones kept in memory; other text passes through
// unchanged, so a file holding "Inches" still reads as "Inches".
QString readUnits(const QString &text)
{
    if (text == QLatin1String("Millimeter"))
        return QStringLiteral("Millimeters");
    if (text == QLatin1String("Inch"))
        return QStringLiteral("Inches");
    return text;
}

// Only "Millimeters" is written as "Millimeter"; every other value, "Inches" or an unknown one, is
// written as "Inch".
QString unitsText(const QString &units)
{
    return units == QLatin1String("Millimeters") ? QStringLiteral("Millimeter") : QStringLiteral("Inch");
}

} // namespace

// Resets each preference the file carries except the window state, position and size, which it
// leaves as they were, as it does the keyboard shortcuts.
void JLJackloomSettings::settingsDefault()
{
    m_uiShowPanelTemplateManager = true;
    m_uiShowPanelPreview = true;
    m_uiHeightPanelPreview = 100;
    m_uiShowPanelNotes = false;
    m_uiUnits = QStringLiteral("Millimeters");
    m_numberSocketsByRow = true;
    m_socketsNumberingFormat = JLPatchbaySocketNumberingFormat::OneToX;
    m_uiCollapseTemplatesPanelAfterAdd = false;
    m_uiOverrideTemplateFont = false;
    m_uiDefaultTemplateFont.clear();
    m_uiOverrideTemplateFontSize = false;
    m_uiDefaultTemplateFontSize = 8.0;
    m_uiAutoSave = false;
    m_graphicsColorPreviewBackground = QColor(Qt::white);
    m_graphicsColorPatchbayStripBorder = QColor(0xA9, 0xA9, 0xA9);
    m_graphicsColorPatchbayStockets = QColor(Qt::black);
    m_graphicsColorTitle = QColor(0x80, 0x80, 0x80);
    m_graphicsColorGuides = QColor(0xD3, 0xD3, 0xD3);
    m_uiEnterMovesSelection = true;
    // 0.1 goes through float first, so the default equals the single-precision value that readReal
    // gives a loaded width.
    m_graphicsGuidesWidth = double(0.1f);
    m_zoomLevel = 1.0;
    // Clearing here lets a later settingsLoad start the list afresh, since readRecentFiles only
    // appends.
    m_recentFiles.clear();
    m_lastOpenSaveFolder = m_folderDocuments;
}

bool JLJackloomSettings::settingsLoad()
{
    QFile file(m_settingsFilePath);
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // A file that does not parse leaves an empty document: the defaults stay,
    // silently.
    QDomDocument document;
    document.setContent(&file);
    // elementsByTagName finds settings elements at any depth in document order; with several, the
    // last one's values win while the recent files of all of them are appended.
    const QDomNodeList elements = document.elementsByTagName(QStringLiteral("settings"));
    for (int i = 0; i < elements.size(); ++i)
        readSettingsElement(elements.at(i).toElement());
    return true;
}

// Each absent attribute takes the fallback text given here, which is then parsed the same way as a
// present one.
void JLJackloomSettings::readSettingsElement(const QDomElement &element)
{
    m_uiShowPanelTemplateManager
        = readBool(element, QStringLiteral("showPanelTemplateManager"), QStringLiteral("true"));
    m_uiShowPanelPreview = readBool(element, QStringLiteral("showPanelPreview"), QStringLiteral("true"));
    m_uiHeightPanelPreview = readInt(element, QStringLiteral("heightPanelPreview"), QStringLiteral("100"));
    m_uiShowPanelNotes = readBool(element, QStringLiteral("showPanelNotes"), QStringLiteral("false"));
    // The fallback uses the file spelling "Millimeter", which readUnits turns into "Millimeters".
    m_uiUnits = readUnits(element.attribute(QStringLiteral("Units"), QStringLiteral("Millimeter")));
    m_numberSocketsByRow = readBool(element, QStringLiteral("NumberSocketsByRow"), QStringLiteral("true"));
    // Looked up by name, so an unknown name gives OneToX just as an absent one does.
    m_socketsNumberingFormat = m_numberingFormatNames.value(
        element.attribute(QStringLiteral("SocketsNumberingFormat"), QStringLiteral("OneToX")),
        JLPatchbaySocketNumberingFormat::OneToX);
    m_uiCollapseTemplatesPanelAfterAdd
        = readBool(element, QStringLiteral("CollapseTemplatesPanelAfterAdd"), QStringLiteral("false"));
    m_uiOverrideTemplateFont = readBool(element, QStringLiteral("OverrideTemplateFont"), QStringLiteral("false"));
    // No fallback: an absent attribute clears the font family.
    m_uiDefaultTemplateFont = element.attribute(QStringLiteral("DefaultTemplateFont"));
    m_uiOverrideTemplateFontSize
        = readBool(element, QStringLiteral("OverrideTemplateFontSize"), QStringLiteral("false"));
    m_uiDefaultTemplateFontSize
        = readReal(element.attribute(QStringLiteral("DefaultTemplateFontSize"), QStringLiteral("8.0")));
    m_uiAutoSave = readBool(element, QStringLiteral("AutoSave"), QStringLiteral("false"));
    m_graphicsColorPreviewBackground
        = readColor(element, QStringLiteral("colorPreviewBackground"), QStringLiteral("-1"));
    m_graphicsColorPatchbayStripBorder
        = readColor(element, QStringLiteral("colorPatchbayStripBorder"), QStringLiteral("-5658199"));
    m_graphicsColorPatchbayStockets
        = readColor(element, QStringLiteral("colorPatchbayHoles"), QStringLiteral("-16777216"));
    m_graphicsColorTitle = readColor(element, QStringLiteral("colorPrintTitles"), QStringLiteral("-8355712"));
    m_graphicsColorGuides = readColor(element, QStringLiteral("colorPrintGuides"), QStringLiteral("-2894893"));
    m_graphicsGuidesWidth = readReal(element.attribute(QStringLiteral("thicknessPrintGuides"), QStringLiteral("0.2")));
    m_uiEnterMovesSelection = readBool(element, QStringLiteral("enterMovesSelection"), QStringLiteral("true"));
    // readReal turns text that does not parse into 0.
    m_zoomLevel = readReal(element.attribute(QStringLiteral("zoomLevel"), QStringLiteral("1.0")));
    // Only an absent attribute falls back to the documents folder; one present but empty stays
    // empty.
    m_lastOpenSaveFolder = element.attribute(QStringLiteral("lastOpenSaveFolder"), m_folderDocuments);
    m_uiWindowState = readWindowState(element.attribute(QStringLiteral("windowState"), QStringLiteral("M")));
    m_uiWindowPosition = QPoint(readInt(element, QStringLiteral("windowPositionX"), QStringLiteral("0")),
                                readInt(element, QStringLiteral("windowPositionY"), QStringLiteral("0")));
    m_uiWindowSize = QSize(readInt(element, QStringLiteral("windowSizeWidth"), QStringLiteral("0")),
                           readInt(element, QStringLiteral("windowSizeHeight"), QStringLiteral("0")));
    // Appends to m_recentFiles without clearing it first.
    readRecentFiles(element);
}

// Only files that still exist come back; duplicates in the file are kept as
// they are.
void JLJackloomSettings::readRecentFiles(const QDomElement &element)
{
    for (QDomElement list = element.firstChildElement(QStringLiteral("RecentlyOpenFiles")); !list.isNull();
         list = list.nextSiblingElement(QStringLiteral("RecentlyOpenFiles"))) {
        for (QDomElement entry = list.firstChildElement(QStringLiteral("RecentlyOpenFile")); !entry.isNull();
             entry = entry.nextSiblingElement(QStringLiteral("RecentlyOpenFile"))) {
            const QString path = entry.attribute(QStringLiteral("filename"));
            if (path.isEmpty() || !QFileInfo::exists(path))
                continue;
            // Example with m_recentFilesMax 3 and existing paths a, b, c, d in the file: reading d
            // removes a first, leaving b, c, d.
            if (m_recentFiles.size() >= m_recentFilesMax)
                m_recentFiles.removeFirst();
            m_recentFiles.append(path);
        }
    }
}

// The Viewer keeps its preferences as it found them: it never writes the file.
bool JLJackloomSettings::settingsSave()
{
    if (m_viewer)
        return false;
    QDomDocument document;
    // Declares UTF-8 in the XML header, matching the toUtf8 conversion done before writing.
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = document.createElement(QStringLiteral("settings"));
    writeSettingsElement(root);
    document.appendChild(root);

    // Written aside and swapped in, so a failed write never leaves an empty
    // settings file behind.
    QSaveFile file(m_settingsFilePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    // toString(1) indents each nesting level by one space.
    const QByteArray bytes = document.toString(1).toUtf8();
    // A short write returns before commit, so QSaveFile discards its temporary file and the old
    // settings file stays as it was.
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

void JLJackloomSettings::writeSettingsElement(QDomElement &element) const
{
    element.setAttribute(QStringLiteral("showPanelTemplateManager"), boolText(m_uiShowPanelTemplateManager));
    element.setAttribute(QStringLiteral("showPanelPreview"), boolText(m_uiShowPanelPreview));
    element.setAttribute(QStringLiteral("heightPanelPreview"), QString::number(m_uiHeightPanelPreview));
    element.setAttribute(QStringLiteral("showPanelNotes"), boolText(m_uiShowPanelNotes));
    element.setAttribute(QStringLiteral("Units"), unitsText(m_uiUnits));
    element.setAttribute(QStringLiteral("NumberSocketsByRow"), boolText(m_numberSocketsByRow));
    element.setAttribute(QStringLiteral("SocketsNumberingFormat"), numberingFormatName(m_socketsNumberingFormat));
    element.setAttribute(QStringLiteral("CollapseTemplatesPanelAfterAdd"),
                         boolText(m_uiCollapseTemplatesPanelAfterAdd));
    element.setAttribute(QStringLiteral("OverrideTemplateFont"), boolText(m_uiOverrideTemplateFont));
    element.setAttribute(QStringLiteral("DefaultTemplateFont"), m_uiDefaultTemplateFont);
    element.setAttribute(QStringLiteral("OverrideTemplateFontSize"), boolText(m_uiOverrideTemplateFontSize));
    element.setAttribute(QStringLiteral("DefaultTemplateFontSize"), writeReal(m_uiDefaultTemplateFontSize));
    element.setAttribute(QStringLiteral("AutoSave"), boolText(m_uiAutoSave));
    element.setAttribute(QStringLiteral("colorPreviewBackground"), colorText(m_graphicsColorPreviewBackground));
    element.setAttribute(QStringLiteral("colorPatchbayStripBorder"), colorText(m_graphicsColorPatchbayStripBorder));
    element.setAttribute(QStringLiteral("colorPatchbayHoles"), colorText(m_graphicsColorPatchbayStockets));
    element.setAttribute(QStringLiteral("colorPrintTitles"), colorText(m_graphicsColorTitle));
    element.setAttribute(QStringLiteral("colorPrintGuides"), colorText(m_graphicsColorGuides));
    element.setAttribute(QStringLiteral("thicknessPrintGuides"), writeReal(m_graphicsGuidesWidth));
    element.setAttribute(QStringLiteral("enterMovesSelection"), boolText(m_uiEnterMovesSelection));
    // 0 is readReal's value for bad text, so it is saved as 1.0 rather than kept.
    element.setAttribute(QStringLiteral("zoomLevel"), writeReal(m_zoomLevel == 0.0 ? 1.0 : m_zoomLevel));
    element.setAttribute(QStringLiteral("lastOpenSaveFolder"), m_lastOpenSaveFolder);
    element.setAttribute(QStringLiteral("windowState"), QString(m_uiWindowState));
    // (0, 0) counts as unset: neither coordinate is written, and the reader's fallback of 0 brings
    // it back. A 0×0 size below is handled the same way.
    if (m_uiWindowPosition.x() != 0 || m_uiWindowPosition.y() != 0) {
        element.setAttribute(QStringLiteral("windowPositionX"), QString::number(m_uiWindowPosition.x()));
        element.setAttribute(QStringLiteral("windowPositionY"), QString::number(m_uiWindowPosition.y()));
    }
    if (m_uiWindowSize.width() != 0 || m_uiWindowSize.height() != 0) {
        element.setAttribute(QStringLiteral("windowSizeWidth"), QString::number(m_uiWindowSize.width()));
        element.setAttribute(QStringLiteral("windowSizeHeight"), QString::number(m_uiWindowSize.height()));
    }
    // ownerDocument is the document settingsSave built, so the new children belong to it; element
    // must already come from a document.
    QDomDocument document = element.ownerDocument();
    QDomElement recent = document.createElement(QStringLiteral("RecentlyOpenFiles"));
    for (const QString &path : m_recentFiles) {
        QDomElement entry = document.createElement(QStringLiteral("RecentlyOpenFile"));
        entry.setAttribute(QStringLiteral("filename"), path);
        recent.appendChild(entry);
    }
    element.appendChild(recent);
    // Written empty on every save; readSettingsElement never reads these two elements.
    element.appendChild(document.createElement(QStringLiteral("BackColorCustomList")));
    element.appendChild(document.createElement(QStringLiteral("TextColorCustomList")));
}

void JLJackloomSettings::settingsDelete()
{
    if (m_viewer)
        return;
    // The result is ignored, so a missing file and one that cannot be removed look the same to the
    // caller.
    QFile::remove(m_settingsFilePath);
}

// Reals are single precision in the file; "nan" and "inf" count as not a
// number.
float JLJackloomSettings::readReal(const QString &text) const
{
    bool ok = false;
    // ok is false for text this locale cannot read, and the result is then 0.
    const float value = locale.toFloat(text, &ok);
    return ok && std::isfinite(value) ? value : 0.0f;
}

QString JLJackloomSettings::writeReal(double value) const
{
    // With a locale using '.', 12.3456789 is written as "12.3457" and 0.5 as "0.5".
    return locale.toString(value, 'g', 6);
}
