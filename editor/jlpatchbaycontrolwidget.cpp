/*
 * Builds a 20-pixel strip of three icon buttons whose clicks are passed on as this widget's own
 * signals. Every look exists in two forms, plain and focused: two sheets for the strip, two for
 * the buttons, and two icon sets. These are built once in the constructor and swapped together by
 * applyLook when setFocus changes state. The settings and properties pointers are stored but not
 * used for drawing.
 */
#include "jlpatchbaycontrolwidget.h"

#include <QIcon>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The white icons are shown on the blue focused strip, and the dark ones on the plain strip.
const QString iconUp = QStringLiteral(":/icons/toolbar/cheveronUp");
const QString iconDown = QStringLiteral(":/icons/toolbar/cheveronDown");
const QString iconDelete = QStringLiteral(":/icons/toolbar/closeX");
const QString iconUpWhite = QStringLiteral(":/icons/toolbar/cheveronUpWhite");
const QString iconDownWhite = QStringLiteral(":/icons/toolbar/cheveronDownWhite");
const QString iconDeleteWhite = QStringLiteral(":/icons/toolbar/closeXWhite");

// The button sheet for the plain look and the one for the focused look differ only in the hover
// colour.
QString buttonSheet(const QString &hoverColour)
{
    return QStringLiteral("QToolButton { border: 0px; color: #2b2b2b; font-size: 12px; border-right: 1px solid "
                          "#2b2b2b } QToolButton:hover { background-color: %1; } QToolButton:pressed { "
                          "background-color: #595959; } QToolButton:checked { background-color: #595959; color: "
                          "#c2c2c2; } QToolButton[popupMode=\"1\"] { padding-right: 16px; } QToolButton::menu-arrow "
                          "{ padding-right: 2px; image: url(\":/icons/toolbar/splitButtonDown\"); } "
                          "QToolButton::menu-button { border: 0px; width: 16px; }")
        .arg(hoverColour);
}

} // namespace

JLPatchbayControlWidget::JLPatchbayControlWidget(JLJackloomSettings *settings, JLPatchbayProperties *properties,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_properties(properties)
    , m_sheetStrip(QStringLiteral("background-color: #2b2b2b; border-right: 1px solid #2b2b2b"))
    , m_sheetStripFocused(QStringLiteral("background-color: #507DBC;  border-right: 1px solid #2b2b2b"))
    , m_sheetButtons(buttonSheet(QStringLiteral("#bfbfbf")))
    , m_sheetButtonsFocused(buttonSheet(QStringLiteral("#BBD1EA")))
{
    // The fixed width matches the 20 x 20 buttons, so the strip is exactly one button wide.
    setFixedWidth(20);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    // The strip and its buttons take no focus, so clicking them leaves keyboard focus in the cell
    // table.
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(m_sheetStrip);
    m_stripLayout = new QVBoxLayout(this);
    m_stripLayout->setSpacing(0);
    m_stripLayout->setContentsMargins(0, 0, 0, 0);

    // The order of the addButton calls is the top-to-bottom order of the buttons in the strip.
    m_buttonMoveUp = addButton(QStringLiteral("buttonMoveUp"), iconUp);
    connect(m_buttonMoveUp, &QToolButton::clicked, this, &JLPatchbayControlWidget::patchbayMoveUpPressed);
    m_buttonMoveDown = addButton(QStringLiteral("buttonMoveDown"), iconDown);
    connect(m_buttonMoveDown, &QToolButton::clicked, this, &JLPatchbayControlWidget::patchbayMoveDownPressed);
    m_buttonDelete = addButton(QStringLiteral("buttonDelete"), iconDelete);
    connect(m_buttonDelete, &QToolButton::clicked, this, &JLPatchbayControlWidget::patchbayDeletePressed);

    // Added last, so it sits below the three buttons.
    m_spacer = new QWidget(this);
    m_stripLayout->addWidget(m_spacer);
}

QToolButton *JLPatchbayControlWidget::addButton(const QString &objectName, const QString &icon)
{
    // Each button starts with the plain sheet. applyLook later replaces the sheet on all three
    // buttons.
    auto *button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setFixedSize(20, 20);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(16, 16));
    button->setIcon(QIcon(icon));
    button->setStyleSheet(m_sheetButtons);
    button->setFocusPolicy(Qt::NoFocus);
    m_stripLayout->addWidget(button);
    return button;
}

// Only the pointer is replaced; nothing is redrawn.
void JLPatchbayControlWidget::updatePatchbayProperties(JLPatchbayProperties *properties)
{
    this->m_properties = properties;
}

void JLPatchbayControlWidget::setFocus(const bool &on)
{
    // Skipping an unchanged value avoids reapplying every sheet and icon.
    if (on == m_focused)
        return;
    m_focused = on;
    applyLook();
}

// The strip sheet, the button sheets and all three icons must change together, or the buttons keep
// the old hover colour or icon tint.
void JLPatchbayControlWidget::applyLook()
{
    setStyleSheet(m_focused ? m_sheetStripFocused : m_sheetStrip);
    const QString &buttons = m_focused ? m_sheetButtonsFocused : m_sheetButtons;
    for (QToolButton *button : {m_buttonMoveUp, m_buttonMoveDown, m_buttonDelete})
        button->setStyleSheet(buttons);
    m_buttonMoveUp->setIcon(QIcon(m_focused ? iconUpWhite : iconUp));
    m_buttonMoveDown->setIcon(QIcon(m_focused ? iconDownWhite : iconDown));
    m_buttonDelete->setIcon(QIcon(m_focused ? iconDeleteWhite : iconDelete));
}
