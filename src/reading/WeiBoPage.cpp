/*
 * Builds the pages of posts by joining fixed HTML pieces with the posts' texts and addresses. The
 * composing methods hand each inserted value to the Escape they are given but never the markup
 * itself, so one layout serves both the escaped and the verbatim form. The pieces close tags that
 * earlier ones opened, which makes their order part of the markup. pictureRows serves the two
 * Tencent layouts; the Sina one carries a single picture.
 */
#include "reading/WeiBoPage.h"

#include "util/StringUtil.h"

namespace {

// A, B and C frame a first-hand post: the author goes between A and B, the words between B and C,
// and C opens the table that takes the picture rows.
const QString pieceA = QStringLiteral(
    "<table width='95%' border='0' cellspacing='0' cellpadding='0' align='center'><tr> <td height='15px' align='left'valign='top' "
    "style=' padding:10px; <table width='95%' border='0' align='center' cellpadding='0' cellspacing='0'><tr><td "
    "style='line-height:24px;color:#333;font-size:18px'><strong><a style='color:#006A92;text-decoration:none;'>");
const QString pieceB = QStringLiteral("</a>:</strong> <a style='color:#black;text-decoration:none;'>");
const QString pieceC =
    QStringLiteral("</a></td></tr></table><table width='95%' border='0' align='center' cellpadding='0' cellspacing='0'>");
// D, E and F frame a rebroadcast: the rebroadcaster follows D, E closes the upper part, and F
// opens the white block for the forwarded author, after whom B is used again.
const QString pieceD = QStringLiteral(
    "<table width='95%' border='0' cellspacing='0' cellpadding='0' align='center'><tr><td height='10px'></td></tr></table><table "
    "width='95%' border='0' cellspacing='0' cellpadding='0' align='center'><tr><td "
    "style='line-height:24px;color:#333;font-size:18px'height='24px'><strong><a style='color:#006A92;text-decoration:none;'>");
const QString pieceE = QStringLiteral(
    "</a></td></tr></table><table width='95%' border='0' cellspacing='0' cellpadding='0' align='center'> <tr><td "
    "height='10px'></td></tr></table>");
const QString pieceF = QStringLiteral(
    "<table bgcolor='#ffffff' width='100%' border='0' cellspacing='0' cellpadding='0' align='center'><tr><td "
    "style='line-height:24px;color:#333;font-size:18px;padding:5px;'><strong><a style='color:#006A92;text-decoration:none;'>");

// One table row per picture that is not blank, each at the portal's 460-point size.
QString pictureRows(const QStringList &pictures, const QString &imageEnd, const WeiBoPage::Escape &escape)
{
    QString rows;
    for (const QString &picture : pictures) {
        if (StringUtil::isEmpty(picture, true))
            continue;
        // The quote of src is left open here, so imageEnd has to begin with the closing one; it
        // goes in unescaped because it is markup. A picture "pic" is asked for as "pic/460".
        rows += QStringLiteral("<tr><td><a  target='_blank'> <img src='") + escape(picture + QStringLiteral("/460")) + imageEnd;
    }
    return rows;
}

} // namespace

QString WeiBoPage::escaped(const QString &text)
{
    // toHtmlEscaped leaves the apostrophe alone, yet the pages put addresses in single-quoted
    // attributes, where one would end the value. It is replaced last so that the & of its own
    // entity is not escaped again.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

std::optional<QString> WeiBoPage::sina(const std::optional<QString> &text, const QString &picture, const Escape &escape)
{
    // Absent words give no page, but empty words do not count as absent: with a picture they give
    // a page of the picture alone, without one an empty text.
    if (!text)
        return std::nullopt;
    if (StringUtil::isEmpty(picture, true))
        return escape(*text);
    return escape(*text) + QStringLiteral("<br><img align='center' src='") + escape(picture) + QStringLiteral("'/>");
}

QString WeiBoPage::tencentOwn(const QString &nick, const QString &text, const QStringList &pictures, const Escape &escape)
{
    return pieceA + escape(nick) + pieceB + escape(text) + pieceC
           + pictureRows(pictures, QStringLiteral("' show='1'/></a></td></tr>"), escape) + QStringLiteral("</table>");
}

QString WeiBoPage::tencentRebroadcast(const QString &nick, const QString &text, const QString &sourceNick,
                                      const QString &sourceText, const QStringList &sourcePictures, const Escape &escape)
{
    return pieceD + escape(nick) + QStringLiteral("</a></strong>") + QStringLiteral("转播:")
           + QStringLiteral("<a style='color:#006A92;text-decoration:none;'>") + escape(text) + pieceE + pieceF + escape(sourceNick)
           + pieceB + escape(sourceText) + QStringLiteral("</a></td></tr><tr><td style='padding:5px;'>")
           + pictureRows(sourcePictures, QStringLiteral("'/></a></td></tr>"), escape) + QStringLiteral("</td></tr></table>");
}
