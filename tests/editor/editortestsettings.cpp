/*
 * Makes the editor tests' settings once, on first call, inside an isolated home held in a
 * function-local static until the program ends.
 */
#include "editortestsettings.h"

#include "jljackloomsettings.h"
#include "jltestisolatedhome.h"

#include <QFontDatabase>
#include <QString>

JLJackloomSettings *EditorTests::settings()
{
    static JLTest::IsolatedHome home;
    if (!home.settings()) {
        // The program stops here when no temporary home folder can be made.
        if (!home.isValid())
            qFatal("The editor tests cannot make a temporary home folder");
        home.makeSettings(QString(), false)->listFontFamilies = QFontDatabase::families();
    }
    return home.settings();
}
