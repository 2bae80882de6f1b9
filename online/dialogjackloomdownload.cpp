#include "dialogjackloomdownload.h"
#include "ui_dialogjackloomdownload.h"

#include "jljackloomcommon.h"
#include "jljackloomsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace {

// The installer's name comes from the server and becomes a path in the user's downloads folder,
// so it must name one file right there and nothing else. A leading ":" would make it a path into
// the program's own resources.
bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String(".."))
        || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.startsWith(QLatin1Char(':')))
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool isSecureAddress(const QUrl &address)
{
    return address.isValid() && address.scheme() == QLatin1String("https") && !address.host().isEmpty();
}

} // namespace

// The manager follows the application's proxy settings; no request chooses a proxy of its own.
DialogJackloomDownload::DialogJackloomDownload(JLJackloomSettings *settings,
                                               const JLJackloomServer::JackloomCurrentVersion &currentVersion,
                                               QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::DialogJackloomDownload)
    , m_settings(settings)
    , m_currentVersion(currentVersion)
    , m_manager(nullptr)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    m_manager = new QNetworkAccessManager(this);
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    // Escape rejects the dialog too: whatever ends it, a running download stops and leaves no partial file.
    connect(this, &QDialog::rejected, this, [this] {
        if (m_cancelled)
            return;
        m_cancelled = true;
        if (m_reply)
            m_reply->abort();
    });
    step1CheckForInternet();
}

DialogJackloomDownload::~DialogJackloomDownload()
{
    delete m_ui;
}

void DialogJackloomDownload::startDownloadProcess()
{
    step1CheckForInternet();
}

QFile *DialogJackloomDownload::downloadingFile() const
{
    return m_file;
}

void DialogJackloomDownload::step1CheckForInternet()
{
    m_ui->labelStatus->setText(tr("Checking internet connection..."));
    m_ui->progressBar->setValue(1);
    connect(m_manager, &QNetworkAccessManager::finished, this, &DialogJackloomDownload::resultCheckForInternet);
    m_manager->get(QNetworkRequest(m_settings->getUrlConnectionTest()));
}

void DialogJackloomDownload::resultCheckForInternet(QNetworkReply *probeReply)
{
    disconnect(m_manager, &QNetworkAccessManager::finished, this, &DialogJackloomDownload::resultCheckForInternet);
    // An answer that arrives after Cancel belongs to a dialog that has already ended.
    if (m_cancelled)
        return;
    if (probeReply->error() != QNetworkReply::NoError) {
        QMessageBox::critical(this, tr("Error"), tr("No Internet connection detected."), QMessageBox::Ok);
        reject();
        return;
    }
    step3StartDownload();
}

void DialogJackloomDownload::step3StartDownload()
{
    m_ui->progressBar->setValue(m_ui->progressBar->maximum());
    m_ui->labelStatus->setText(tr("Downloading Jackloom v%1...").arg(m_currentVersion.latestVersion.toString()));
    m_ui->progressBarDownloadProgress->setValue(0);
    if (m_reply) {
        m_reply->deleteLater();
        m_reply = nullptr;
    }

    const QUrl address(m_currentVersion.downloadUrl.toString() + m_currentVersion.filename, QUrl::TolerantMode);
    const QString path = checkedLocalPath();
    if (path.isEmpty())
        return;
    if (!isSecureAddress(address)) {
        failDownload(tr("Download Error"),
                     tr("The installer's address is not a secure (https) address: %1").arg(address.toDisplayString()));
        return;
    }
    const QFileInfo existing(path);
    if (existing.exists() || existing.isSymLink())
        QFile::remove(path);
    if (!createLocalFile(path))
        return;
    startRequest(address);
}

// Shows the box and rejects the dialog when there is no downloads folder or the server's file name is unsafe.
QString DialogJackloomDownload::checkedLocalPath()
{
    const QString folder = m_settings->folderDownloads();
    QString reason;
    if (folder.isEmpty())
        reason = tr("No downloads folder was found.");
    else if (!isPlainFileName(m_currentVersion.filename))
        reason = tr("The server did not name a plain file for the installer.");
    if (reason.isEmpty())
        return QDir(folder).filePath(m_currentVersion.filename);
    QMessageBox::critical(this, tr("Error"), tr("Could not create local file.") + QLatin1Char('\n') + reason,
                          QMessageBox::Ok);
    reject();
    return QString();
}

bool DialogJackloomDownload::createLocalFile(const QString &path)
{
    m_file = new QFile(path, this);
    // Unbuffered, so a full disk shows at the write that failed.
    if (m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    QMessageBox::critical(this, tr("Error"),
                          tr("Could not create local file.") + QLatin1Char('\n') + m_file->errorString(),
                          QMessageBox::Ok);
    m_file->deleteLater();
    m_file = nullptr;
    reject();
    return false;
}

void DialogJackloomDownload::startRequest(const QUrl &address)
{
    m_cancelled = false;
    m_reply = m_manager->get(QNetworkRequest(address));
    connect(m_reply, &QNetworkReply::downloadProgress, this, &DialogJackloomDownload::downloadProgress);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &DialogJackloomDownload::networkError);
    connect(m_reply, &QNetworkReply::finished, this, &DialogJackloomDownload::downloadFinished);
    connect(m_reply, &QNetworkReply::readyRead, this, &DialogJackloomDownload::downloadReadyRead);
}

void DialogJackloomDownload::downloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    if (m_cancelled)
        return;
    m_ui->labelStatusDownloadProgress->setText(JLJackloomCommon::fileHumanSize(bytesReceived) + QStringLiteral(" / ")
                                               + JLJackloomCommon::fileHumanSize(bytesTotal));
    m_ui->progressBarDownloadProgress->setMaximum(static_cast<int>(bytesTotal));
    m_ui->progressBarDownloadProgress->setValue(static_cast<int>(bytesReceived));
}

void DialogJackloomDownload::downloadReadyRead()
{
    if (!m_file || !m_reply || m_cancelled)
        return;
    const QByteArray data = m_reply->readAll();
    if (m_file->write(data) != data.size())
        failDownload(tr("Error"),
                     tr("Could not write the installer to the local file.") + QLatin1Char('\n')
                         + m_file->errorString());
}

void DialogJackloomDownload::networkError(QNetworkReply::NetworkError)
{
    if (m_cancelled || !m_reply)
        return;
    failDownload(tr("Download Error"), m_reply->errorString());
}

// Stops the download and removes the partial file before the box opens: the reply's finished signal,
// delivered while the box is open, then finds the download cancelled and cannot accept the dialog.
void DialogJackloomDownload::failDownload(const QString &title, const QString &text)
{
    m_cancelled = true;
    if (m_reply)
        m_reply->abort();
    removePartialFile();
    QMessageBox::critical(this, title, text, QMessageBox::Ok);
    reject();
}

void DialogJackloomDownload::on_pushButtonCancel_clicked()
{
    m_cancelled = true;
    if (m_reply)
        m_reply->abort();
    reject();
}

void DialogJackloomDownload::downloadFinished()
{
    if (!m_reply)
        return;
    if (!m_cancelled && m_reply->error() == QNetworkReply::NoError) {
        if (m_reply->bytesAvailable() > 0)
            downloadReadyRead();
    }
    if (m_cancelled) {
        removePartialFile();
        m_reply->deleteLater();
        m_reply = nullptr;
        return;
    }
    // A reply that ended with an error is a failure even when no error signal reached us.
    if (m_reply->error() != QNetworkReply::NoError) {
        failDownload(tr("Download Error"), m_reply->errorString());
        return;
    }
    m_ui->progressBarDownloadProgress->setValue(100);
    m_file->flush();
    m_file->close();
    m_reply->deleteLater();
    m_reply = nullptr;
    if (m_file->error() != QFileDevice::NoError) {
        failDownload(tr("Error"),
                     tr("Could not write the installer to the local file.") + QLatin1Char('\n')
                         + m_file->errorString());
        return;
    }
    accept();
}

void DialogJackloomDownload::removePartialFile()
{
    if (!m_file)
        return;
    m_file->close();
    m_file->remove();
    m_file->deleteLater();
    m_file = nullptr;
}
