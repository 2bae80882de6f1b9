// One patchbay of a project: owns its properties record, gives the record its missing grids, knows the
// border rows of its main grid and announces changes of its names and order number.
#ifndef JLPATCHBAY_H
#define JLPATCHBAY_H

#include "jlpatchbayeditorwidgetrole.h"
#include "jlpatchbayproperties.h"

#include <QList>
#include <QObject>

class JLJackloomSettings;
class JLPatchbayEditor;

class JLPatchbay : public QObject
{
    Q_OBJECT
public:
    // Takes over properties (which may be null) and builds its missing grids. A grid whose shape is
    // refused by JLGridLimits is built empty (0 x 0) and a main grid refused that way has no border rows.
    JLPatchbay(JLJackloomSettings *settings, JLPatchbayProperties *properties, QObject *parent = nullptr);
    // Deletes the cells of the record's grids, then the record; never the editor.
    ~JLPatchbay() override;

    // The accessors below that read or write the record need one (not null).
    JLPatchbayProperties *properties() const;
    // Takes over the new record, builds its missing grids and its border rows. The previous record is
    // not deleted: it goes back to the caller, who must delete it (and its cells).
    void setProperties(JLPatchbayProperties *properties);

    JLPatchbayEditor *editor() const;
    void setEditor(JLPatchbayEditor *editor);

    int orderNumber() const;
    void setOrderNumber(const int &orderNumber);
    QString patchName() const;
    void setPatchName(const QString &name);
    QString patchRackName() const;
    void setPatchRackName(const QString &name);

    bool isBorderRow(const int &row) const;
    bool isGapColumn(const int &column) const;

    void clearAllBorders();
    void clearAllBorders(JLPatchbayData *grid, JLPatchbayEditorWidgetRole role);

    // Border style number of the spreadsheet writer (0 none, 1 thin, 2 medium, 3 dashed, 4 dotted);
    // the settings are not used.
    static int convertPatchbayBorderStyleToExcel(JLJackloomSettings *settings, const JLPatchbayBorderStyle &style);

    void initPatchbayData();
    void initPatchbayDataCells(JLPatchbayData *grid);
    // Appends the record's border rows to the list without emptying it first.
    void initPatchbayBorderRowsList();

signals:
    void patchbayUpdated(JLPatchbay *patchbay);
    void patchbayOrderNumberUpdated(JLPatchbay *patchbay);

private:
    qint64 mainGridRows() const;
    qint64 layoutColumns() const;
    JLPatchbayData *newGrid(qint64 rows, qint64 cols);
    void buildGridIfMissing(JLPatchbayData *&grid, qint64 rows, qint64 cols);
    QFont defaultCellFont() const;

    JLJackloomSettings *m_settings = nullptr;
    JLPatchbayProperties *m_properties = nullptr;
    JLPatchbayEditor *m_editor = nullptr;
    QList<int> m_borderRows; // ascending
};

#endif // JLPATCHBAY_H
