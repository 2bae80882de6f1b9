// Downloads the installer that an update record names into the downloads folder, after a connection test.
// The owner runs it with exec and deletes it with deleteLater afterwards. Accepted only after a complete
// download, with the closed file in downloadingFile(); every failure and Cancel end it rejected, with no
// partial file left. Runs entirely on the GUI thread.
#ifndef DIALOGJACKLOOMDOWNLOAD_H
#define DIALOGJACKLOOMDOWNLOAD_H

#include "jljackloomserver.h"

#include <QDialog>
#include <QNetworkReply>

class JLJackloomSettings;
class QFile;
class QNetworkAccessManager;

namespace Ui {
class DialogJackloomDownload;
}

class DialogJackloomDownload : public QDialog
{
    Q_OBJECT
public:
    DialogJackloomDownload(JLJackloomSettings *settings, const JLJackloomServer::JackloomCurrentVersion &currentVersion,
                           QWidget *parent);
    ~DialogJackloomDownload() override;

    void startDownloadProcess();
    QFile *downloadingFile() const;

private slots:
    void on_pushButtonCancel_clicked();
    void resultCheckForInternet(QNetworkReply *reply);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void downloadReadyRead();
    void networkError(QNetworkReply::NetworkError code);
    void downloadFinished();

private:
    void step1CheckForInternet();
    void step3StartDownload();
    QString checkedLocalPath();
    bool createLocalFile(const QString &path);
    void startRequest(const QUrl &address);
    void failDownload(const QString &title, const QString &text);
    void removePartialFile();

    Ui::DialogJackloomDownload *m_ui;
    JLJackloomSettings *m_settings;
    JLJackloomServer::JackloomCurrentVersion m_currentVersion;
    QNetworkAccessManager *m_manager;
    QNetworkReply *m_reply = nullptr;
    QFile *m_file = nullptr;
    bool m_cancelled = false;
};

#endif // DIALOGJACKLOOMDOWNLOAD_H
