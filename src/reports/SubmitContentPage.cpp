/*
 * Composes the report's detail page as one HTML string. compose joins the head, the filer, the
 * report text, the official reply and the comments in that order, and the helpers each return a
 * finished block that closes what it opened. Nothing is kept between calls, so a page with newer
 * comments is composed afresh. The pictures that ship with the app are named by relative
 * addresses, so the page must be loaded with a base address. javaScript is not part of the
 * composed page; the caller puts it in front.
 */
#include "reports/SubmitContentPage.h"

#include "platform/core/Values.h"
#include "util/PentharUtil.h"
#include "util/StringUtil.h"

namespace {

// Leaves its span open: whoever appends it adds the time and then the closing tag.
const QString timeSpan = QStringLiteral("<br><span class='time' style='display:block;font-size:12px;padding-top:5px'>");

// Text for an element or a single-quoted attribute.
QString escaped(const QString &text)
{
    // toHtmlEscaped leaves the single quote alone, yet the page's attributes are single-quoted, so
    // a quote in an address would end the attribute early. The quote is replaced last; done first,
    // the ampersand of its entity would itself be escaped.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

QString timeOf(const QVariantMap &map, const QString &key)
{
    return PentharUtil::stringFromIntervalSinceNow(platform::Values::longLongValue(platform::Values::textOf(map, key)));
}

QString head()
{
    return QStringLiteral(
        "<html><head><meta http-equiv='Content-Type'  content='text/html; charset=UTF-8'><title>报料详情</title><style type='text/css'> "
        "img {border:1px solid #eee;max-width: 290px;width:expression(this.width > 270 ? '270px' : this.width+'px');overflow:hidden;} "
        "div{font-family:'DODARAR';font-size:17px;}body{padding:0;margin:0;background-color: #EEEEEE;}.top{margin-top:10px;margin-left:2%;"
        "margin-right:2%;height: 40px;background-color: white;padding:10px;}.name{padding-left: 60px;font-family:'DODARAR';}.left{float: "
        "left;}.time{font-family:'DODARAR';color: #7F7F7F;}.body{margin-top:10px;margin-left:2%;margin-right:2%;padding:10px;min-height: "
        "60px;background-color: white;}.hf{margin-left:2%;margin-right:2%;padding:10px;padding-bottom:0px;background-color: #EEEEEE;}"
        ".hfc{line-height: 25px;}.reply{margin-top:10px;margin-left:2%;margin-right:2%;background-color: white;padding:10px;}.w-center{width: "
        "300px;height:50px;border: 1px solid red;text-align: center;margin-left: auto;margin-right: auto;line-height: 50px;}.center{width: "
        "300px;height:50px;border: 1px solid red;text-align: center;margin-left: auto;margin-right: auto;line-height: 50px;}.span-center{width: "
        "300px;border: 1px solid red;text-align: center;float: left;margin-left: auto;margin-right: auto;}</style></head><body>");
}

QString filerBlock(const QVariantMap &detail, const QString &userName, const QString &userImage)
{
    const QString time = timeOf(detail, QStringLiteral("createtime"));
    // The picture address alone decides between named and anonymous: without one the filer shows
    // as 匿名, even when userName holds a name.
    if (userImage.isEmpty()) {
        return QStringLiteral("<div class='top'><div class='left'><img src='./user_image_defult.png'/ style='width: 40px;height: "
                              "40px;border-radius:50%;overflow:hidden;' class='tx'></div><div class='name'>匿名")
            + timeSpan + time + QStringLiteral("</span></div></div>");
    }
    return QStringLiteral("<div class='top'><div class='left'><img src='") + escaped(userImage)
        + QStringLiteral("' style='width: 40px;height: 40px;border-radius:50%;overflow:hidden;' class='tx'></div><div class='name'>")
        + escaped(userName) + timeSpan + time + QStringLiteral("</span></div></div>");
}

QString replyBlock(const QVariantMap &detail)
{
    // Ends inside the open time span, which both branches below have to close.
    const QString opening = QStringLiteral("<div class='hf'><img src='./sub_gfhf.png' style='height: 20px;'/></div><div class='body'><span class='time'>");
    const QString reply = platform::Values::textOf(detail, QStringLiteral("replycontent"));
    // The test is for an empty text, not a blank one, so a reply of spaces still counts as a
    // reply. The reply time is read only when there is a reply.
    if (reply.isEmpty())
        return opening + QStringLiteral("</span><div class='hfc'>暂无回复</div></div>");
    return opening + timeOf(detail, QStringLiteral("replytime")) + QStringLiteral("</span><div class='hfc'>")
        + QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;") + reply + QStringLiteral("</div></div>");
}

QString commentHeader(qsizetype count)
{
    // The table row stays open here, so that the link cell can still join it; both returns close
    // the row and the table.
    const QString opening = QStringLiteral("<table width='95%' border='0' cellspacing='0' cellpadding='0' align='center' style='margin-top:10px'>"
                                           "<tr><td width='20px' height='36px;'><img src='./sub_wypl.png' style='height: 20px;'></td>");
    // Nine comments get the heading alone, ten get the link as well.
    if (count < SubmitContentPage::commentsForMore)
        return opening + QStringLiteral("</tr></table>");
    // The onclick value stands without quotes around it and would end at a space or a closing
    // angle bracket, so the sentinel must contain neither.
    return opening + QStringLiteral("<td align='right' valign='middle' style='color:#323232; fon-size:15px;' onclick=window.location.href='")
        + SubmitContentPage::sentinel + QStringLiteral("'>更多>></td></tr></table>");
}

QString commentBlock(const QVariantMap &comment)
{
    const QString time = timeOf(comment, QStringLiteral("infotime"));
    const QString text = escaped(platform::Values::textOf(comment, QStringLiteral("context")));
    const QString picture = platform::Values::textOf(comment, QStringLiteral("nameimage"));
    // Ends inside the src attribute; both branches supply the address and its closing quote.
    const QString opening = QStringLiteral("<div class='reply' style='min-height:60px'><div class='left' style='height:40px'><img src='");
    const QString pictureStyle = QStringLiteral(" style='width: 40px;height: 40px;border-radius:50%; overflow:hidden; class='tx'></div>"
                                                "<div class='name' style='height:40px'>");
    // Stops short of the tag's closing bracket, which both branches add before the text.
    const QString textDiv = QStringLiteral("</span></div><div class='hfc' style='padding-left:10px;padding-top:10px;font-size:14px;word-break:break-all;'");
    // As with the filer, a comment without a picture shows as 匿名 and its "name" is not used.
    if (picture.isEmpty()) {
        return opening + QStringLiteral("./user_image_defult.png'") + pictureStyle + QStringLiteral("匿名") + timeSpan + time
            + textDiv + QStringLiteral(">") + text + QStringLiteral("</div></div>");
    }
    return opening + escaped(picture) + QStringLiteral("'") + pictureStyle
        + escaped(platform::Values::textOf(comment, QStringLiteral("name"))) + timeSpan + time + textDiv
        + QStringLiteral(" >") + text + QStringLiteral("</div></div>");
}

} // namespace

QString SubmitContentPage::compose(const QVariantMap &detail, const QList<QVariantMap> &comments, const QString &userName,
                                   const QString &userImage)
{
    QString page = head() + filerBlock(detail, userName, userImage);
    const QString content = platform::Values::textOf(detail, QStringLiteral("content"));
    // Blank content still leaves an empty block, which the style sheet keeps at least 60px high.
    page += QStringLiteral("<div class='body' style='width:device-width;word-break:break-all;'>")
        + (StringUtil::isEmpty(content, true) ? QString() : content) + QStringLiteral("</div>");
    page += replyBlock(detail);
    // Without comments their heading is left out too, so the page is complete even when it is
    // composed before they arrive.
    if (!comments.isEmpty()) {
        page += commentHeader(comments.size());
        for (const QVariantMap &comment : comments)
            page += commentBlock(comment);
    }
    return page + QStringLiteral("</body></html>");
}

QString SubmitContentPage::javaScript()
{
    // The separator follows each address, the last one included, so splitting the result leaves an
    // empty piece at the end. The list covers all the img elements, the head pictures and heading
    // icons among them, and src gives the resolved address rather than the relative one.
    return QStringLiteral("<script type='text/javascript'>function a(){var images=document.getElementsByTagName('img');var srcs='';"
                          "for(var i=0;i<images.length;i++){srcs=srcs+images[i].src+'<HelloVendrak>';}return srcs;}</script>");
}
