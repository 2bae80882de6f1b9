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
    , ui(new Ui::DialogJackloomDownload)
    , settings(settings)
    , currentVersion(currentVersion)
    , manager(nullptr)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    manager = new QNetworkAccessManager(this);
    manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    // Escape rejects the dialog too: whatever ends it, a running download stops and leaves no partial file.
    connect(this, &QDialog::rejected, this, [this] {
        if (cancelled)
            return;
        cancelled = true;
        if (reply)
            reply->abort();
    });
    step1CheckForInternet();
}

DialogJackloomDownload::~DialogJackloomDownload()
{
    delete ui;
}

void DialogJackloomDownload::startDownloadProcess()
{
    step1CheckForInternet();
}

QFile *DialogJackloomDownload::downloadingFile() const
{
    return file;
}

void DialogJackloomDownload::step1CheckForInternet()
{
    ui->labelStatus->setText(tr("Checking internet connection..."));
    ui->progressBar->setValue(1);
    connect(manager, &QNetworkAccessManager::finished, this, &DialogJackloomDownload::resultCheckForInternet);
    manager->get(QNetworkRequest(settings->getUrlConnectionTest()));
}

void DialogJackloomDownload::resultCheckForInternet(QNetworkReply *probeReply)
{
    disconnect(manager, &QNetworkAccessManager::finished, this, &DialogJackloomDownload::resultCheckForInternet);
    // An answer that arrives after Cancel belongs to a dialog that has already ended.
    if (cancelled)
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
    ui->progressBar->setValue(ui->progressBar->maximum());
    ui->labelStatus->setText(tr("Downloading Jackloom v%1...").arg(currentVersion.latestVersion.toString()));
    ui->progressBarDownloadProgress->setValue(0);
    if (reply) {
        reply->deleteLater();
        reply = nullptr;
    }

    const QUrl address(currentVersion.downloadUrl.toString() + currentVersion.filename, QUrl::TolerantMode);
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
    const QString folder = settings->folderDownloads();
    QString reason;
    if (folder.isEmpty())
        reason = tr("No downloads folder was found.");
    else if (!isPlainFileName(currentVersion.filename))
        reason = tr("The server did not name a plain file for the installer.");
    if (reason.isEmpty())
        return QDir(folder).filePath(currentVersion.filename);
    QMessageBox::critical(this, tr("Error"), tr("Could not create local file.") + QLatin1Char('\n') + reason,
                          QMessageBox::Ok);
    reject();
    return QString();
}

bool DialogJackloomDownload::createLocalFile(const QString &path)
{
    file = new QFile(path, this);
    // Unbuffered, so a full disk shows at the write that failed.
    if (file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    QMessageBox::critical(this, tr("Error"),
                          tr("Could not create local file.") + QLatin1Char('\n') + file->errorString(),
                          QMessageBox::Ok);
    file->deleteLater();
    file = nullptr;
    reject();
    return false;
}

void DialogJackloomDownload::startRequest(const QUrl &address)
{
    cancelled = false;
    reply = manager->get(QNetworkRequest(address));
    connect(reply, &QNetworkReply::downloadProgress, this, &DialogJackloomDownload::downloadProgress);
    connect(reply, &QNetworkReply::errorOccurred, this, &DialogJackloomDownload::networkError);
    connect(reply, &QNetworkReply::finished, this, &DialogJackloomDownload::downloadFinished);
    connect(reply, &QNetworkReply::readyRead, this, &DialogJackloomDownload::downloadReadyRead);
}

void DialogJackloomDownload::downloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    if (cancelled)
        return;
    ui->labelStatusDownloadProgress->setText(JLJackloomCommon::fileHumanSize(bytesReceived) + QStringLiteral(" / ")
                                             + JLJackloomCommon::fileHumanSize(bytesTotal));
    ui->progressBarDownloadProgress->setMaximum(static_cast<int>(bytesTotal));
    ui->progressBarDownloadProgress->setValue(static_cast<int>(bytesReceived));
}

void DialogJackloomDownload::downloadReadyRead()
{
    if (!file || !reply || cancelled)
        return;
    const QByteArray data = reply->readAll();
    if (file->write(data) != data.size())
        failDownload(tr("Error"),
                     tr("Could not write the installer to the local file.") + QLatin1Char('\n') + file->errorString());
}

void DialogJackloomDownload::networkError(QNetworkReply::NetworkError)
{
    if (cancelled || !reply)
        return;
    failDownload(tr("Download Error"), reply->errorString());
}

// Stops the download and removes the partial file before the box opens: the reply's finished signal,
// delivered while the box is open, then finds the download cancelled and cannot accept the dialog.
void DialogJackloomDownload::failDownload(const QString &title, const QString &text)
{
    cancelled = true;
    if (reply)
        reply->abort();
    removePartialFile();
    QMessageBox::critical(this, title, text, QMessageBox::Ok);
    reject();
}

void DialogJackloomDownload::on_pushButtonCancel_clicked()
{
    cancelled = true;
    if (reply)
        reply->abort();
    reject();
}

void DialogJackloomDownload::downloadFinished()
{
    if (!reply)
        return;
    if (!cancelled && reply->error() == QNetworkReply::NoError) {
        if (reply->bytesAvailable() > 0)
            downloadReadyRead();
    }
    if (cancelled) {
        removePartialFile();
        reply->deleteLater();
        reply = nullptr;
        return;
    }
    // A reply that ended with an error is a failure even when no error signal reached us.
    if (reply->error() != QNetworkReply::NoError) {
        failDownload(tr("Download Error"), reply->errorString());
        return;
    }
    ui->progressBarDownloadProgress->setValue(100);
    file->flush();
    file->close();
    reply->deleteLater();
    reply = nullptr;
    if (file->error() != QFileDevice::NoError) {
        failDownload(tr("Error"),
                     tr("Could not write the installer to the local file.") + QLatin1Char('\n') + file->errorString());
        return;
    }
    accept();
}

void DialogJackloomDownload::removePartialFile()
{
    if (!file)
        return;
    file->close();
    file->remove();
    file->deleteLater();
    file = nullptr;
}
