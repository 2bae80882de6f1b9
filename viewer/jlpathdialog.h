// Where the windows ask the user for a file path: one place, so a test can answer in place of the dialog.
// By default it is QFileDialog's own dialog. GUI thread only.
#ifndef JLPATHDIALOG_H
#define JLPATHDIALOG_H

#include <QString>

#include <functional>

class QWidget;

class JLPathDialog
{
public:
    enum class Mode {
        Open, // an existing file
        Save, // a file to write, new or not
    };

    // What a window asks for: the dialog's caption, starting folder and name filters.
    struct Request
    {
        Mode mode = Mode::Open;
        QString caption;
        QString folder;
        QString filter;
    };

    // The chosen path, empty when the user cancelled.
    static QString getOpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                                   const QString &filter);
    static QString getSaveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                   const QString &filter);

    // Tests put their own answer in place of the dialog; an empty function puts the dialog back.
    using Asker = std::function<QString(QWidget *parent, const Request &request)>;
    static void setAsker(const Asker &asker);

private:
    static QString ask(QWidget *parent, const Request &request);
};

#endif // JLPATHDIALOG_H
