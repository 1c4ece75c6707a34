#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One line of a source file that breaks a rule of the source folders.
struct SourceFinding
{
    QString file; // relative to the tree's root: "platform/core/Bundle.cpp"
    int line = 0;
    QString what; // the included path, or the text found

    // "platform/core/Bundle.cpp:12: columns/TitleEntity.h"
    QString text() const;
};

// Reading a tree laid out as src is, for the rules over its files.
namespace SourceTree {

// The client's own sources, src of the source tree.
QString clientSources();

// The files under the folder matching the name patterns, as paths relative to the root, in a
// stable order.
QStringList files(const QString &root, const QString &folder, const QStringList &patterns);
// The file's lines; none when it cannot be read.
QStringList lines(const QString &path);
// What an #include line names.
struct Include
{
    QString path;
    bool quoted = false; // "path" rather than <path>
};
// The include the line holds, if it is one.
std::optional<Include> includeOn(const QString &line);
// The findings as their one-line texts.
QStringList texts(const QList<SourceFinding> &findings);

} // namespace SourceTree
