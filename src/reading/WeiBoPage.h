#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The small HTML pages of micro-blog posts that the article screen shows as their offline
// copies. Each is composed twice: once with its texts and addresses escaped, the page that is
// stored and shown with scripts on, and once as the words came, whose tags stripped give the
// list text. The template pieces are the portal's own.
class WeiBoPage
{
public:
    using Escape = std::function<QString(const QString &text)>;

    // Text and attribute values made safe for a page: <, >, &, " and ' as entities.
    static QString escaped(const QString &text);
    static QString verbatim(const QString &text) { return text; }

    // A Sina-layout post: its words, then its picture after a line break; none without words.
    static std::optional<QString> sina(const std::optional<QString> &text, const QString &picture, const Escape &escape);
    // A Tencent-layout first-hand post: the author, the words and a row per picture.
    static QString tencentOwn(const QString &nick, const QString &text, const QStringList &pictures, const Escape &escape);
    // A Tencent-layout rebroadcast: the author, "转播:", the author's words, then the forwarded
    // author, words and pictures.
    static QString tencentRebroadcast(const QString &nick, const QString &text, const QString &sourceNick,
                                      const QString &sourceText, const QStringList &sourcePictures, const Escape &escape);
};
