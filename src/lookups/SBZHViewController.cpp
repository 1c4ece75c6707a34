/*
 * Builds the account page once, when the view loads, from the reply dictionary in m_personalDict.
 * viewDidLoad puts up the bar and the web view, then loadSBCXViewController lays captioned rows
 * into that web view as labels. setPersonalDict has to come before the view loads: a later call
 * changes the dictionary but not the labels already on show.
 */
#include "lookups/SBZHViewController.h"

#include "lookups/ColoredAmount.h"
#include "lookups/LookupNavigation.h"
#include "lookups/LookupRows.h"

#include "util/CommonUtil.h"

#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/WebView.h"

#include <functional>

using namespace platform;

SBZHViewController::SBZHViewController(QObject *parent)
    : ViewController(parent)
{
}

void SBZHViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(CommonUtil::colorWithHexString(QStringLiteral("#ffffff")));
    m_navigationBar = new SBCXNavigationBar(QStringLiteral("sb_nvbackcolor"), QStringLiteral("sb_backhomeButton.png"), std::nullopt,
                                            std::nullopt);
    m_navigationBar->titleLabel()->setText(QStringLiteral("社保帐户"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &SBZHViewController::actionBack);
    view()->addSubview(m_navigationBar);

    // The bar covers the top 64 points, so the y values of the rows count from below it. The web
    // view must exist before the rows are built, as it is their parent.
    m_webView = new WebView(QRectF(0, 64, Screen::width(), Screen::height() - 64));
    view()->addSubview(m_webView);
    loadSBCXViewController();
}

void SBZHViewController::loadSBCXViewController()
{
    const double width = Screen::width();
    auto hex = [](const char *text) { return CommonUtil::colorWithHexString(QString::fromLatin1(text)); };
    const QColor band = hex("#c6c6c6");
    const QColor bandText = hex("#808792");
    const QColor white = hex("#ffffff");
    const QColor caption = hex("#2e3031");
    // The value is shown by the caller's show, then fitted beside its caption.
    auto row = [&](double y, const QString &title, const std::function<void(Label *)> &show, bool withLine) {
        // Both labels start out width - 125 wide and overlap: on a screen 320 wide the caption
        // spans 10 to 205 and the value 110 to 305. fitBesideCaption settles this, so it has to
        // follow show, when the value's text is in place.
        Label *titleLabel = LookupRows::label(m_webView, QRectF(10, y, width - 125, 35), title, white, caption);
        Label *valueLabel = LookupRows::label(m_webView, QRectF(110, y, width - 125, 35), QString(), white, band, Qt::AlignRight);
        show(valueLabel);
        LookupRows::fitBesideCaption(valueLabel, titleLabel);
        if (withLine)
            LookupRows::line(m_webView, y + 35, width);
    };
    const auto plain = [](const QString &text) { return [text](Label *label) { label->setText(text); }; };
    const auto value = [this](const char *key) { return Values::textOf(m_personalDict, QString::fromLatin1(key)); };

    LookupRows::joinSourceBand(LookupRows::label(m_webView, QRectF(0, 0, 85, 25), QStringLiteral("   信息来源："), band, bandText),
                               LookupRows::label(m_webView, QRectF(85, 0, width - 85, 25), value("from"), band, bandText));
    row(25, QStringLiteral("姓名"), plain(value("name")), true);
    row(61, QStringLiteral("劳动保障卡号"), plain(value("labornumber")), true);
    row(97, QStringLiteral("身份证号"), plain(value("number")), true);
    row(133, QStringLiteral("单位"), plain(value("unit")), true);
    // No line here: the row ends at 169 + 35 = 204, exactly where the next band begins.
    row(169, QStringLiteral("人员状态"), plain(value("state")), false);
    LookupRows::label(m_webView, QRectF(0, 204, width, 25), QStringLiteral("   账户信息"), band, bandText);

    const ColoredAmount::Look paid{
        .marker = QStringLiteral("纳"), .unit = QStringLiteral("元"), .leadColor = band, .amountColor = hex("#ffa112"), .unitColor = band};
    const QList<QPair<QString, const char *>> insurances{{QStringLiteral("养老保险"), "endowment"},
                                                         {QStringLiteral("医疗保险"), "medical"},
                                                         {QStringLiteral("失业保险"), "unemployment"},
                                                         {QStringLiteral("工伤保险"), "injury"},
                                                         {QStringLiteral("生育保险"), "birth"}};
    // The band above ends at 204 + 25 = 229. Each row takes 35 points and one more for its line,
    // so the five rows start at 229, 265, 301, 337 and 373.
    double y = 229;
    for (const auto &[title, key] : insurances) {
        // Month "5" and amount "320" give "5月份缴纳320元". The characters 纳 and 元 around the amount
        // are the marker and unit named in paid, so the wording and that look must change
        // together.
        const QString paidText = QStringLiteral("%1月份缴纳%2元").arg(value("month"), value(key));
        row(y, title, [&](Label *amount) { ColoredAmount::show(amount, paidText, paid); }, true);
        y += 36;
    }
}

void SBZHViewController::actionBack()
{
    LookupNavigation::pop(*this);
}
