// The reference road on a project file: what standard tools take to do the least that opening needs,
// namely decipher the file (openssl enc -d) and check that its text and the grid documents it embeds
// are well-formed XML (xmllint --noout). Each tool runs as a process of its own, as from a shell.
#ifndef JLBENCHREFERENCE_H
#define JLBENCHREFERENCE_H

#include "jlbenchsamples.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class JLBenchReference
{
public:
    // keyHex: the cipher key (also the IV) as hex digits, as the openssl command line takes it.
    JLBenchReference(const QByteArray &keyHex, const QString &folder);

    // Deciphers the file with openssl into the folder and writes each embedded grid document to a file
    // of its own. False, with error() saying why, when a tool is missing or fails.
    bool prepare(const QString &projectPath);
    bool measure(int repetitions, JLBenchSamples &samples);

    int gridDocumentCount() const;
    QString error() const;

private:
    bool extractGridDocuments();
    bool writeGridDocument(const QString &text);
    QStringList decipherArguments(const QString &output) const;
    bool decipherInto(const QString &path);
    // Wall time of one run in milliseconds, or a negative value when the program failed.
    double runTimed(const QString &program, const QStringList &arguments);
    bool fail(const QString &message);

    QByteArray m_keyHex;
    QString m_folder;
    QString m_projectPath;
    QString m_plainPath;
    QString m_openssl;
    QString m_xmllint;
    QStringList m_gridPaths;
    QString m_error;
};

#endif // JLBENCHREFERENCE_H
