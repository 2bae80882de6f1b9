// Conversion of the single user-templates file of older versions into one file per template.
#include "jljackloomtemplates.h"

#include "jlcryptography.h"
#include "jljackloomsettings.h"
#include "jljackloomtemplatesloadcontroller.h"
#include "jljackloomtemplatesxmlparser.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QProgressDialog>

#include <memory>

namespace {

// Tools and tests convert without a GUI; only a widget application can show the dialog.
std::unique_ptr<QProgressDialog> makeConversionDialog(const int &total)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    auto dialog = std::make_unique<QProgressDialog>(
        QCoreApplication::translate("JLJackloomTemplates", "Converting user templates..."),
        QCoreApplication::translate("JLJackloomTemplates", "Abort"), 0, total);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    // Shown from the first template on, so that Abort answers at once however short the conversion.
    dialog->setMinimumDuration(0);
    return dialog;
}

} // namespace

void JLJackloomTemplates::convertLegacyUserTemplatesFile()
{
    const QList<JLPatchbayProperties *> records = readLegacyUserTemplates();
    // Only a complete conversion retires the legacy file; otherwise the next start converts again.
    if (!records.isEmpty() && writeLegacyUserTemplates(records))
        retireLegacyUserTemplatesFile();
    for (JLPatchbayProperties *record : records)
        JLJackloomTemplatesLoadController::releaseTemplate(record);
}

QList<JLPatchbayProperties *> JLJackloomTemplates::readLegacyUserTemplates()
{
    QString errorMessage;
    int errorLine = 0;
    int errorColumn = 0;
    QList<JLPatchbayProperties *> records = JLJackloomTemplatesXMLParser::parseTemplateXML(
        m_settings, JLCryptography::decryptFile(m_settings->getUserTemplatesFilePath(), m_settings), &errorMessage,
        &errorLine, &errorColumn);
    if (errorMessage.isEmpty())
        return records;
    qCritical() << "Legary user templates file buggered:" << errorMessage;
    for (JLPatchbayProperties *record : std::as_const(records))
        JLJackloomTemplatesLoadController::releaseTemplate(record);
    return {};
}

bool JLJackloomTemplates::writeLegacyUserTemplates(const QList<JLPatchbayProperties *> &records)
{
    std::unique_ptr<QProgressDialog> dialog = makeConversionDialog(records.size());
    bool complete = true;
    for (qsizetype index = 0; index < records.size(); ++index) {
        JLPatchbayProperties *record = records.at(index);
        if (dialog) {
            dialog->setValue(int(index) + 1);
            dialog->setLabelText(tr("Please wait...\n\nConverting user template: ") + record->patchMake
                                 + QLatin1Char(' ') + record->patchModel);
            if (dialog->wasCanceled())
                return false;
        }
        complete = writeTemplateFile(record, templateFilePath(record, true)) && complete;
    }
    return complete;
}

void JLJackloomTemplates::retireLegacyUserTemplatesFile()
{
    const QString legacyPath = m_settings->getUserTemplatesFilePath();
    const QString retiredPath = legacyPath + QStringLiteral(".old");
    // A ".old" left by an earlier conversion would block the rename and bring the conversion back at every
    // start; the legacy file holds everything it held, so it gives way.
    QFile::remove(retiredPath);
    QFile::rename(legacyPath, retiredPath);
}
