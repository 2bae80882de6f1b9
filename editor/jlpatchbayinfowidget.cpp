/*
 * Builds the strip in the constructor: the menu, then the button that pops it up, then six
 * fixed-width labels and a spacer. Each is appended to one horizontal layout, so creation order is
 * the order on screen. showRecord copies the record into the labels. Each time the menu opens,
 * menuAboutToShow works out again from the same record which actions are enabled. applyLook moves
 * every widget between two pairs of style sheets. The five actions' triggered signals are
 * forwarded straight out as this widget's signals, and eventFilter adds renameClicked for
 * double-clicks on the two name labels.
 */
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

// Plain menu icon for the unfocused look; applyLook swaps in the white one while the strip is
// focused.
const QString iconMenu = QStringLiteral(":/icons/toolbar/menu");
const QString iconMenuWhite = QStringLiteral(":/icons/toolbar/menuWhite");
// menuAboutToShow compares this exactly, case included, with the record's type; any other type
// leaves Configure Sockets disabled.
const QString terminationPanel = QStringLiteral("Termination Panel");

// Fills %1 with extra button rules and %2 with the hover colour. For example, an empty rule and
// #bfbfbf give "QToolButton { } QToolButton[popupMode="2"]:hover { background-color: #bfbfbf; }
// ...". The menu-indicator rule hides the drop-down arrow.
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
    , m_settings(settings)
    , m_properties(properties)
    , m_sheetStrip(QStringLiteral("background: #2b2b2b;"))
    , m_sheetStripFocused(QStringLiteral("background: #507DBC;"))
    , m_sheetLabelsFocused(QStringLiteral("color: #ffffff; border-right: 1px solid #2b2b2b; padding-left: 6px; "
                                          "padding-right: 6px; border-bottom: 1px solid #2b2b2b; border-top: 1px "
                                          "solid #2b2b2b"))
    , m_sheetLabels(QStringLiteral("color: #cccbcc; border-right: 1px solid #ababab; padding-left: 6px; "
                                   "padding-right: 6px; border-bottom: 1px solid #2b2b2b; border-top: 1px solid "
                                   "#2b2b2b"))
{
    setFixedHeight(20);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(m_sheetStrip);
    m_stripLayout = new QHBoxLayout(this);
    m_stripLayout->setSpacing(0);
    m_stripLayout->setContentsMargins(0, 0, 0, 0);

    // The button hands m_menu to setMenu, so the menu has to be built first.
    buildMenu();
    buildMenuButton();

    const Qt::Alignment leftAligned = Qt::AlignLeft | Qt::AlignVCenter;
    // Labels are appended in call order, so the strip reads: order number (50 px, centred), then
    // name, rack name, make, model and type (150 px each, left aligned).
    m_labelOrderNumber = addLabel(QStringLiteral("labelOrderNumber"), 50, Qt::AlignCenter, tr("Patchbay Order Number"));
    m_labelPatchName
        = addLabel(QStringLiteral("labelPatchName"), 150, leftAligned, tr("Patchbay Name\n(Double-click to rename)"));
    m_labelRackName = addLabel(QStringLiteral("labelRackName"), 150, leftAligned,
                               tr("Patchbay Rack Name\n(Double-click to rename)"));
    m_labelMake = addLabel(QStringLiteral("labelMake"), 150, leftAligned, tr("Patchbay Make"));
    m_labelModel = addLabel(QStringLiteral("labelModel"), 150, leftAligned, tr("Patchbay Model"));
    m_labelType = addLabel(QStringLiteral("labelType"), 150, leftAligned, tr("Patchbay Type"));
    // Only these two labels are filtered, so eventFilter turns a double-click on them, and on no
    // other label, into renameClicked.
    for (QLabel *label : {m_labelPatchName, m_labelRackName}) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }
    // At construction the texts are shown as stored, without trimming; a null record leaves all
    // six labels empty.
    showRecord(false);

    // Added last so it sits right of the labels; after the first applyLook it carries the label
    // sheet as well.
    m_spacer = new QWidget(this);
    m_stripLayout->addWidget(m_spacer);
}

void JLPatchbayInfoWidget::buildMenu()
{
    m_menu = new QMenu(this);
    if (m_settings)
        m_menu->setStyleSheet(m_settings->getStylesheetQMenu());
    // Each opening works out again which actions are enabled, and each closing clears the button's
    // hover state.
    connect(m_menu, &QMenu::aboutToHide, this, &JLPatchbayInfoWidget::menuAboutToClose);
    connect(m_menu, &QMenu::aboutToShow, this, &JLPatchbayInfoWidget::menuAboutToShow);

    m_actionRename
        = addAction(QStringLiteral("actionRename"), tr("Rename..."), QStringLiteral(":/icons/toolbar/rename"));
    connect(m_actionRename, &QAction::triggered, this, &JLPatchbayInfoWidget::renameClicked);
    m_actionDuplicate
        = addAction(QStringLiteral("actionDuplicate"), tr("Duplicate..."), QStringLiteral(":/icons/toolbar/duplicate"));
    connect(m_actionDuplicate, &QAction::triggered, this, &JLPatchbayInfoWidget::duplicateClicked);
    m_actionConfigureSockets = addAction(QStringLiteral("actionConfigureSockets"), tr("Configure Sockets..."),
                                         QStringLiteral(":/icons/toolbar/ethernetSocket"));
    connect(m_actionConfigureSockets, &QAction::triggered, this, &JLPatchbayInfoWidget::configureSocketsClicked);
    m_actionEditProperties = addAction(QStringLiteral("actionEditProperties"), tr("Edit Properties..."),
                                       QStringLiteral(":/icons/toolbar/settingsFaders"));
    connect(m_actionEditProperties, &QAction::triggered, this, &JLPatchbayInfoWidget::editPropertiesClicked);
    m_menu->addSeparator();
    m_actionChangeTemplate = addAction(QStringLiteral("actionChangeTemplate"), tr("Change Template..."),
                                       QStringLiteral(":/icons/toolbar/templates"));
    connect(m_actionChangeTemplate, &QAction::triggered, this, &JLPatchbayInfoWidget::changeTemplateClicked);
    m_actionChangeTemplate->setEnabled(m_changeTemplateEnabled);
}

QAction *JLPatchbayInfoWidget::addAction(const QString &objectName, const QString &text, const QString &icon)
{
    auto *action = new QAction(QIcon(icon), text, this);
    action->setObjectName(objectName);
    m_menu->addAction(action);
    return action;
}

void JLPatchbayInfoWidget::buildMenuButton()
{
    m_buttonMenu = new QToolButton(this);
    m_buttonMenu->setObjectName(QStringLiteral("buttonMenu"));
    m_buttonMenu->setFixedSize(20, 20);
    m_buttonMenu->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // InstantPopup is popupMode 2, the value the hover rule in menuButtonSheet selects on.
    m_buttonMenu->setPopupMode(QToolButton::InstantPopup);
    m_buttonMenu->setArrowType(Qt::NoArrow);
    m_buttonMenu->setIconSize(QSize(16, 16));
    m_buttonMenu->setIcon(QIcon(iconMenu));
    m_buttonMenu->setStyleSheet(menuButtonSheet(QString(), QStringLiteral("#bfbfbf")));
    m_buttonMenu->setFocusPolicy(Qt::NoFocus);
    m_buttonMenu->setMenu(m_menu);
    m_stripLayout->addWidget(m_buttonMenu);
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
    label->setStyleSheet(m_sheetLabels);
    m_stripLayout->addWidget(label);
    return label;
}

void JLPatchbayInfoWidget::showRecord(bool trimmed)
{
    // Without a record, all six labels are cleared rather than left showing the previous record.
    if (!m_properties) {
        for (QLabel *label :
             {m_labelOrderNumber, m_labelPatchName, m_labelRackName, m_labelMake, m_labelModel, m_labelType})
            label->clear();
        return;
    }
    // With trimmed set, "  Rack 1 " is shown as "Rack 1"; otherwise the text is shown unchanged.
    auto shown = [trimmed](const QString &text) { return trimmed ? text.trimmed() : text; };
    m_labelOrderNumber->setText(QString::number(m_properties->orderNumber));
    m_labelPatchName->setText(shown(m_properties->patchName));
    m_labelRackName->setText(shown(m_properties->patchRackName));
    m_labelMake->setText(shown(m_properties->patchMake));
    m_labelModel->setText(shown(m_properties->patchModel));
    // The type is shown as stored in both modes, never trimmed.
    m_labelType->setText(m_properties->patchType);
}

void JLPatchbayInfoWidget::updatePatchbayProperties(JLPatchbayProperties *properties)
{
    // The pointer is kept, not copied from. menuAboutToShow reads the same record later, so it
    // must stay alive or be replaced with null.
    this->m_properties = properties;
    showRecord(true);
}

void JLPatchbayInfoWidget::setFocus(const bool &on)
{
    if (on == m_focused)
        return;
    m_focused = on;
    applyLook();
}

void JLPatchbayInfoWidget::applyLook()
{
    // The strip sheet and the label sheet change together. The spacer gets the label sheet too, so
    // its colours follow the labels.
    setStyleSheet(m_focused ? m_sheetStripFocused : m_sheetStrip);
    const QString &labels = m_focused ? m_sheetLabelsFocused : m_sheetLabels;
    for (QWidget *widget : {static_cast<QWidget *>(m_labelOrderNumber), static_cast<QWidget *>(m_labelPatchName),
                            static_cast<QWidget *>(m_labelRackName), static_cast<QWidget *>(m_labelMake),
                            static_cast<QWidget *>(m_labelModel), static_cast<QWidget *>(m_labelType), m_spacer})
        widget->setStyleSheet(labels);
    m_buttonMenu->setIcon(QIcon(m_focused ? iconMenuWhite : iconMenu));
    // Applied in both states, so after the first call the button keeps a top border it lacked at
    // construction.
    const QString topBorder = QStringLiteral("border-top: 1px solid #2b2b2b ");
    m_buttonMenu->setStyleSheet(
        menuButtonSheet(topBorder, m_focused ? QStringLiteral("#BBD1EA") : QStringLiteral("#bfbfbf")));
}

void JLPatchbayInfoWidget::setChangeTemplateEnabled(const bool &on)
{
    m_changeTemplateEnabled = on;
    // The flag is kept as well because menuAboutToShow resets the action from it each time the
    // menu opens.
    m_actionChangeTemplate->setEnabled(on);
}

void JLPatchbayInfoWidget::menuAboutToShow()
{
    // Rename and duplicate are always offered; the other two depend on the current record and are
    // off when there is none.
    m_actionRename->setEnabled(true);
    m_actionDuplicate->setEnabled(true);
    m_actionConfigureSockets->setEnabled(m_properties && m_properties->patchType == terminationPanel);
    m_actionEditProperties->setEnabled(m_properties && m_properties->isCustom);
    m_actionChangeTemplate->setEnabled(m_changeTemplateEnabled);
}

void JLPatchbayInfoWidget::menuAboutToClose()
{
    // Clearing the under-mouse flag drops the :hover background from menuButtonSheet once the menu
    // has closed.
    m_buttonMenu->setAttribute(Qt::WA_UnderMouse, false);
}

bool JLPatchbayInfoWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Only left-button double-clicks count. The base filter's result is returned, so the event is
    // not consumed here.
    if (event->type() == QEvent::MouseButtonDblClick && (watched == m_labelPatchName || watched == m_labelRackName)
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        emit renameClicked();
    return QWidget::eventFilter(watched, event);
}
