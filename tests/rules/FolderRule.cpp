/*
 * Checks that source folders include each other only in the permitted directions. The table maps
 * each folder to those it may use; breaches() reads the sources line by line, resolves each
 * include to a folder and asks allows() about the pair. An include that resolves to no listed
 * folder, such as a Qt header, is passed over, and unknownFolders() reports directories the table
 * lacks. mentions() is a separate plain text search over one folder.
 */
#include "FolderRule.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

// A new folder belongs both here and in table(). Listed only there, its files would not be scanned
// by breaches(), and unknownFolders() would stay quiet about it.
const QStringList systemFolders{QStringLiteral("util"),     QStringLiteral("widgets"),  QStringLiteral("scaffold"), QStringLiteral("shell"),
                                QStringLiteral("columns"),  QStringLiteral("reading"),  QStringLiteral("personal"),
                                QStringLiteral("letters"),  QStringLiteral("reports"),  QStringLiteral("lookups"),
                                QStringLiteral("weather")};

// What each folder may include besides itself.
const QHash<QString, QStringList> &table()
{
    // Entries are not followed further: a folder may use just what its own entry names. So letters
    // may include columns, but columns may not include letters. Only app may include shell, apart
    // from shell itself.
    static const QHash<QString, QStringList> uses = [] {
        const QStringList shared{QStringLiteral("platform"), QStringLiteral("util"), QStringLiteral("widgets")};
        const QStringList base = shared + QStringList{QStringLiteral("scaffold")};
        return QHash<QString, QStringList>{
            {QStringLiteral("platform"), {}},
            {QStringLiteral("util"), {QStringLiteral("platform")}},
            {QStringLiteral("widgets"), {QStringLiteral("platform"), QStringLiteral("util")}},
            {QStringLiteral("scaffold"), shared},
            {QStringLiteral("columns"), base},
            {QStringLiteral("reading"), base + QStringList{QStringLiteral("columns")}},
            {QStringLiteral("personal"), base + QStringList{QStringLiteral("columns"), QStringLiteral("reading")}},
            {QStringLiteral("letters"), base + QStringList{QStringLiteral("columns")}},
            {QStringLiteral("reports"), base + QStringList{QStringLiteral("columns"), QStringLiteral("reading"), QStringLiteral("personal")}},
            {QStringLiteral("lookups"), base},
            {QStringLiteral("weather"), base},
            {QStringLiteral("shell"), QStringList{QStringLiteral("platform")} + systemFolders},
            {QStringLiteral("app"), QStringList{QStringLiteral("platform")} + systemFolders},
        };
    }();
    return uses;
}

// The .h and .cpp files under the folder.
QStringList sourceFiles(const QString &root, const QString &folder)
{
    return SourceTree::files(root, folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")});
}

// The folder of the file an include names, seen from the including file.
QString includedFolder(const QDir &root, const QString &includer, const QString &included, bool quoted)
{
    // A quoted include is looked for beside the including file first, as compilers do. From
    // reports/A.cpp, "../reading/B.h" gives reading if that file exists, and a file outside the
    // root gives an empty name. Otherwise the path is taken as starting at the root.
    if (quoted) {
        const QFileInfo beside(QFileInfo(root.filePath(includer)).dir(), included);
        if (beside.exists()) {
            const QString relative = root.relativeFilePath(beside.absoluteFilePath());
            return relative.startsWith(QLatin1String("..")) ? QString() : FolderRule::folderOf(relative);
        }
    }
    return FolderRule::folderOf(included);
}

} // namespace

QStringList FolderRule::folders()
{
    return QStringList{QStringLiteral("platform"), QStringLiteral("app")} + systemFolders;
}

QString FolderRule::folderOf(const QString &path)
{
    // Cleaning resolves dots first, so "reports/../reading/B.h" gives reading. A bare name such as
    // "util" has no slash and gives an empty string, as does a first part the table lacks.
    const QString first = QDir::cleanPath(path).section(QLatin1Char('/'), 0, 0);
    return table().contains(first) && path.contains(QLatin1Char('/')) ? first : QString();
}

bool FolderRule::allows(const QString &from, const QString &to)
{
    // A folder may always include itself, but an unlisted one is refused everything, itself
    // included.
    return table().contains(from) && (from == to || table().value(from).contains(to));
}

QList<SourceFinding> FolderRule::breaches(const QString &root)
{
    const QDir dir(root);
    QList<SourceFinding> found;
    for (const QString &folder : folders()) {
        for (const QString &file : sourceFiles(root, folder)) {
            const QStringList lines = SourceTree::lines(dir.filePath(file));
            for (int i = 0; i < lines.size(); ++i) {
                const std::optional<SourceTree::Include> include = SourceTree::includeOn(lines.at(i));
                if (!include)
                    continue;
                const QString to = includedFolder(dir, file, include->path, include->quoted);
                // An empty name means the include lies outside the rule. Findings count lines from
                // 1, hence i + 1.
                if (!to.isEmpty() && !allows(folder, to))
                    found.append({file, i + 1, include->path});
            }
        }
    }
    return found;
}

QStringList FolderRule::unknownFolders(const QString &root)
{
    QStringList unknown;
    const QStringList present = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &folder : present) {
        // Only directories directly under the root are compared; nested ones belong to their top
        // folder.
        if (!table().contains(folder))
            unknown.append(folder);
    }
    return unknown;
}

QList<SourceFinding> FolderRule::mentions(const QString &root, const QString &folder, const QStringList &texts)
{
    const QDir dir(root);
    QList<SourceFinding> found;
    for (const QString &file : sourceFiles(root, folder)) {
        const QStringList lines = SourceTree::lines(dir.filePath(file));
        for (int i = 0; i < lines.size(); ++i) {
            for (const QString &text : texts) {
                // Matching is case-sensitive and covers comments and strings too. A line gives one
                // finding per text it contains, however often that text recurs.
                if (lines.at(i).contains(text))
                    found.append({file, i + 1, text});
            }
        }
    }
    return found;
}
