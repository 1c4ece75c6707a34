/*
 * Finds and reads source files as text for the folder and header rules, and formats what they
 * report. Includes are recognised line by line with a pattern, with no preprocessing, so one
 * inside an #if block counts too.
 */
#include "SourceTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

QString SourceFinding::text() const
{
    return QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(what);
}

namespace SourceTree {

QString clientSources()
{
    return QDir::cleanPath(QStringLiteral(PORTAL_TEST_DATA_DIR "/../../src"));
}

QStringList files(const QString &root, const QString &folder, const QStringList &patterns)
{
    const QDir dir(root);
    QStringList found;
    QDirIterator it(dir.filePath(folder), patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(dir.relativeFilePath(it.next()));
    // The directory iterator promises no order, and the tests compare findings as ordered lists.
    found.sort();
    return found;
}

QStringList lines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

std::optional<Include> includeOn(const QString &line)
{
    // The first group takes the opening mark and the second the path, so #include
    // "platform/core/Bundle.h" gives that path with quoted true.
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^">]+)[">])"));
    const QRegularExpressionMatch match = include.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return Include{match.captured(2), match.captured(1) == QLatin1String("\"")};
}

QStringList texts(const QList<SourceFinding> &findings)
{
    QStringList lines;
    for (const SourceFinding &finding : findings)
        lines.append(finding.text());
    return lines;
}

} // namespace SourceTree
