/*
 * Times the reference road for a project file by running openssl and xmllint as child processes.
 * prepare must run first: it finds both tools, creates the folder and its grids subfolder,
 * deciphers the project once into project.xml and splits the grid documents out of it into
 * numbered files. measure then repeats the three tool runs and adds their wall times and their sum
 * to the samples. Every failing step stores its message through fail, which returns false so that
 * callers can return its result directly.
 */
#include "jlbenchreference.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace {

const QString patchbayName = QStringLiteral("Patchbay");

// True for an element that opens directly inside Notes, whose parent is a Patchbay, and whose name
// ends in RGF; open holds the names of the elements still open, outermost first.
bool isNotesGridElement(const QStringList &open, QStringView name)
{
    return open.size() >= 2 && open.last() == QLatin1String("Notes") && open.at(open.size() - 2) == patchbayName
        && name.endsWith(QLatin1String("RGF"));
}

// True while the innermost open element is a Patchbay inside Patchbays, so only text lying
// directly in the Patchbay counts, not a child's text.
bool isPatchbayElement(const QStringList &open)
{
    return open.size() >= 2 && open.last() == patchbayName && open.at(open.size() - 2) == QLatin1String("Patchbays");
}

} // namespace

JLBenchReference::JLBenchReference(const QByteArray &keyHex, const QString &folder)
    : m_keyHex(keyHex)
    , m_folder(folder)
    , m_plainPath(QDir(folder).filePath(QStringLiteral("project.xml")))
{ }

bool JLBenchReference::prepare(const QString &projectPath)
{
    m_projectPath = projectPath;
    m_openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    m_xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // An empty path from findExecutable means the tool is not on the PATH, and the road stops
    // before any file is made.
    if (m_openssl.isEmpty() || m_xmllint.isEmpty())
        return fail(QStringLiteral("The reference needs openssl and xmllint (Debian: openssl, libxml2-utils; "
                                   "scripts/install-deps installs them)."));
    if (!QDir().mkpath(QDir(m_folder).filePath(QStringLiteral("grids"))))
        return fail(QStringLiteral("Cannot create %1").arg(m_folder));
    // Extraction reads the project.xml that deciphering writes, so the two steps must run in this
    // order.
    return decipherInto(m_plainPath) && extractGridDocuments();
}

bool JLBenchReference::measure(int repetitions, JLBenchSamples &samples)
{
    const QStringList xmllintText {QStringLiteral("--noout"), m_plainPath};
    // The grids list passes every grid file to a single xmllint run.
    const QStringList xmllintGrids = QStringList {QStringLiteral("--noout")} + m_gridPaths;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        // Each repetition deciphers again over the same project.xml, so the timed openssl run does
        // the whole work; all three tools run before any result is checked.
        const double openssl = runTimed(m_openssl, decipherArguments(m_plainPath));
        const double text = runTimed(m_xmllint, xmllintText);
        const double grids = runTimed(m_xmllint, xmllintGrids);
        if (openssl < 0)
            return fail(QStringLiteral("openssl could not decipher %1").arg(m_projectPath));
        if (text < 0 || grids < 0)
            return fail(QStringLiteral("xmllint found the deciphered text or a grid document malformed."));
        samples.add(QStringLiteral("ref openssl"), openssl);
        samples.add(QStringLiteral("ref xmllint text"), text);
        samples.add(QStringLiteral("ref xmllint grids"), grids);
        samples.add(QStringLiteral("ref road"), openssl + text + grids);
    }
    return true;
}

int JLBenchReference::gridDocumentCount() const
{
    return int(m_gridPaths.size());
}

QString JLBenchReference::error() const
{
    return m_error;
}

QStringList JLBenchReference::decipherArguments(const QString &output) const
{
    const QString key = QString::fromLatin1(m_keyHex);
    return {QStringLiteral("enc"),
            QStringLiteral("-d"),
            QStringLiteral("-aes-128-cbc"),
            QStringLiteral("-K"),
            key,
            QStringLiteral("-iv"),
            key,
            QStringLiteral("-in"),
            m_projectPath,
            QStringLiteral("-out"),
            output};
}

bool JLBenchReference::decipherInto(const QString &path)
{
    // fail returns false, so the expression is true only when openssl succeeded; the elapsed time
    // itself is dropped.
    return runTimed(m_openssl, decipherArguments(path)) >= 0
        || fail(QStringLiteral("openssl could not decipher %1").arg(m_projectPath));
}

// The grid documents are the character content of the four notes grid elements and the bare text of
// each Patchbay element.
bool JLBenchReference::extractGridDocuments()
{
    QFile file(m_plainPath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    m_gridPaths.clear();
    QXmlStreamReader reader(&file);
    QStringList open;
    QString bareText;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // A notes grid element is never pushed onto open: readElementText consumes it through
            // its end element, so no EndElement for it reaches the loop, and continue keeps the
            // stack balanced.
            if (isNotesGridElement(open, reader.name())) {
                if (!writeGridDocument(reader.readElementText()))
                    return false;
                continue;
            }
            open.append(reader.name().toString());
            // Starting a Patchbay element empties the collected text, so each Patchbay gets only
            // its own bare text.
            if (isPatchbayElement(open))
                bareText.clear();
        } else if (token == QXmlStreamReader::EndElement) {
            if (isPatchbayElement(open) && !writeGridDocument(bareText))
                return false;
            open.removeLast();
        } else if (token == QXmlStreamReader::Characters && isPatchbayElement(open)) {
            bareText += reader.text();
        }
    }
    if (reader.hasError())
        return fail(QStringLiteral("The deciphered text is not XML: %1").arg(reader.errorString()));
    return true;
}

bool JLBenchReference::writeGridDocument(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Blank documents are skipped, so gridDocumentCount counts only documents with content.
    if (trimmed.isEmpty())
        return true;
    const QString path
        = QDir(m_folder).filePath(QStringLiteral("grids/grid-%1.xml").arg(m_gridPaths.size(), 5, 10, QLatin1Char('0')));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(trimmed.toUtf8()) < 0)
        return fail(QStringLiteral("Cannot write %1").arg(path));
    m_gridPaths.append(path);
    return true;
}

double JLBenchReference::runTimed(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    // -1 waits with no time limit; a program that cannot start makes this return false, and the
    // run counts as failed.
    const bool finished = process.waitForFinished(-1);
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    const bool ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return ok ? elapsed : -1.0;
}

bool JLBenchReference::fail(const QString &message)
{
    m_error = message;
    return false;
}
