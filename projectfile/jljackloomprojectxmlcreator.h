// Writes a project as project file text: the project's properties, then every patchbay with its
// properties record, its four notes grids, the text orientation of every cell and its main grid.
// The grid document (one cell grid as XML) is written by the members in jljackloomprojectxmlcreator_grid.cpp.
//
// The writer neither owns nor changes the patchbays; it runs on its caller's thread and keeps no state
// besides the three values it was given.
#ifndef JLJACKLOOMPROJECTXMLCREATOR_H
#define JLJACKLOOMPROJECTXMLCREATOR_H

#include "jljackloomprojectproperties.h"
#include "jlpatchbaycellorientation.h"
#include "jlpatchbayeditorwidgetrole.h"
#include "jlpatchbaylayoutcolumndetails.h"
#include "jlpatchbaysocketdetails.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QMap>
#include <QString>

class JLJackloomSettings;
class JLPatchbay;
class JLPatchbayBorderStyle;
class JLPatchbayCell;
class JLPatchbayData;
class JLPatchbayProperties;
class QImage;

class JLJackloomProjectXMLCreator
{
public:
    JLJackloomProjectXMLCreator(JLJackloomSettings *settings, JLJackloomProjectProperties projectProperties,
                                QList<JLPatchbay *> patchbays);

    QString getXml() const;

    QDomElement createSystemNode(QDomDocument &doc) const;
    QDomElement createPatchbaysNode(QDomDocument &doc) const;
    QDomElement createPatchbayNode(QDomDocument &doc, JLPatchbay *patchbay) const;
    QDomElement createPatchbayPropertiesNode(QDomDocument &doc, JLPatchbayProperties *properties) const;
    QDomElement
    createPatchbayPropertiesLayoutDetailsNode(QDomDocument &doc,
                                              const QList<JLPatchbayLayoutColumnDetails> &layoutDetails) const;
    QDomElement createPatchbayPropertiesSocketsDetailsNode(
        QDomDocument &doc, const QMap<int, QMap<int, JLPatchbaySocketDetails>> &socketsDetails) const;
    QDomElement createPatchbayPropertiesVantorelLabelsNode(QDomDocument &doc,
                                                           const QMap<int, QMap<int, QString>> &labels) const;
    QDomElement createPatchbayNotesNode(QDomDocument &doc, JLPatchbayProperties *properties) const;
    QDomElement createPatchbayDataRGFNode(QDomDocument &doc, const QString &name, JLPatchbayProperties *properties,
                                          JLPatchbayData *data, const JLPatchbayEditorWidgetRole &role) const;
    QDomElement createPatchbayMetadataNode(QDomDocument &doc, JLPatchbayProperties *properties) const;
    QDomElement createPatchbayMetadataPatchbayDataNode(QDomDocument &doc, const QString &name,
                                                       JLPatchbayData *data) const;
    QDomElement
    createPatchbayMetadataPatchbayDataTextOrientationNode(QDomDocument &doc,
                                                          const JLPatchbayCellOrientation &orientation) const;
    QDomElement createPatchbayMetadataPatchbayDataTextBracketLineNode(QDomDocument &doc, const bool &bracketLine) const;

    // Grid document
    QString createPatchbayDataRGFXml(JLPatchbayProperties *properties, JLPatchbayData *data,
                                     const JLPatchbayEditorWidgetRole &role) const;
    QDomElement createPatchbayDataHeadNode(QDomDocument &doc, JLPatchbayData *data) const;
    QDomElement createPatchbayDataHeadMetaNode(QDomDocument &doc) const;
    QDomElement createPatchbayDataHeadSettingsNode(QDomDocument &doc) const;
    QDomElement createPatchbayDataRGFStyleNode(QDomDocument &doc) const;
    QDomElement createPatchbayDataColsNode(QDomDocument &doc, JLPatchbayProperties *properties,
                                           const JLPatchbayEditorWidgetRole &role) const;
    QDomElement createPatchbayDataVBordersNode(QDomDocument &doc, JLPatchbayData *data) const;
    QDomElement createPatchbayDataHBordersNode(QDomDocument &doc, JLPatchbayData *data) const;
    QDomElement createPatchbayDataCellsNode(QDomDocument &doc, JLPatchbayData *data) const;
    QMap<QString, QString> createPatchbayDataCellStyleMap(JLPatchbayCell *cell) const;

    // Text without the characters that XML 1.0 cannot carry, so that what we save can always be read again.
    static QString xmlSafeText(const QString &text);

    // Value forms and elements shared with the template writer.
    QString realText(double value) const;
    static QString booleanText(bool value);
    static QString pictureText(const QImage &image);
    static QDomDocument newDocumentWithDeclaration();
    static QDomElement textElement(QDomDocument &doc, const QString &name, const QString &text);

private:
    QDomElement createCellNode(QDomDocument &doc, JLPatchbayCell *cell, int row, int col) const;
    QDomElement createBorderNode(QDomDocument &doc, const QString &name, int row, int col, const QString &pos,
                                 const QString &runName, int run, const JLPatchbayBorderStyle &style) const;

    JLJackloomSettings *m_settings;
    JLJackloomProjectProperties m_projectProperties;
    QList<JLPatchbay *> m_patchbays;
};

#endif // JLJACKLOOMPROJECTXMLCREATOR_H
