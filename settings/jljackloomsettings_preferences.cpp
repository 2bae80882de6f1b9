// Plain getters and setters of the preferences; the setters store and do nothing else.
#include "jljackloomsettings.h"

bool JLJackloomSettings::getUiShowPanelTemplateManager() const
{
    return m_uiShowPanelTemplateManager;
}

void JLJackloomSettings::setUiShowPanelTemplateManager(bool show)
{
    m_uiShowPanelTemplateManager = show;
}

bool JLJackloomSettings::getUiShowPanelPreview() const
{
    return m_uiShowPanelPreview;
}

void JLJackloomSettings::setUiShowPanelPreview(bool show)
{
    m_uiShowPanelPreview = show;
}

int JLJackloomSettings::getUiHeightPanelPreview() const
{
    return m_uiHeightPanelPreview;
}

// No range check: any int, negative included, is stored and saved; a saved value that does not
// parse as a base-10 integer loads as 0.
void JLJackloomSettings::setUiHeightPanelPreview(int height)
{
    m_uiHeightPanelPreview = height;
}

bool JLJackloomSettings::getUiShowPanelNotes() const
{
    return m_uiShowPanelNotes;
}

void JLJackloomSettings::setUiShowPanelNotes(bool show)
{
    m_uiShowPanelNotes = show;
}

QString JLJackloomSettings::getUiUnits() const
{
    return m_uiUnits;
}

// Accepts any text; settingsSave writes only "Millimeters" as millimetres and anything else as
// inches, so an unknown value reloads as "Inches".
void JLJackloomSettings::setUiUnits(const QString &units)
{
    m_uiUnits = units;
}

bool JLJackloomSettings::getNumberSocketsByRow() const
{
    return m_numberSocketsByRow;
}

void JLJackloomSettings::setNumberSocketsByRow(bool byRow)
{
    m_numberSocketsByRow = byRow;
}

// Same field as getNumberSocketsByRow; the two names can be used interchangeably.
bool JLJackloomSettings::getUiNumberSocketsByRow() const
{
    return getNumberSocketsByRow();
}

void JLJackloomSettings::setUiNumberSocketsByRow(bool byRow)
{
    setNumberSocketsByRow(byRow);
}

JLPatchbaySocketNumberingFormat JLJackloomSettings::getSocketsNumberingFormat() const
{
    return m_socketsNumberingFormat;
}

void JLJackloomSettings::setSocketsNumberingFormat(const JLPatchbaySocketNumberingFormat &format)
{
    m_socketsNumberingFormat = format;
}

// Same field as getSocketsNumberingFormat, reached through that getter.
JLPatchbaySocketNumberingFormat JLJackloomSettings::getUiSocketsNumberingFormat() const
{
    return getSocketsNumberingFormat();
}

void JLJackloomSettings::setUiSocketsNumberingFormat(const JLPatchbaySocketNumberingFormat &format)
{
    setSocketsNumberingFormat(format);
}

bool JLJackloomSettings::getUiCollapseTemplatesPanelAfterAdd() const
{
    return m_uiCollapseTemplatesPanelAfterAdd;
}

void JLJackloomSettings::setUiCollapseTemplatesPanelAfterAdd(bool collapse)
{
    m_uiCollapseTemplatesPanelAfterAdd = collapse;
}

bool JLJackloomSettings::getUiEnterMovesSelection() const
{
    return m_uiEnterMovesSelection;
}

void JLJackloomSettings::setUiEnterMovesSelection(bool moves)
{
    m_uiEnterMovesSelection = moves;
}

bool JLJackloomSettings::getUiOverrideTemplateFont() const
{
    return m_uiOverrideTemplateFont;
}

void JLJackloomSettings::setUiOverrideTemplateFont(bool override)
{
    m_uiOverrideTemplateFont = override;
}

QString JLJackloomSettings::getUiDefaultTemplateFont() const
{
    return m_uiDefaultTemplateFont;
}

// Any family name, even one missing from listFontFamilies, is kept and saved as given; an empty
// name is saved as an empty attribute.
void JLJackloomSettings::setUiDefaultTemplateFont(const QString &family)
{
    m_uiDefaultTemplateFont = family;
}

bool JLJackloomSettings::getUiOverrideTemplateFontSize() const
{
    return m_uiOverrideTemplateFontSize;
}

void JLJackloomSettings::setUiOverrideTemplateFontSize(bool override)
{
    m_uiOverrideTemplateFontSize = override;
}

double JLJackloomSettings::getUiDefaultTemplateFontSize() const
{
    return m_uiDefaultTemplateFontSize;
}

// Stored as double but saved with six significant digits and read back as float, so 8.25 survives
// a save and load while 8.123456789 comes back as about 8.12346.
void JLJackloomSettings::setUiDefaultTemplateFontSize(const double &size)
{
    m_uiDefaultTemplateFontSize = size;
}

bool JLJackloomSettings::getUiAutoSave() const
{
    return m_uiAutoSave;
}

void JLJackloomSettings::setUiAutoSave(bool autoSave)
{
    m_uiAutoSave = autoSave;
}

// Returns the list by value, so changing the result leaves the stored shortcuts as they were until
// setListKeyboardShortcuts is called.
QList<JLJackloomSettings::KeyboardShortcutGroup> JLJackloomSettings::getListKeyboardShortcuts() const
{
    return m_listKeyboardShortcuts;
}

void JLJackloomSettings::setListKeyboardShortcuts(const QList<KeyboardShortcutGroup> &shortcuts)
{
    m_listKeyboardShortcuts = shortcuts;
}

QChar JLJackloomSettings::getUiWindowState() const
{
    return m_uiWindowState;
}

// No check: any character is kept and saved, though the next load turns anything but 'M' or 'F'
// into 'N'.
void JLJackloomSettings::setUiWindowState(const QChar &state)
{
    m_uiWindowState = state;
}

QPoint JLJackloomSettings::getUiWindowPosition() const
{
    return m_uiWindowPosition;
}

// Negative coordinates are stored and saved unchanged; only (0, 0) is left out of the file.
void JLJackloomSettings::setUiWindowPosition(const QPoint &position)
{
    m_uiWindowPosition = position;
}

QSize JLJackloomSettings::getUiWindowSize() const
{
    return m_uiWindowSize;
}

void JLJackloomSettings::setUiWindowSize(const QSize &size)
{
    m_uiWindowSize = size;
}

QColor JLJackloomSettings::getGraphicsColorPreviewBackground() const
{
    return m_graphicsColorPreviewBackground;
}

void JLJackloomSettings::setGraphicsColorPreviewBackground(const QColor &color)
{
    m_graphicsColorPreviewBackground = color;
}

QColor JLJackloomSettings::getGraphicsColorPatchbayStripBorder() const
{
    return m_graphicsColorPatchbayStripBorder;
}

void JLJackloomSettings::setGraphicsColorPatchbayStripBorder(const QColor &color)
{
    m_graphicsColorPatchbayStripBorder = color;
}

QColor JLJackloomSettings::getGraphicsColorPatchbayStockets() const
{
    return m_graphicsColorPatchbayStockets;
}

// Saved in the settings file under the attribute colorPatchbayHoles.
void JLJackloomSettings::setGraphicsColorPatchbayStockets(const QColor &color)
{
    m_graphicsColorPatchbayStockets = color;
}

QColor JLJackloomSettings::getGraphicsColorTitle() const
{
    return m_graphicsColorTitle;
}

void JLJackloomSettings::setGraphicsColorTitle(const QColor &color)
{
    m_graphicsColorTitle = color;
}

QColor JLJackloomSettings::getGraphicsColorGuides() const
{
    return m_graphicsColorGuides;
}

void JLJackloomSettings::setGraphicsColorGuides(const QColor &color)
{
    m_graphicsColorGuides = color;
}

double JLJackloomSettings::getGraphicsGuidesWidth() const
{
    return m_graphicsGuidesWidth;
}

// No range check: a zero or negative width is stored and saved as given, and a saved width reloads
// at float precision.
void JLJackloomSettings::setGraphicsGuidesWidth(const double &width)
{
    m_graphicsGuidesWidth = width;
}
