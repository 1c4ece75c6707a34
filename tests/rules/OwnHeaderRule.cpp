/*
 * Pairs each .cpp file under a root with the .h file of the same path and reports the source when
 * its first preprocessor directive is not a quoted include of that path.
 */
#include "OwnHeaderRule.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString noInclude = QStringLiteral("no include");

// The source's first preprocessor directive: what it includes, or the directive itself.
SourceFinding firstDirective(const QDir &root, const QString &source)
{
    const QStringList lines = SourceTree::lines(root.filePath(source));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (!line.startsWith(QLatin1Char('#')))
            continue;
        const std::optional<SourceTree::Include> include = SourceTree::includeOn(line);
        return {source, i + 1, include && include->quoted ? include->path : line};
    }
    return {source, 0, noInclude};
}

} // namespace

QList<SourceFinding> OwnHeaderRule::breaches(const QString &root)
{
    const QDir dir(root);
    QList<SourceFinding> found;
    for (const QString &source : SourceTree::files(root, QString(), {QStringLiteral("*.cpp")})) {
        // Only the ending changes: "shell/A.cpp" looks for "shell/A.h".
        const QString header = source.chopped(4) + QStringLiteral(".h");
        if (!QFileInfo::exists(dir.filePath(header)))
            continue;
        const SourceFinding first = firstDirective(dir, source);
        if (first.what != header)
            found.append(first);
    }
    return found;
}
