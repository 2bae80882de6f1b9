// Horizontal header of every cell table: a plain header in the interface font.
#ifndef JLHEADERVIEW_H
#define JLHEADERVIEW_H

#include <QHeaderView>

class JLJackloomSettings;

class JLHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    // The settings are not owned.
    JLHeaderView(JLJackloomSettings *settings, Qt::Orientation orientation, QWidget *parent = nullptr);

private:
    JLJackloomSettings *m_settings = nullptr;
};

#endif // JLHEADERVIEW_H
