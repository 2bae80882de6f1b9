#include "jlpatchbayinfowidget.h"

#include "jljackloomsettings.h"
#include "jlpatchbayproperties.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

namespace {

const QString iconMenu = QStringLiteral(":/icons/toolbar/menu");
const QString iconMenuWhite = QStringLiteral(":/icons/toolbar/menuWhite");
const QString terminationPanel = QStringLiteral("Termination Panel");

QString menuButtonSheet(const QString &buttonRule, const QString &hoverColour)
{
    return QStringLiteral("QToolButton { %1} QToolButton[popupMode=\"2\"]:hover { background-color: %2; } "
                          "QToolButton::menu-indicator { image: none; }")
        .arg(buttonRule, hoverColour);
}

} // namespace

JLPatchbayInfoWidget::JLPatchbayInfoWidget(JLJackloomSettings *settings, JLPatchbayProperties *properties,
                                           QWidget *parent)
    : QWidget(parent)
    , settings(settings)
    , properties(properties)
    , sheetStrip(QStringLiteral("background: #2b2b2b;"))
    , sheetStripFocused(QStringLiteral("background: #507DBC;"))
    , sheetLabelsFocused(QStringLiteral("color: #ffffff; border-right: 1px solid #2b2b2b; padding-left: 6px; "
                                        "padding-right: 6px; border-bottom: 1px solid #2b2b2b; border-top: 1px "
                                        "solid #2b2b2b"))
    , sheetLabels(QStringLiteral("color: #cccbcc; border-right: 1px solid #ababab; padding-left: 6px; "
                                 "padding-right: 6px; border-bottom: 1px solid #2b2b2b; border-top: 1px solid "
                                 "#2b2b2b"))
{
    setFixedHeight(20);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(sheetStrip);
    stripLayout = new QHBoxLayout(this);
    stripLayout->setSpacing(0);
    stripLayout->setContentsMargins(0, 0, 0, 0);

    buildMenu();
    buildMenuButton();

    const Qt::Alignment leftAligned = Qt::AlignLeft | Qt::AlignVCenter;
    labelOrderNumber = addLabel(QStringLiteral("labelOrderNumber"), 50, Qt::AlignCenter, tr("Patchbay Order Number"));
    labelPatchName
        = addLabel(QStringLiteral("labelPatchName"), 150, leftAligned, tr("Patchbay Name\n(Double-click to rename)"));
    labelRackName = addLabel(QStringLiteral("labelRackName"), 150, leftAligned,
                             tr("Patchbay Rack Name\n(Double-click to rename)"));
    labelMake = addLabel(QStringLiteral("labelMake"), 150, leftAligned, tr("Patchbay Make"));
    labelModel = addLabel(QStringLiteral("labelModel"), 150, leftAligned, tr("Patchbay Model"));
    labelType = addLabel(QStringLiteral("labelType"), 150, leftAligned, tr("Patchbay Type"));
    for (QLabel *label : {labelPatchName, labelRackName}) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }
    showRecord(false);

    spacer = new QWidget(this);
    stripLayout->addWidget(spacer);
}

void JLPatchbayInfoWidget::buildMenu()
{
    menu = new QMenu(this);
    if (settings)
        menu->setStyleSheet(settings->getStylesheetQMenu());
    connect(menu, &QMenu::aboutToHide, this, &JLPatchbayInfoWidget::menuAboutToClose);
    connect(menu, &QMenu::aboutToShow, this, &JLPatchbayInfoWidget::menuAboutToShow);

    actionRename = addAction(QStringLiteral("actionRename"), tr("Rename..."), QStringLiteral(":/icons/toolbar/rename"));
    connect(actionRename, &QAction::triggered, this, &JLPatchbayInfoWidget::renameClicked);
    actionDuplicate
        = addAction(QStringLiteral("actionDuplicate"), tr("Duplicate..."), QStringLiteral(":/icons/toolbar/duplicate"));
    connect(actionDuplicate, &QAction::triggered, this, &JLPatchbayInfoWidget::duplicateClicked);
    actionConfigureSockets = addAction(QStringLiteral("actionConfigureSockets"), tr("Configure Sockets..."),
                                       QStringLiteral(":/icons/toolbar/ethernetSocket"));
    connect(actionConfigureSockets, &QAction::triggered, this, &JLPatchbayInfoWidget::configureSocketsClicked);
    actionEditProperties = addAction(QStringLiteral("actionEditProperties"), tr("Edit Properties..."),
                                     QStringLiteral(":/icons/toolbar/settingsFaders"));
    connect(actionEditProperties, &QAction::triggered, this, &JLPatchbayInfoWidget::editPropertiesClicked);
    menu->addSeparator();
    actionChangeTemplate = addAction(QStringLiteral("actionChangeTemplate"), tr("Change Template..."),
                                     QStringLiteral(":/icons/toolbar/templates"));
    connect(actionChangeTemplate, &QAction::triggered, this, &JLPatchbayInfoWidget::changeTemplateClicked);
    actionChangeTemplate->setEnabled(changeTemplateEnabled);
}

QAction *JLPatchbayInfoWidget::addAction(const QString &objectName, const QString &text, const QString &icon)
{
    auto *action = new QAction(QIcon(icon), text, this);
    action->setObjectName(objectName);
    menu->addAction(action);
    return action;
}

void JLPatchbayInfoWidget::buildMenuButton()
{
    buttonMenu = new QToolButton(this);
    buttonMenu->setObjectName(QStringLiteral("buttonMenu"));
    buttonMenu->setFixedSize(20, 20);
    buttonMenu->setToolButtonStyle(Qt::ToolButtonIconOnly);
    buttonMenu->setPopupMode(QToolButton::InstantPopup);
    buttonMenu->setArrowType(Qt::NoArrow);
    buttonMenu->setIconSize(QSize(16, 16));
    buttonMenu->setIcon(QIcon(iconMenu));
    buttonMenu->setStyleSheet(menuButtonSheet(QString(), QStringLiteral("#bfbfbf")));
    buttonMenu->setFocusPolicy(Qt::NoFocus);
    buttonMenu->setMenu(menu);
    stripLayout->addWidget(buttonMenu);
}

QLabel *JLPatchbayInfoWidget::addLabel(const QString &objectName, int width, Qt::Alignment alignment,
                                       const QString &toolTip)
{
    auto *label = new QLabel(this);
    label->setObjectName(objectName);
    // Names come from project files: never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFixedWidth(width);
    label->setAlignment(alignment);
    label->setToolTip(toolTip);
    label->setStyleSheet(sheetLabels);
    stripLayout->addWidget(label);
    return label;
}

void JLPatchbayInfoWidget::showRecord(bool trimmed)
{
    if (!properties) {
        for (QLabel *label : {labelOrderNumber, labelPatchName, labelRackName, labelMake, labelModel, labelType})
            label->clear();
        return;
    }
    auto shown = [trimmed](const QString &text) { return trimmed ? text.trimmed() : text; };
    labelOrderNumber->setText(QString::number(properties->orderNumber));
    labelPatchName->setText(shown(properties->patchName));
    labelRackName->setText(shown(properties->patchRackName));
    labelMake->setText(shown(properties->patchMake));
    labelModel->setText(shown(properties->patchModel));
    labelType->setText(properties->patchType);
}

void JLPatchbayInfoWidget::updatePatchbayProperties(JLPatchbayProperties *properties)
{
    this->properties = properties;
    showRecord(true);
}

void JLPatchbayInfoWidget::setFocus(const bool &on)
{
    if (on == focused)
        return;
    focused = on;
    applyLook();
}

void JLPatchbayInfoWidget::applyLook()
{
    setStyleSheet(focused ? sheetStripFocused : sheetStrip);
    const QString &labels = focused ? sheetLabelsFocused : sheetLabels;
    for (QWidget *widget : {static_cast<QWidget *>(labelOrderNumber), static_cast<QWidget *>(labelPatchName),
                            static_cast<QWidget *>(labelRackName), static_cast<QWidget *>(labelMake),
                            static_cast<QWidget *>(labelModel), static_cast<QWidget *>(labelType), spacer})
        widget->setStyleSheet(labels);
    buttonMenu->setIcon(QIcon(focused ? iconMenuWhite : iconMenu));
    const QString topBorder = QStringLiteral("border-top: 1px solid #2b2b2b ");
    buttonMenu->setStyleSheet(
        menuButtonSheet(topBorder, focused ? QStringLiteral("#BBD1EA") : QStringLiteral("#bfbfbf")));
}

void JLPatchbayInfoWidget::setChangeTemplateEnabled(const bool &on)
{
    changeTemplateEnabled = on;
    actionChangeTemplate->setEnabled(on);
}

void JLPatchbayInfoWidget::menuAboutToShow()
{
    actionRename->setEnabled(true);
    actionDuplicate->setEnabled(true);
    actionConfigureSockets->setEnabled(properties && properties->patchType == terminationPanel);
    actionEditProperties->setEnabled(properties && properties->isCustom);
    actionChangeTemplate->setEnabled(changeTemplateEnabled);
}

void JLPatchbayInfoWidget::menuAboutToClose()
{
    buttonMenu->setAttribute(Qt::WA_UnderMouse, false);
}

bool JLPatchbayInfoWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == labelPatchName || watched == labelRackName)
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        emit renameClicked();
    return QWidget::eventFilter(watched, event);
}
