// Calls on the desktop around us that differ between macOS and the Linux desktops.
#ifndef JLPLATFORM_H
#define JLPLATFORM_H

#include <QDateTime>
#include <QString>

class JLPlatform
{
public:
    JLPlatform() = default;

    // Sets the file's time stamp with the system's touch; blocks for at most 30 seconds.
    static void touchFile(const QString &path, const QDateTime &when);
    // Shows the file in the desktop's file manager; a path that does not exist changes nothing.
    static void revealInFileManager(const QString &path);
};

#endif // JLPLATFORM_H
