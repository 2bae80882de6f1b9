// The program's QApplication: loads the resource fonts, applies the application style sheet, passes
// the desktop's file-open requests on to the main window, and ends the program with a fatal message
// when an exception escapes an event handler. GUI thread only.
#ifndef APPLICATION_H
#define APPLICATION_H

#include <QApplication>
#include <QString>

class JLJackloomSettings;

class Application : public QApplication
{
public:
    Application(int &argc, char **argv, JLJackloomSettings *settings);
    ~Application() override;

    bool event(QEvent *e) override;
    bool notify(QObject *receiver, QEvent *e) override;

    // Not owned; file-open events are dropped while it is null.
    QObject *fileOpenReceiver;

private:
    void loadResourceFonts();
    static QString buildStyleSheet(const QString &fontFamily, int fontSize);

    JLJackloomSettings *m_settings;
};

#endif // APPLICATION_H
