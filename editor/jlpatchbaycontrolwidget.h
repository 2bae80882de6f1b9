// Control strip down the left side of a patchbay editor: move the patchbay up, move it down, delete
// it. It only emits signals; the editor acts on them. GUI thread only; nothing here is owned but the
// strip's own child widgets.
#ifndef JLPATCHBAYCONTROLWIDGET_H
#define JLPATCHBAYCONTROLWIDGET_H

#include <QString>
#include <QWidget>

class JLJackloomSettings;
class JLPatchbayProperties;
class QToolButton;
class QVBoxLayout;

class JLPatchbayControlWidget : public QWidget
{
    Q_OBJECT
public:
    JLPatchbayControlWidget(JLJackloomSettings *settings, JLPatchbayProperties *properties, QWidget *parent = nullptr);

    void updatePatchbayProperties(JLPatchbayProperties *properties);
    // Switches between the focused and the plain look; the same value again changes nothing.
    void setFocus(const bool &on);

signals:
    void patchbayMoveUpPressed();
    void patchbayMoveDownPressed();
    void patchbayDeletePressed();

private:
    QToolButton *addButton(const QString &objectName, const QString &icon);
    void applyLook();

    JLJackloomSettings *settings = nullptr;
    JLPatchbayProperties *properties = nullptr;
    QVBoxLayout *stripLayout = nullptr;
    QToolButton *buttonMoveUp = nullptr;
    QToolButton *buttonMoveDown = nullptr;
    QToolButton *buttonDelete = nullptr;
    QWidget *spacer = nullptr;
    bool focused = false;
    QString sheetStrip;
    QString sheetStripFocused;
    QString sheetButtons;
    QString sheetButtonsFocused;
};

#endif // JLPATCHBAYCONTROLWIDGET_H
