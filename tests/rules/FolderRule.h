#pragma once

#include "SourceTree.h"

#include <QList>
#include <QString>
#include <QStringList>

// Which source folder may include which, read over a tree laid out as src is. platform knows
// nothing of the portal; util uses platform; widgets use platform and util; each feature folder
// uses those, the scaffold and the features it builds on (reading on columns, personal on columns
// and reading; of the leaves, letters on columns, reports on all three, lookups and weather on
// none; never a leaf on another); shell uses every folder of the system; app, which holds
// main(), uses anything and nothing uses it.
class FolderRule
{
public:
    // The folders the rule knows.
    static QStringList folders();
    // The folder of a path under the root ("columns" for "columns/ListCell.h"); empty when the
    // path lies in none of them.
    static QString folderOf(const QString &path);
    // Whether a file of the folder may include a header of the other folder.
    static bool allows(const QString &from, const QString &to);

    // Every #include of the .h and .cpp files under the root that the rule forbids, by file and
    // line. A quoted path is looked up beside the including file first, as the compiler does.
    static QList<SourceFinding> breaches(const QString &root);
    // Folders directly under the root that the rule does not know.
    static QStringList unknownFolders(const QString &root);
    // Every line of the .h and .cpp files under the folder that contains one of the texts.
    static QList<SourceFinding> mentions(const QString &root, const QString &folder, const QStringList &texts);
};
