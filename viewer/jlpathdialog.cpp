/*
 * Sends every open or save path prompt through one hook: ask calls the installed Asker when it
 * holds a function and otherwise falls back to QFileDialog's static dialogs, picked by the
 * request's mode. setAsker swaps the hook for all later calls.
 */
#include "jlpathdialog.h"

#include <QFileDialog>

namespace {

JLPathDialog::Asker &asker()
{
    // Function-local static, so it exists on first use. It starts empty, which means the real file
    // dialog.
    static JLPathDialog::Asker installed;
    return installed;
}

QString askFileDialog(QWidget *parent, const JLPathDialog::Request &request)
{
    if (request.mode == JLPathDialog::Mode::Open)
        return QFileDialog::getOpenFileName(parent, request.caption, request.folder, request.filter);
    return QFileDialog::getSaveFileName(parent, request.caption, request.folder, request.filter);
}

} // namespace

QString JLPathDialog::getOpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                                      const QString &filter)
{
    return ask(parent, {Mode::Open, caption, folder, filter});
}

QString JLPathDialog::getSaveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                      const QString &filter)
{
    return ask(parent, {Mode::Save, caption, folder, filter});
}

void JLPathDialog::setAsker(const Asker &replacement)
{
    asker() = replacement;
}

QString JLPathDialog::ask(QWidget *parent, const Request &request)
{
    if (asker())
        return asker()(parent, request);
    return askFileDialog(parent, request);
}
