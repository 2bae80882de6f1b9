// Calls on the desktop around us that differ between macOS and the Linux desktops.
#ifndef JLPLATFORM_H
#define JLPLATFORM_H

#include <QDateTime>
#include <QString>

#include <functional>

class JLPlatform
{
public:
    JLPlatform() = default;

    // Sets the file's time stamp with the system's touch; blocks for at most 30 seconds.
    static void touchFile(const QString &path, const QDateTime &when);
    // The time stamp that touchFile sets: the birth time on macOS; Linux cannot set a birth time and
    // touch sets the modification time, so that is the stamp there. Invalid when the file is missing.
    static QDateTime fileTimeStamp(const QString &path);
    // Shows the file in the desktop's file manager; a path that does not exist changes nothing.
    static void revealInFileManager(const QString &path);
    // Style-sheet unit of interface font sizes. The forms are laid out for macOS, where a point of
    // interface text is one logical pixel; at the 96 dpi of other desktops a point is 1.33 pixels
    // and the text would overflow the forms' fixed sizes, so there sizes are given in pixels.
    static QString interfaceFontUnit();

    // Hands a local file to the desktop's opener (on macOS "open", started detached in the file's folder;
    // elsewhere xdg-open, waited for at most a few seconds). The file is never run by us and no shell is
    // involved. False when the opener could not be started or reported a failure.
    static bool openWithDesktop(const QString &path);
    // Tests put a recording opener in place of the desktop's; an empty function puts the desktop's back.
    using DesktopOpener = std::function<bool(const QString &absolutePath)>;
    static void setDesktopOpener(const DesktopOpener &opener);

    // Hands the heap's free pages back to the system after a large release. glibc keeps freed memory
    // in its arenas (one more per thread that allocated) until told; macOS's allocator returns it itself.
    static void releaseFreeMemory();
};

#endif // JLPLATFORM_H
