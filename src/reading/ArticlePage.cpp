/*
 * Builds an article's HTML by joining string fragments in a fixed order: head, header, then body,
 * separator and footer as the form asks. compose() first reduces the record to a heading, whose
 * information type selects the header, while the look only supplies a colour and a banner style.
 * Several fragments open tags or attributes that a later one closes, so they must be joined in the
 * order used here. Nothing is kept between calls.
 */
#include "reading/ArticlePage.h"

#include "platform/core/Values.h"
#include "reading/PortalSite.h"
#include "util/PentharUtil.h"
#include "util/ServerAddresses.h"

namespace {

// What the header shows of the record, read once per composition.
struct ArticleHeading
{
    QString title;
    QString source;
    QString time;
    // 1 selects the bar, 2 the paragraph and 3 the look's banner; any other value, 0 included,
    // gets the left-aligned banner.
    int infoType = 0;
};

// Fields the record lacks become empty strings, so the fragments can be joined without checking
// for missing values. The time is turned into text here, relative to the moment of composing.
ArticleHeading headingOf(const TitleEntity &record)
{
    using platform::Values;
    return {
        .title = record.strInfoTitle.value_or(QString()),
        .source = record.strSource.value_or(QString()),
        .time = PentharUtil::stringFromIntervalSinceNow(Values::longLongValue(record.strInfoTime.value_or(QString()))),
        .infoType = Values::intValue(record.infoType.value_or(QString())),
    };
}

// Leaves the body element open for compose() to close. Sizes grow one pixel per step of n: at n =
// 2 the text is 16px on 27px lines, at n = 3 it is 17px on 28px.
QString pageHead(int n)
{
    return QStringLiteral(R"(<html><meta name='viewport' content='width=device-width; initial-scale=1.0; maximum-scale=1.0;'><head><style type="text/css">body{text-align:justify;text-justify:inter-word;background-color: )")
        + QStringLiteral("transparent")
        + QStringLiteral(";font-family:'DODARAR';margin-top: 0px;margin-left: 0px;margin-right: 0px;line-height:")
        + QString::number(n + 25)
        + QStringLiteral("px;font-color:#ff0000;font-size:")
        + QString::number(n + 14)
        + QStringLiteral("px;word-wrap:break-word;overflow:hidden;}img {border:1px solid #eee;max-width: 290px;width:expression(this.width > 270 ? '270px' : this.width+'px');overflow:hidden;}a{color:#0E89E1;text-decoration: none;font-size:")
        + QString::number(n + 14)
        + QStringLiteral(";}table{table-layout: fixed;}td{word-break: break-all; word-wrap:break-word;}</style></head><body>");
}

// Type 2 puts a red bar with the source and the time above its title; the others put nothing.
QString headerBeforeTitle(const ArticleHeading &heading)
{
    if (heading.infoType != 2)
        return {};
    // The bar and the label behind the source share this red. The text sizes in this block are
    // fixed and don't follow n.
    const QString red = QStringLiteral("#DE2426");
    return QStringLiteral(R"(<table width="100%" border="0" cellspacing="0" cellpadding="0" height='3' bgcolor=)")
        + red
        + QStringLiteral(R"("><tr><td> </td></tr></table>   <table width="100%" border="0" cellspacing="0" cellpadding="0"><tr><td><table width="100%" border="0" cellspacing="0" cellpadding="0"><tr><td width='10'></td><td><table border="0" height='20' cellspacing="0" cellpadding="2"><tr><td height="24" bgcolor=")")
        + red
        + QStringLiteral(R"("><font style='padding-left:10px;padding-right:10px;font-size:13px;' color='#fffff'>)")
        + heading.source
        + QStringLiteral(R"(</font></td></tr></table></td><td align="right"><font style='font-size:12px;color:gray;'>)")
        + heading.time
        + QStringLiteral("</font></td><td width='10'></td></tr></table></td></tr></table>");
}

// The time and the source in two spans of one size and colour, four blanks apart.
QString timeAndSource(const ArticleHeading &heading, int n, const QString &colour)
{
    // The result starts inside a style attribute: the caller must have just written "font-size:"
    // for the first span, and must close the second span afterwards. At n = 2 with gray, style
    // begins "12px;color:gray;" and is used again for the source.
    const QString style = QString::number(n + 10) + QStringLiteral("px;color:") + colour + QStringLiteral(";'>");
    return style + heading.time + QStringLiteral("</span><span>&nbsp;&nbsp;&nbsp;&nbsp;</span><span style='font-size:") + style
        + heading.source;
}

// Two table rows: the first sets the coloured strip beside the title, the second has an empty cell
// of the same width so that the time and source line up under the title without a strip.
QString barTitlePart(const ArticleHeading &heading, int n, const QString &barColour)
{
    return QStringLiteral(R"(<br><table width="100%"border="0"cellpadding="0"cellspacing="0"><tr><td width="4"valign="middle" bgcolor=")")
        + barColour
        + QStringLiteral(R"("></td><td valign="middle"><div style="padding-left:10px;padding-right:10px;"><span style='font-size:)")
        + QString::number(n + 21)
        + QStringLiteral("px;'>")
        + heading.title
        + QStringLiteral("</span></div></td></tr>")
        + QStringLiteral(R"(<tr><td width="4"></td><td valign="middle"><div style="padding:10px;"><span style='font-size:)")
        + timeAndSource(heading, n, QStringLiteral("gray"))
        + QStringLiteral("</span></div></td></tr></table>");
}

// Holds the title alone, because headerBeforeTitle() has already written the source and time for
// type 2.
QString paragraphTitlePart(const ArticleHeading &heading, int n)
{
    return QStringLiteral("<p style='font-size:")
        + QString::number(n + 21)
        + QStringLiteral("px;padding-left:10px;padding-right:10px;'>")
        + heading.title
        + QStringLiteral("</p>");
}

// Every type but 1 and 2 gets the banner; only type 3 takes the look's own form of it.
QString bannerTitlePart(const ArticleHeading &heading, int n, ArticlePage::Banner type3Banner)
{
    using Banner = ArticlePage::Banner;
    // The look counts for type 3 only. With readerLook(), type 3 becomes FixedHeight and gets
    // "height:147px", while type 0 stays LeftAligned and gets no height.
    const Banner banner = heading.infoType == 3 ? type3Banner : Banner::LeftAligned;
    const bool centred = banner == Banner::Centred;
    // Empty for the plain left-aligned banner, which lets both left-aligned forms share one style
    // string below.
    const QString height = banner == Banner::FixedHeight ? QStringLiteral("height:147px") : QString();
    return QStringLiteral("<div style='background-color:")
        + QStringLiteral("#0096C0")
        + (centred ? QStringLiteral(";padding-top:15px;padding-left:15px;padding-right:15px;text-align:center'><span style='font-size:")
                   : QStringLiteral(";padding-top:15px;padding-left:15px;padding-right:15px;") + height
                         + QStringLiteral("'><span style='font-size:"))
        + QString::number(n + 21)
        + QStringLiteral("px;color:white; '>")
        + heading.title
        + QStringLiteral("</span>")
        + (centred ? QStringLiteral("<div style='margin-top:10px;text-align:center'><span style='font-size:")
                   : QStringLiteral("<div style='margin-top:10px;'><span style='font-size:"))
        + timeAndSource(heading, n, QStringLiteral("white"))
        + QStringLiteral("</span></div></div>");
}

// Only types 1 and 2 have a case; the default also takes types this code doesn't know, so every
// record gets a title.
QString headerTitlePart(const ArticleHeading &heading, int n, const ArticlePage::Look &look)
{
    switch (heading.infoType) {
    case 1:
        return barTitlePart(heading, n, look.barColour);
    case 2:
        return paragraphTitlePart(heading, n);
    default:
        return bannerTitlePart(heading, n, look.type3Banner);
    }
}

QString bodyBlock(const QString &body)
{
    return QStringLiteral("<div style='padding-left:15px;padding-right:15px;'><font style='color:#555555;'>")
        + body
        + QStringLiteral("</font></div>");
}

QString separatorRule()
{
    return QStringLiteral("<HR style='FILTER: alpha(opacity=50,finishopacity=0,style=3)' width='100%' color=#d0d0d0 SIZE=0.5>");
}

// The text stays at 14px whatever the font size, and the three addresses and the record number are
// fetched on each call.
QString siteFooter()
{
    return QStringLiteral("<div style='font-size:14px;color:#555555'><p class='copyright' style='text-align:center;line-height:20px'>主办：山河资源部<br />承办：山河资源部信息中心<br />备案序号：")
        + PortalSite::recordNumber()
        + QStringLiteral("<br /><a href='")
        + PortalSite::mobileSiteUrl()
        + QStringLiteral("' style='color:#555555;font-size:14px;'>手机版 | </a><a href='")
        + PortalSite::desktopSiteUrl()
        + QStringLiteral("' style='color:#555555;font-size:14px;'>电脑版 | </a><a style='color:#555555;font-size:14px;' href='")
        + ServerAddresses::portal()
        + QStringLiteral("'>APP客户端</a></p></div>");
}

} // namespace

ArticlePage::Look ArticlePage::articleLook()
{
    return {QStringLiteral("#3168B7"), Banner::Centred};
}

// Shares its bar colour with readerLook(), so the two differ only for type 3, where this one sets
// no height.
ArticlePage::Look ArticlePage::collectionLook()
{
    return {QStringLiteral("#c11f17"), Banner::LeftAligned};
}

ArticlePage::Look ArticlePage::readerLook()
{
    return {QStringLiteral("#c11f17"), Banner::FixedHeight};
}

QString ArticlePage::compose(const TitleEntity &record, int n, Form form, const QString &body, const Look &look)
{
    const ArticleHeading heading = headingOf(record);
    QString page = pageHead(n) + headerBeforeTitle(heading) + headerTitlePart(heading, n, look);
    // Full and Short both take the body; only Full goes on to the separator and footer.
    // WithoutBody goes straight from the header to the closing tags.
    if (form != Form::WithoutBody)
        page += bodyBlock(body);
    if (form == Form::Full)
        page += separatorRule() + siteFooter();
    return page + QStringLiteral("</body></html>");
}

// a() puts the marker after every address, the last one included; ArticlePictures::photosOf()
// relies on that trailing marker and on the text matching ArticlePictures::separator. compose()
// doesn't add this script, so whoever loads the page must.
QString ArticlePage::javaScript()
{
    return QStringLiteral(R"(<script>function a(){var images = document.getElementsByTagName('img'); var list = ''; for (var i = 0; i < images.length; i++) {list += images[i].src + "<HelloVendrak>";} ; return list; } </script>)");
}
