// A patchbay editor on a small patchbay for the editor widget tests, optionally shown in an active
// window so that focus and selection behave as on a desktop.
#ifndef PATCHBAYEDITORFIXTURE_H
#define PATCHBAYEDITORFIXTURE_H

#include "jlpatchbaydata.h"

#include <QMetaType>
#include <QString>
#include <QWidget>

#include <memory>

class JLJackloomSettings;
class JLPatchbay;
class JLPatchbayEditor;
class JLPatchbayEditorTableWidget;

namespace PatchbayEditorFixture {

enum class Table { None, Main, Top, Bottom, Left, Right };

// Two rows of sockets, one label line each (border row 1), the given layout ('S' socket, 'G' gap) and
// the given left and right strip pads.
std::unique_ptr<JLPatchbay> makePatchbay(JLJackloomSettings *settings, double padLeft, double padRight,
                                         const QString &layout = QStringLiteral("SSGS"));
JLPatchbayData *gridOf(JLPatchbay *patchbay, Table table);
QString cellText(const JLPatchbayData *grid, int row, int column);

struct ShownEditor
{
    ShownEditor(JLJackloomSettings *settings, double padLeft, double padRight,
                const QString &layout = QStringLiteral("SSGS"));
    JLPatchbayEditorTableWidget *table(Table which) const;

    std::unique_ptr<JLPatchbay> patchbay;
    QWidget window; // goes before the patchbay, and the editor with it
    JLPatchbayEditor *editor = nullptr;
};

} // namespace PatchbayEditorFixture

Q_DECLARE_METATYPE(PatchbayEditorFixture::Table)

#endif // PATCHBAYEDITORFIXTURE_H
