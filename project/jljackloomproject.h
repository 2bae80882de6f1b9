// The open project: its descriptive properties and its patchbays in project order, numbered 1 to n.
// Lives on the GUI thread; owns its patchbays (as their Qt parent) and the reader it was built with.
#ifndef JLJACKLOOMPROJECT_H
#define JLJACKLOOMPROJECT_H

#include "jljackloomprojectproperties.h"
#include "jlpatchbay.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVersionNumber>

#include <memory>

class JLJackloomProjectXMLParser;
class JLJackloomSettings;
class JLPatchbayEditor;
class JLPatchbayEditorTableWidget;
class QWidget;

enum class JLMoveDirection : int {
    MoveUp = 0,
    MoveDown = 1,
};

enum class JLProjectPatchbaysSortType : int {
    SortByPatchName = 0,
    SortByRackName = 1,
    SortByMake = 2,
    SortByModel = 3,
    SortByType = 4,
    SortByRowsCount = 5,
    SortByHolesPerRow = 6,
};

class JLJackloomProject : public QObject
{
    Q_OBJECT

public:
    explicit JLJackloomProject(JLJackloomSettings *settings, QObject *parent = nullptr);
    JLJackloomProject(JLJackloomSettings *settings, JLJackloomProjectProperties properties, QObject *parent = nullptr);
    // Builds the project from deciphered project file text; on an XML error it stays empty and the
    // optional out-parameters carry the reader's message, line and column. The text is let go as soon
    // as it is parsed, so a caller that moves it in frees it before the patchbays are read.
    JLJackloomProject(JLJackloomSettings *settings, QString projectText, QString *errorMessage, int *errorLine,
                      int *errorColumn, QObject *parent = nullptr);
    ~JLJackloomProject() override;

    void closeProject();

    JLJackloomProjectProperties projectProperties() const;
    void setProjectProperties(const JLJackloomProjectProperties &properties);
    QVersionNumber versionNumber() const;
    QString projectName() const;
    void setProjectName(const QString &projectName);
    QString projectLocation() const;
    void setProjectLocation(const QString &projectLocation);
    QString clientName() const;
    void setClientName(const QString &clientName);
    QString clientNumber() const;
    void setClientNumber(const QString &clientNumber);
    QString clientEmail() const;
    void setClientEmail(const QString &clientEmail);
    QString address() const;
    void setAddress(const QString &address);
    QString revision() const;
    void setRevision(const QString &revision);
    QString notes() const;
    void setNotes(const QString &notes);

    static JLJackloomProject *newProjectDialogStatic(JLJackloomSettings *settings, QWidget *parent);
    bool newProjectDialog(QWidget *parent);
    bool editProjectDialog(QWidget *parent);
    QString saveProjectToXml() const;

    QList<JLPatchbay *> listPatchbays() const;
    int getTotalNumberOfRowsUntilPatchbay(JLPatchbay *patchbay);
    // The same count for every patchbay at once, in one pass over the list (drawing all of them would
    // otherwise walk the list once per patchbay).
    QHash<JLPatchbay *, int> getTotalNumberOfRowsUntilEachPatchbay() const;
    // position -1 appends; otherwise it is 1-based, 1 to count + 1. Any other position appends too.
    void patchbayAdd(JLPatchbay *patchbay, const int &position);
    void patchbayRemove(JLPatchbay *patchbay);
    // An unknown kind keeps the order; either way every patchbay is numbered afresh.
    void patchbaySort(const JLProjectPatchbaysSortType &kind, const Qt::SortOrder &order);
    // Makes the target's main grid a copy of the source's as far as the target's shape allows, without
    // undo steps; the target table's earlier undo steps are dropped with the contents they refer to.
    void patchbayCopyContents(JLPatchbay *source, JLPatchbay *target);
    // The editor lives under the project's hidden widget until a host takes it or the patchbay is removed.
    JLPatchbayEditor *patchbayCreateEditorForPatchbay(JLPatchbay *patchbay);
    // The last selection an editor reported; null again once that editor's patchbay is removed.
    JLPatchbayEditor *selectedEditor();
    JLPatchbayEditorTableWidget *selectedTableWidget();
    bool getNotesVisible();
    void setNotesVisible(const bool &visible);
    void setChangeTemplateEnable(const bool &enabled);

signals:
    void patchbayMoved(JLPatchbay *patchbay, JLMoveDirection direction);
    void patchbayDeletePressed(JLPatchbay *patchbay);
    void patchbayDuplicatePressed(JLPatchbay *patchbay);
    void patchbaySelectionChanged(JLPatchbayEditor *editor, JLPatchbayEditorTableWidget *tableWidget);
    void patchbayUpdated(JLPatchbay *patchbay);
    void patchbayConfigureSockets(JLPatchbay *patchbay);
    void patchbayEditProperties(JLPatchbay *patchbay);
    void patchbayChangeTemplate(JLPatchbay *patchbay);
    void patchbayMoveFocusUp(JLPatchbay *patchbay);
    void patchbayMoveFocusDown(JLPatchbay *patchbay);
    void editorCellFinishedEditing(JLPatchbay *patchbay, JLPatchbayEditorTableWidget *tableWidget);

public slots:
    void patchbayUpdateInfo(JLPatchbay *patchbay);
    void patchbayMoveUpPressed(JLPatchbay *patchbay);
    void patchbayMoveDownPressed(JLPatchbay *patchbay);
    void patchbayEditorSelectionChanged(JLPatchbayEditor *editor, JLPatchbayEditorTableWidget *tableWidget);

private:
    void readProjectText(QString projectText, QString *errorMessage, int *errorLine, int *errorColumn);
    void renumberFrom(int index);
    void swapWithNeighbour(int index, int neighbour, JLMoveDirection direction);
    void connectEditor(JLPatchbayEditor *editor);
    void releaseEditor(JLPatchbay *patchbay);
    void orderChildrenLastFirst();

    // Never shown; parent of every editor the project makes. Deleted by the destructor.
    QWidget *m_hiddenParent;
    JLJackloomSettings *m_settings;
    std::unique_ptr<JLJackloomProjectXMLParser> m_reader;
    JLJackloomProjectProperties m_properties;
    QList<JLPatchbay *> m_patchbays;
    // Guarded: a host may delete an editor it has taken over, and a removed editor goes later.
    QPointer<JLPatchbayEditor> m_selectedEditor;
    QPointer<JLPatchbayEditorTableWidget> m_selectedTable;
    bool m_notesVisible = false;
    bool m_changeTemplateEnabled = false;
};

#endif // JLJACKLOOMPROJECT_H
