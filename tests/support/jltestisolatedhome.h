// A home folder of the test program's own: HOME points into a temporary folder and Qt's standard paths
// run in test mode, so no test reads or writes the user's settings, templates or documents. It also
// makes the settings object the tests share over that home.
#ifndef JLTESTISOLATEDHOME_H
#define JLTESTISOLATEDHOME_H

#include <QString>
#include <QTemporaryDir>

#include <memory>

class JLJackloomSettings;

namespace JLTest {

class IsolatedHome
{
public:
    enum class Documents { Absent, Present };
    enum class Server { Configured, None };

    // Points HOME at a new temporary folder at once; a Documents folder in it on request.
    explicit IsolatedHome(Documents documents = Documents::Absent);
    ~IsolatedHome();
    IsolatedHome(const IsolatedHome &) = delete;
    IsolatedHome &operator=(const IsolatedHome &) = delete;

    // False when the folder could not be made; check it in initTestCase.
    bool isValid() const { return m_valid; }
    QString path() const { return m_folder.path(); }

    // A new settings object over this home (the earlier one goes). Server::None leaves out the server the
    // build configures, for tests that must never reach out.
    JLJackloomSettings *makeSettings(const QString &hardwareId, bool viewer, Server server = Server::Configured);
    JLJackloomSettings *settings() const { return m_settings.get(); }
    void dropSettings();

private:
    QTemporaryDir m_folder;
    bool m_valid = false;
    std::unique_ptr<JLJackloomSettings> m_settings;
};

} // namespace JLTest

#endif // JLTESTISOLATEDHOME_H
