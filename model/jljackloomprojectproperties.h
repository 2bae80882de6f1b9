// Descriptive properties of a project; a plain value copied member by member.
#ifndef JLJACKLOOMPROJECTPROPERTIES_H
#define JLJACKLOOMPROJECTPROPERTIES_H

#include <QString>
#include <QVersionNumber>

class JLJackloomProjectProperties
{
public:
    QVersionNumber versionNumber;
    QString projectName;
    QString projectLocation;
    QString clientName;
    QString clientNumber;
    QString clientEmail;
    QString address;
    QString revision;
    QString notes;
};

#endif // JLJACKLOOMPROJECTPROPERTIES_H
