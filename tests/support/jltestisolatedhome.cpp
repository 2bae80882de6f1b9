#include "jltestisolatedhome.h"

#include "jljackloomsettings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

namespace JLTest {

IsolatedHome::IsolatedHome(Documents documents)
{
    m_valid = m_folder.isValid()
        && (documents == Documents::Absent || QDir(m_folder.path()).mkpath(QStringLiteral("Documents")));
    if (!m_valid)
        return;
    qputenv("HOME", QFile::encodeName(m_folder.path()));
    // Test mode moves the configuration and data folders under HOME; these would point elsewhere.
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DOCUMENTS_DIR");
    QStandardPaths::setTestModeEnabled(true);
}

// The settings object may still write into the folder, so it goes first.
IsolatedHome::~IsolatedHome()
{
    dropSettings();
}

JLJackloomSettings *IsolatedHome::makeSettings(const QString &hardwareId, bool viewer, Server server)
{
    dropSettings();
    if (server == Server::None)
        m_settings = std::make_unique<JLJackloomSettings>(hardwareId, viewer, QUrl(), QUrl());
    else
        m_settings = std::make_unique<JLJackloomSettings>(hardwareId, viewer);
    return m_settings.get();
}

void IsolatedHome::dropSettings()
{
    m_settings.reset();
}

} // namespace JLTest
