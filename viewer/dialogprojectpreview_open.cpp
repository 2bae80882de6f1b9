#include "dialogprojectpreview.h"

#include "dialogprojectprint.h"
#include "jlcryptography.h"
#include "jljackloomproject.h"
#include "jljackloomsettings.h"
#include "jlpathdialog.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

#include <utility>

void DialogProjectPreview::openProject(const QString &path)
{
    QString text = JLCryptography::decryptFile(path, settings);
    if (text.isNull())
        QMessageBox::critical(this, tr("Error"), tr("Could not open Jackloom file."));
    else
        replaceProject(path, std::move(text));
    setProjectActionsEnabled(project != nullptr);
    initOptions();
    initListPatchbays();
    refreshPreview();
    applyZoom();
}

// The old project is deleted later: the preview items still point at its patchbays until the
// preview is rebuilt, and a message box may paint them in the meantime. The text goes into the new
// project, which lets it go once parsed. Without a project the title names no file.
void DialogProjectPreview::replaceProject(const QString &path, QString text)
{
    if (project) {
        project->deleteLater();
        project = nullptr;
    }
    QString errorMessage;
    int errorLine = 0;
    int errorColumn = 0;
    auto *opened = new JLJackloomProject(settings, std::move(text), &errorMessage, &errorLine, &errorColumn, this);
    if (!errorMessage.isNull()) {
        setMainWindowTitleProjectFile(QString());
        QMessageBox::critical(this, tr("Error"),
                              tr("Could not open Jackloom file.") + QLatin1Char('\n') + QString::number(errorLine)
                                  + QLatin1Char(',') + QString::number(errorColumn) + QStringLiteral(": ")
                                  + errorMessage);
        opened->deleteLater();
        return;
    }
    project = opened;
    setMainWindowTitleProjectFile(path);
}

void DialogProjectPreview::setMainWindowTitleProjectFile(const QString &path)
{
    QString title;
    if (!path.isEmpty())
        title = QFileInfo(path).completeBaseName() + QStringLiteral(" - ");
    setWindowTitle(title + settings->getJackloomName());
    setWindowFilePath(path);
    setWindowIcon(QIcon(":/icons/application/JackloomDocument64x64"));
}

void DialogProjectPreview::openProjectFromCommandLine(int argc, char **argv)
{
    if (argc < 2)
        return;
    const QString path = QString::fromUtf8(argv[1]);
    if (QFileInfo::exists(path))
        openProject(path);
}

void DialogProjectPreview::actionOpen_clicked()
{
    // An empty documents folder leaves the dialog in its own default folder.
    const QString path = JLPathDialog::getOpenFileName(this, tr("Open Jackloom Project"), settings->folderDocuments(),
                                                       settings->getJackloomProjectFileDialogFilter());
    if (!path.isEmpty())
        openProject(path);
}

void DialogProjectPreview::actionPrint_clicked()
{
    if (!project)
        return;
    DialogProjectPrint dialog(settings, project, options, this);
    dialog.exec();
    options = dialog.getPrintOptions();
    options.rowIndex = -1;
}

bool DialogProjectPreview::event(QEvent *e)
{
    if (e->type() == QEvent::FileOpen && settings->isJackloomViewer()) {
        openProject(static_cast<QFileOpenEvent *>(e)->file());
        return true;
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        e->accept();
        return true;
    }
    return QDialog::event(e);
}

void DialogProjectPreview::dragEnterEvent(QDragEnterEvent *event)
{
    if (settings->isJackloomViewer() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void DialogProjectPreview::dragMoveEvent(QDragMoveEvent *event)
{
    if (settings->isJackloomViewer() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void DialogProjectPreview::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
}

void DialogProjectPreview::dropEvent(QDropEvent *event)
{
    if (!settings->isJackloomViewer() || !event->mimeData()->hasUrls())
        return;
    // Accepted before opening: a failed open shows a modal box, and the drag source should not wait on it.
    event->acceptProposedAction();
    openProject(event->mimeData()->urls().constFirst().toLocalFile());
}
