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

    JLJackloomSettings *m_settings = nullptr;
    JLPatchbayProperties *m_properties = nullptr;
    QVBoxLayout *m_stripLayout = nullptr;
    QToolButton *m_buttonMoveUp = nullptr;
    QToolButton *m_buttonMoveDown = nullptr;
    QToolButton *m_buttonDelete = nullptr;
    QWidget *m_spacer = nullptr;
    bool m_focused = false;
    QString m_sheetStrip;
    QString m_sheetStripFocused;
    QString m_sheetButtons;
    QString m_sheetButtonsFocused;
};

#endif // JLPATCHBAYCONTROLWIDGET_H
