// Plays the user in the modal dialogs that the timed road opens: in the print dialog it chooses the
// PDF printer and A4 and presses Save to PDF; in a save dialog it enters the path it was given; any
// message box is closed and its text kept, since the road should show none.
//
// It notes when it first saw the print dialog (the dialog has built its preview by then) and when it
// accepted the last save dialog, so that the time after that moment is the save alone. A dialog that
// stays open long after it was answered is closed and reported, so a broken road ends the run instead
// of hanging it. GUI thread only.
#ifndef JLBENCHDIALOGDRIVER_H
#define JLBENCHDIALOGDRIVER_H

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>

class QFileDialog;
class QMessageBox;
class QWidget;

class JLBenchDialogDriver : public QObject
{
public:
    using Clock = std::chrono::steady_clock;

    JLBenchDialogDriver();
    ~JLBenchDialogDriver() override;

    // The path the next save dialog gets.
    void expectSave(const QString &path);

    Clock::time_point printDialogSeenAt() const;
    Clock::time_point saveAcceptedAt() const;
    QStringList messages() const;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void answerPrintDialog(QWidget *dialog);
    void answerSaveDialog(QFileDialog *dialog);
    void closeMessageBox(QMessageBox *box);
    void giveUpOn(QWidget *modal);

    int m_timerId = 0;
    QPointer<QWidget> m_handled; // answered, waiting to close
    Clock::time_point m_handledAt;
    QString m_savePath;
    Clock::time_point m_printDialogSeenAt;
    Clock::time_point m_saveAcceptedAt;
    QStringList m_messages;
};

#endif // JLBENCHDIALOGDRIVER_H
