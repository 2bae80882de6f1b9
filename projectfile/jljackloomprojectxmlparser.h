// Reads the deciphered text of a project file into the project's properties and one new patchbay
// record per Patchbay element, each with its five grids sized and filled. Old and incomplete files are
// tolerated: unknown names are skipped, missing layouts and sockets are generated, files older than 3.0
// get their side notes from the legacy elements. The grid document reader lives in
// jljackloomprojectxmlparser_grid.cpp.
//
// Everything read from the file is untrusted: nesting is bounded (JLXmlDepthLimit) for the text and for
// every embedded document, counts, spans and border runs are bounded by JLGridLimits and clipped to the
// grid, reals that are not finite read as 0, and images are decoded only from a few known formats of
// sane size.
//
// Use: construct, test isValid(), call projectProperties() and then patchbays() (the file version that
// projectProperties() reads decides the legacy rules), then releaseDocument(). GUI thread only.
//
// Reading a large project: the constructor splits the text at its patchbays (JLProjectTextSplit) and
// each worker thread parses one patchbay into a small document of its own, reads its record and lets
// the document go, so no document is shared between threads and the whole tree never exists at once.
// Before any is built, the sizes the patchbays declare are summed from the split's size outlines; a
// project past the bound goes to the whole document, which refuses it or reads it.
// The records wait in the reader for patchbays(), read with the Version of the System element, which
// is what projectProperties() sets. A text the split does not handle, and any text with a fault in
// it, is parsed whole as one document instead, so errors keep their message, line and column; its
// patchbays are then read one after the other. An XML declaration that a device would read otherwise
// than a string (two encodings, an encoding after standalone) sends the text whole to the string parse.
#ifndef JLJACKLOOMPROJECTXMLPARSER_H
#define JLJACKLOOMPROJECTXMLPARSER_H

#include "jljackloomprojectproperties.h"
#include "jlpatchbaycell.h"
#include "jlpatchbaysocketdetails.h"

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QFont>
#include <QHash>
#include <QHashFunctions>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVersionNumber>

#include <functional>
#include <optional>

class JLJackloomSettings;
class JLPatchbayBorderStyle;
class JLPatchbayData;
class JLPatchbayProperties;
class QImage;
class QLocale;
class QSize;

class JLJackloomProjectXMLParser
{
public:
    // Text of one side note of a project file older than 3.0.
    struct JLPatchbayLegacySideNote
    {
        QFont font;
        QColor foreColor;
        bool wordWrap = false;
        QString text;
    };

    // On an XML syntax error the optional out-parameters get the parser's message, line and column;
    // on success they are left untouched. The text is let go once it is in the parser's own UTF-8
    // buffer, so a caller that moves it in does not hold it while the document is built.
    JLJackloomProjectXMLParser(JLJackloomSettings *settings, QString text, QString *errorMessage = nullptr,
                               int *errorLine = nullptr, int *errorColumn = nullptr);
    ~JLJackloomProjectXMLParser();
    JLJackloomProjectXMLParser(const JLJackloomProjectXMLParser &) = delete;
    JLJackloomProjectXMLParser &operator=(const JLJackloomProjectXMLParser &) = delete;

    // Whether the text was well-formed XML.
    bool isValid() const;

    JLJackloomProjectProperties projectProperties();
    // New records in document order; the caller owns them, their grids and their cells. Each Patchbay
    // is handed over once, so a second call, like one after releaseDocument(), returns an empty list.
    QList<JLPatchbayProperties *> patchbays();
    // Frees the parsed document once the records are read; the reader, its file version and the grid
    // document reading stay usable.
    void releaseDocument();

    // Grid document: reads into a grid that is already sized and filled; never changes its shape.
    void parseRGFData(JLPatchbayData *data, const QString &text);
    JLPatchbayCell parseRGFStyle(const QDomElement &style);
    void parseRGFDataVBorder(JLPatchbayData *data, const QDomElement &borders);
    void parseRGFDataHBorder(JLPatchbayData *data, const QDomElement &borders);
    void parseRGFDataCells(JLPatchbayData *data, const QDomElement &cells, const JLPatchbayCell &defaultCell);

    // The default layout columns of a record without any; also the template reader's rule.
    static void generateLayoutDetailsFromProperties(JLPatchbayProperties *properties);

    // Values from a file, shared with the template reader: what cannot be read or is out of range reads
    // as 0, and an image outside the accepted formats and sizes as no image.
    static int readInteger(const QString &text);
    static int readCount(const QString &text, qint64 max);
    static float readLocaleReal(const QLocale &locale, const QString &text);
    static QImage readImage(const QByteArray &bytes);
    static bool isAcceptableImageSize(const QSize &size);

private:
    struct SharedFontKey
    {
        QFont font;
        uint resolveMask = 0;
        bool operator==(const SharedFontKey &other) const;
        friend size_t qHash(const SharedFontKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.font, key.resolveMask);
        }
    };

    // A reader of the patchbays of one worker thread.
    JLJackloomProjectXMLParser(JLJackloomSettings *settings, const QVersionNumber &fileVersion);

    bool readPieces(const QByteArray &bytes);
    QList<JLPatchbayProperties *> readPatchbayPieces(const QList<QByteArrayView> &pieces,
                                                     const QList<QByteArray> &outlines,
                                                     const QVersionNumber &fileVersion);
    bool readWholeDocument(const QByteArray &bytes, bool readAsBytes, QString *message, int *line, int *column);
    void findElements();
    // Declared sizes: what building the records will ask for, summed before each is built.
    static void readDeclaredCounts(JLPatchbayProperties *sizes, const std::function<QString(const char *)> &attribute);
    qint64 propertiesDemand(JLPatchbayProperties *sizes);
    qint64 elementDemand(const QDomElement &patchbay);
    static qint64 outlineDemandAtMost(const QByteArray &outline);
    static bool outlinesWithinDemand(const QList<QByteArray> &outlines);
    QDomElement firstElementBeyondDemand();
    static QString demandErrorMessage();
    QList<JLPatchbayProperties *> readDocumentPatchbays();
    static void deleteRecords(const QList<JLPatchbayProperties *> &records);
    static bool parseEmbeddedDocument(QDomDocument &document, const QString &text);
    void parsePatchbay(JLPatchbayProperties *properties, const QDomNode &patchbay);
    void parsePatchbayAttributes(JLPatchbayProperties *properties, const QDomNode &node);
    void parsePatchbayProperties(JLPatchbayProperties *properties, const QDomNode &node);
    void parsePatchbayProperty(JLPatchbayProperties *properties, const QDomElement &element);
    void parsePatchbayColumnLayoutDetails(JLPatchbayProperties *properties, const QDomElement &element);
    void readLayoutColumns(JLPatchbayProperties *properties, const QString &text);
    void parsePatchbaySocketDetails(JLPatchbayProperties *properties, const QDomElement &element);
    void parsePatchbayVantorelLabels(JLPatchbayProperties *properties, const QDomElement &element);
    QMap<int, QMap<int, JLPatchbaySocketDetails>> generateGenericSocketDetails(int rows, int holes);
    void sizePatchbayGrids(JLPatchbayProperties *properties);
    void initPatchbayCells(JLPatchbayData *data);
    void parsePatchbayNotes(JLPatchbayProperties *properties, const QDomNode &node);
    void applyLegacySideNotes(JLPatchbayProperties *properties, const QDomNode &node);
    void readLegacySideNoteField(JLPatchbayLegacySideNote &note, const QString &field, const QString &text);
    QFont convertCSharpFontStringToQFont(const QString &text);
    void parseLegacyJackloomSideNotes(JLPatchbayProperties *properties, JLPatchbayData *data,
                                      JLPatchbayLegacySideNote &note);
    void parsePatchbayMetadata(JLPatchbayProperties *properties, const QDomNode &node);
    void parsePatchbayMetadataData(JLPatchbayData *data, const QDomNode &node);
    void parseMetadataCell(JLPatchbayCell *cell, const QDomElement &element);
    std::optional<JLPatchbayCellOrientation> knownOrientation(const QString &text);
    std::optional<bool> knownBracketLine(const QString &text);
    std::optional<JLPatchbayCellOrientation> readOrientationDocument(const QString &text);
    static std::optional<bool> readBracketLineDocument(const QString &text);

    // Grid document helpers
    JLPatchbayBorderStyle readBorderStyle(const QDomElement &border) const;
    static void readCellSpans(const JLPatchbayData *data, JLPatchbayCell *cell, int row, int col,
                              const QDomElement &element);
    void readCellValue(JLPatchbayCell *cell, const QDomElement &element);
    void applyCellStyle(JLPatchbayCell *cell, const QDomElement &style);
    void applyCellFontStyle(JLPatchbayCell *cell, const QDomElement &style);
    void applyFontAvailability(JLPatchbayCell *cell);
    static void applyBracketLineStyle(JLPatchbayCell *cell, const QDomElement &style);
    bool isLegacyBorderVersion() const;
    void shareFont(QFont &font);

    // Values from the file
    static double readReal(const QString &text);
    float readLocaleReal(const QString &text) const;
    int readLocaleInteger(const QString &text) const;
    bool isBelowVersion(const QVersionNumber &version) const;

    JLJackloomSettings *m_settings;
    QDomDocument m_document;
    QDomElement m_systemElement;
    QVersionNumber m_fileVersion;
    QDomElement m_patchbaysElement;
    bool m_valid = false;
    // Cells of all grids and generated sockets that a project's declared sizes may ask for. The
    // benchmark's project of 800 patchbays asks for about half a million; this is ten times that, and
    // fifty grids at the largest size we build (JLGridLimits::maxCells). Far beyond it, each unit costs
    // some 170 bytes, so a file of a few kilobytes could otherwise take gigabytes.
    static constexpr qint64 maxProjectDemand = 5000000;
    // Records read at construction from the split text, until patchbays() hands them over.
    QList<JLPatchbayProperties *> m_records;
    // Patchbays read from a whole document between two hand-backs of the heap they took.
    static constexpr int patchbaysBetweenReleases = 32;
    // Metadata documents already read, by their text (at most maxRememberedMetadataTexts of each kind).
    static constexpr qsizetype maxRememberedMetadataTexts = 64;
    QHash<QString, std::optional<JLPatchbayCellOrientation>> m_orientationTexts;
    QHash<QString, std::optional<bool>> m_bracketLineTexts;
    // Fonts the cells read so far share (at most maxSharedFonts), with the resolve mask that QFont's
    // own comparison leaves out.
    static constexpr qsizetype maxSharedFonts = 256;
    QHash<SharedFontKey, SharedFontKey> m_sharedFonts;
    // A worker's copy of the settings' font families, looked up for every cell read; the reader the
    // caller holds asks the settings, which may change between two calls.
    std::optional<QSet<QString>> m_fontFamilies;
};

#endif // JLJACKLOOMPROJECTXMLPARSER_H
