// The template file: one patchbay model without its label grids, as XML text. The store enciphers the
// text as a whole, one file per template; a template suggestion sends the same text to the maker.
//
// Template text from files and from the server is untrusted: it is read with the project reader's
// limits (grid shape and counts, image formats and sizes, finite reals), and a damaged template gives
// the parser's message, line and column, never a crash.
//
// Threading: all operations are static and keep no state; they only read the settings' locale and
// socket table, which nothing changes after start-up, so the loading thread may call them too.
#ifndef JLJACKLOOMTEMPLATESXMLPARSER_H
#define JLJACKLOOMTEMPLATESXMLPARSER_H

#include "jlpatchbaylayoutcolumndetails.h"
#include "jlpatchbaysocketdetails.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class JLJackloomSettings;
class JLPatchbayProperties;
class QDomDocument;
class QDomElement;
class QImage;

class JLJackloomTemplatesXMLParser
{
public:
    explicit JLJackloomTemplatesXMLParser(JLJackloomSettings *settings);

    // The complete document text of one template. The record is only read: nothing is added to its maps.
    static QString createTemplateXML(JLJackloomSettings *settings, const JLPatchbayProperties *properties);

    // New records, one per Patchbays element, in document order; the caller owns them (they have no
    // grids). On an XML error of the text or of an embedded document, the out-parameters (each may be
    // null) receive the parser's message, line and column.
    static QList<JLPatchbayProperties *> parseTemplateXML(JLJackloomSettings *settings, const QString &text,
                                                          QString *errorMessage, int *errorLine, int *errorColumn);
    static QList<JLPatchbayLayoutColumnDetails> parseTemplateLayoutDetailsXML(JLJackloomSettings *settings,
                                                                              const QString &text,
                                                                              QString *errorMessage, int *errorLine,
                                                                              int *errorColumn);
    static QMap<int, QMap<int, JLPatchbaySocketDetails>>
    parseTemplateSocketsDetailsXML(JLJackloomSettings *settings, const QString &text, QString *errorMessage,
                                   int *errorLine, int *errorColumn);

    JLJackloomTemplatesXMLParser(const JLJackloomTemplatesXMLParser &) = delete;
    JLJackloomTemplatesXMLParser &operator=(const JLJackloomTemplatesXMLParser &) = delete;

    JLJackloomSettings *settings;

private:
    // Where a caller wants an XML error; each place may be null.
    struct ErrorPlaces
    {
        QString *message;
        int *line;
        int *column;
    };
    struct XmlError
    {
        QString message;
        int line = 0;
        int column = 0;
    };
    static QString plainRealText(double value);

    // Parses the template text or one of its embedded documents; text nested past the depth guard's
    // limit is refused before Qt's parser sees it.
    static std::optional<XmlError> parseEmbedded(QDomDocument &document, const QString &text);
    static void report(const XmlError &error, const ErrorPlaces &places);
    static JLPatchbayProperties *readTemplate(JLJackloomSettings *settings, const QDomElement &patchbays,
                                              const ErrorPlaces &errors);
    static void readTemplateField(JLJackloomSettings *settings, JLPatchbayProperties *properties,
                                  const QDomElement &element, const ErrorPlaces &errors);
    static bool readTemplateNumber(JLJackloomSettings *settings, JLPatchbayProperties *properties,
                                   const QDomElement &element);
    static QImage readPicture(const QString &text);
};

#endif // JLJACKLOOMTEMPLATESXMLPARSER_H
