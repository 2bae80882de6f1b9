/*
 * Header that takes the interface font from the settings when settings are given.
 */
#include "jlheaderview.h"

#include "jljackloomsettings.h"

JLHeaderView::JLHeaderView(JLJackloomSettings *settings, Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
    , m_settings(settings)
{
    if (settings)
        setFont(settings->getUiFont());
}
