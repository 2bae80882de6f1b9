/*
 * Sets up the program's QApplication and routes two kinds of events through it. The constructor
 * registers the update-check result type for queued signals and loads the fonts bundled under
 * ":/fonts". It then stores the full family list in the settings and applies one style sheet built
 * from the settings' UI font. Desktop file-open events go to the object in fileOpenReceiver.
 * notify turns an exception that escapes event delivery into a fatal message naming the error, the
 * event type and the receiver.
 */
#include "application.h"

#include "jljackloomserver.h"
#include "jljackloomsettings.h"
#include "jlplatform.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QMetaType>

#include <exception>
#include <typeinfo>

Application::Application(int &argc, char **argv, JLJackloomSettings *settings)
    : QApplication(argc, argv)
    , fileOpenReceiver(nullptr)
    , m_settings(settings)
{
    qputenv("QT_MAC_DISABLE_DARK_MODE", "1");
    // The update check hands its result across threads in a queued signal.
    qRegisterMetaType<JLJackloomServer::JackloomCurrentVersion>("JackloomCurrentVersion");
    // Fonts are registered before families() is read, so the bundled families appear in the list
    // kept in the settings.
    loadResourceFonts();
    settings->listFontFamilies = QFontDatabase::families();
    // Built after the bundled fonts are registered, so a bundled family named as the UI font
    // resolves when the sheet is applied.
    setStyleSheet(buildStyleSheet(settings->getUiFontFamily(), settings->getUiFontSize()));
}

Application::~Application() = default;

// Entries that are not fonts (the subfolders themselves) simply fail to load.
void Application::loadResourceFonts()
{
    // Subdirectories makes the iterator walk every level below ":/fonts". addApplicationFont's
    // result is ignored, so a failure only skips that one entry.
    QDirIterator fonts(QStringLiteral(":/fonts"), QDirIterator::Subdirectories);
    while (fonts.hasNext())
        QFontDatabase::addApplicationFont(fonts.next());
}

// The sheet has two markers: %1 becomes the family in single quotes, and %2 becomes the size
// followed by the platform's interface font unit. For family X and size 13, the first rule reads
// "font-family: 'X'; font-size: 13" plus that unit. box and boxWithHeight are pasted into several
// rules, so editing them restyles spin boxes, line edits, push buttons and dialog buttons
// together.
QString Application::buildStyleSheet(const QString &fontFamily, int fontSize)
{
    const QString box = QStringLiteral("background-color: #4c4c4c; color: #ffffff; border: 1px solid #363636; "
                                       "border-bottom: 1px solid #282828; border-radius: 5px; padding: 2px;");
    // Starts with its own %2, so every rule that includes boxWithHeight also takes the UI font
    // size.
    const QString boxWithHeight = QStringLiteral("font-size: %2; ") + box + QStringLiteral(" height: 20px;");
    const QString sheet
        = QStringLiteral("* { font-family: %1; font-size: %2; font-weight: regular; }"
                         " *:disabled { color: #999999 !important; }"
                         " QMainWindow::separator { width: 1; height: 1; color: black; }"
                         "QDialog, QProgressDialog { background-color: #555555; }"
                         " QToolTip { font-size: %2; background-color: #4c4c4c; color: #cccbcc; "
                         "border: 1px solid #363636; }"
                         " QStatusBar { color: #cccbcc; }"
                         "QFrame[frameShape=\"5\"] { color: #363636; }"
                         "QFrame[frameShape=\"4\"] { color: #363636; }"
                         "QTableWidget { background-color: #FFFFFF; }"
                         "QSpinBox, QDoubleSpinBox, JLToolButtonColorSelector { ")
        + boxWithHeight + QStringLiteral(" }") + QStringLiteral(" QLineEdit, QTextEdit { font-size: %2; ") + box
        + QStringLiteral(" }") + QStringLiteral(" QPushButton { ") + boxWithHeight + QStringLiteral(" }")
        + QStringLiteral(
              " QPushButton:pressed, QPushButton:default:pressed { font-size: %2; background-color: #1c1c1d; }"
              " QPushButton:default { background-color: #366fac; }"
              " QComboBox {min-height: 23px; max-height: 23px; height: 23px; padding: 0; padding-left: 2px; }"
              "QComboBox QAbstractItemView { selection-background-color: #366fac; selection-color: #ffffff; "
              "background-color: #4c4c4c; color: #ffffff; border: 1px solid #363636; border-bottom: 1px solid #282828; "
              "border-radius: 5px; padding: 2px; outline: 0px; }"
              " QComboBox QAbstractItemView::item:hover { background-color: #595959; }"
              "QComboBox::drop-down { border-top: 0px; border-right: 0px; border-bottom: 0px; "
              "border-left: 1px solid #363636; }"
              "QComboBox::drop-down:pressed { background-color: #1c1c1d; }"
              "QComboBox::down-arrow { image: url(\":/icons/toolbar/splitButtonDown\"); }"
              "QComboBox QAbstractItemView { color: #000000; background-color: #bfbfbf; border: 2px solid black; "
              "min-height: 50px; selection-color: #ffffff; selection-background-color: #595959; }"
              "QComboBox QAbstractItemView::item { min-height: 16px; }"
              "QMessageBox { font-size: %2; button-layout: 1; }"
              // No min-width on the box's label: Qt sizes a box from its label's minimum, which a
              // style-sheet width replaces, and longer texts were cut at 300 pixels.
              " QMessageBox #qt_msgbox_label { text-align: right; }"
              " QMessageBox QPushButton { min-width: 100px; }"
              " QMessageBox QPushButton:pressed { font-size: %2; background-color: #1c1c1d; border: 1px solid #363636; "
              "border-bottom: 1px solid #282828;}"
              " QMessageBox QPushButton:default:pressed { font-size: %2; background-color: #1c1c1d; }"
              " QMessageBox QPushButton:default { font-size: %2; background-color: #366fac; }"
              " QLabel { font-size: %2; color: #cccbcc; }"
              " QStandardItem { font-size: %2 }"
              " QDialogButtonBox { button-layout: 1; }"
              " QDialogButtonBox QPushButton { ")
        + boxWithHeight
        + QStringLiteral(" width: 100px; }"
                         " QDialogButtonBox QPushButton:pressed { font-size: %2; background-color: #1c1c1d; }"
                         " QDialogButtonBox QPushButton:default { font-size: %2; background-color: #366fac; }"
                         " QProgressBar { background-color: #4c4c4c; border: 1px solid #363636; border-radius: 5px; }"
                         " QProgressBar::chunk { background-color: #366fac; border-radius: 5px; } ");
    // One pass for both markers, so a family name holding "%2" stays as it is.
    return sheet.arg(QLatin1Char('\'') + fontFamily + QLatin1Char('\''),
                     QString::number(fontSize) + JLPlatform::interfaceFontUnit());
}

// Only FileOpen is handled here; every other event reaches QApplication unchanged.
bool Application::event(QEvent *e)
{
    if (e->type() != QEvent::FileOpen)
        return QApplication::event(e);
    // sendEvent delivers synchronously, so the receiver handles the request before this returns.
    // True is returned with or without a receiver, marking the event as handled either way.
    if (fileOpenReceiver)
        QCoreApplication::sendEvent(fileOpenReceiver, e);
    return true;
}

bool Application::notify(QObject *receiver, QEvent *e)
{
    // Every event delivered in the application passes through this try block.
    try {
        return QApplication::notify(receiver, e);
    } catch (const std::exception &exception) {
        // qFatal ends the process, so neither catch block returns. typeid on the dereferenced
        // pointers names the dynamic types, such as the concrete event subclass rather than
        // QEvent.
        qFatal("Error %s sending event %s to object %s (%s)", exception.what(), typeid(*e).name(),
               receiver->objectName().toLocal8Bit().constData(), typeid(*receiver).name());
    } catch (...) {
        qFatal("Error <unknown> sending event %s to object %s (%s)", typeid(*e).name(),
               receiver->objectName().toLocal8Bit().constData(), typeid(*receiver).name());
    }
}
