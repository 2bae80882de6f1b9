#include "jlpatchbaycontrolwidget.h"

#include <QIcon>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString iconUp = QStringLiteral(":/icons/toolbar/cheveronUp");
const QString iconDown = QStringLiteral(":/icons/toolbar/cheveronDown");
const QString iconDelete = QStringLiteral(":/icons/toolbar/closeX");
const QString iconUpWhite = QStringLiteral(":/icons/toolbar/cheveronUpWhite");
const QString iconDownWhite = QStringLiteral(":/icons/toolbar/cheveronDownWhite");
const QString iconDeleteWhite = QStringLiteral(":/icons/toolbar/closeXWhite");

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
    , settings(settings)
    , properties(properties)
    , sheetStrip(QStringLiteral("background-color: #2b2b2b; border-right: 1px solid #2b2b2b"))
    , sheetStripFocused(QStringLiteral("background-color: #507DBC;  border-right: 1px solid #2b2b2b"))
    , sheetButtons(buttonSheet(QStringLiteral("#bfbfbf")))
    , sheetButtonsFocused(buttonSheet(QStringLiteral("#BBD1EA")))
{
    setFixedWidth(20);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(sheetStrip);
    stripLayout = new QVBoxLayout(this);
    stripLayout->setSpacing(0);
    stripLayout->setContentsMargins(0, 0, 0, 0);

    buttonMoveUp = addButton(QStringLiteral("buttonMoveUp"), iconUp);
    connect(buttonMoveUp, &QToolButton::clicked, this, &JLPatchbayControlWidget::patchbayMoveUpPressed);
    buttonMoveDown = addButton(QStringLiteral("buttonMoveDown"), iconDown);
    connect(buttonMoveDown, &QToolButton::clicked, this, &JLPatchbayControlWidget::patchbayMoveDownPressed);
    buttonDelete = addButton(QStringLiteral("buttonDelete"), iconDelete);
    connect(buttonDelete, &QToolButton::clicked, this, &JLPatchbayControlWidget::patchbayDeletePressed);

    spacer = new QWidget(this);
    stripLayout->addWidget(spacer);
}

QToolButton *JLPatchbayControlWidget::addButton(const QString &objectName, const QString &icon)
{
    auto *button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setFixedSize(20, 20);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(16, 16));
    button->setIcon(QIcon(icon));
    button->setStyleSheet(sheetButtons);
    button->setFocusPolicy(Qt::NoFocus);
    stripLayout->addWidget(button);
    return button;
}

void JLPatchbayControlWidget::updatePatchbayProperties(JLPatchbayProperties *properties)
{
    this->properties = properties;
}

void JLPatchbayControlWidget::setFocus(const bool &on)
{
    if (on == focused)
        return;
    focused = on;
    applyLook();
}

void JLPatchbayControlWidget::applyLook()
{
    setStyleSheet(focused ? sheetStripFocused : sheetStrip);
    const QString &buttons = focused ? sheetButtonsFocused : sheetButtons;
    for (QToolButton *button : {buttonMoveUp, buttonMoveDown, buttonDelete})
        button->setStyleSheet(buttons);
    buttonMoveUp->setIcon(QIcon(focused ? iconUpWhite : iconUp));
    buttonMoveDown->setIcon(QIcon(focused ? iconDownWhite : iconDown));
    buttonDelete->setIcon(QIcon(focused ? iconDeleteWhite : iconDelete));
}
