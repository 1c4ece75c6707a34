/*
 * Shows the login reply as a summary page and leads on to the history and loan pages. The setters
 * must run before the view loads, because viewDidLoad fills the labels from the stored reply once.
 * accountRow builds both money rows and ties each to its enter method, which creates the next
 * page, hands it an address, the account number and an id from the reply, and pushes it.
 */
#include "lookups/GJJZHViewController.h"

#include "lookups/ColoredAmount.h"
#include "lookups/GJJZHXXViewController.h"
#include "lookups/GRDKZHViewController.h"
#include "lookups/LookupNavigation.h"
#include "lookups/LookupRows.h"

#include "util/CommonUtil.h"

#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

namespace {

const QColor summaryBand(206, 206, 206);
const QColor summaryBandText(76, 76, 76);
const QColor summaryValueGrey(142, 142, 142);

// Serves both rows, since "帐户余额" and "本金余额" both end in the marker. accountRow uses it twice, to
// colour the text and to find the amount, so the row texts must keep this marker and unit.
const ColoredAmount::Look balanceLook{.marker = QStringLiteral("额"),
                                      .unit = QStringLiteral("元"),
                                      .leadColor = summaryValueGrey,
                                      .amountColor = QColor(252, 133, 84),
                                      .unitColor = summaryValueGrey};

} // namespace

GJJZHViewController::GJJZHViewController(QObject *parent)
    : ViewController(parent)
{
}

void GJJZHViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    const double width = Screen::width();
    const QColor white = CommonUtil::colorWithHexString(QStringLiteral("#ffffff"));
    const QColor caption = CommonUtil::colorWithHexString(QStringLiteral("#2e3031"));
    view()->setBackgroundColor(white);

    m_navigationBar = new GJJCXNavigationBar(QStringLiteral("gjj_nvbackcolor"), QStringLiteral("gjj_backhomeButton.png"), std::nullopt,
                                             std::nullopt);
    m_navigationBar->titleLabel()->setText(QStringLiteral("公积金帐户"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &GJJZHViewController::actionBack);
    view()->addSubview(m_navigationBar);

    // The two labels meet at x = 85 and together span the screen's width.
    LookupRows::joinSourceBand(
        LookupRows::smallLabel(view(), QRectF(0, 64, 85, 20), QStringLiteral("   信息来源："), summaryBand, summaryBandText),
        LookupRows::smallLabel(view(), QRectF(85, 64, width - 85, 20), Values::textOf(m_gjjcxDic, QStringLiteral("from")), summaryBand,
                               summaryBandText));
    // Title and value frames overlap: on a 320-point screen the title spans 10 to 205 and the
    // value 110 to 305. Hence the pair goes through fitBesideCaption.
    auto holderRow = [&](double y, const QString &title, const QString &value) {
        LookupRows::fitBesideCaption(
            LookupRows::label(view(), QRectF(110, y, width - 125, 40), value, white, summaryValueGrey, Qt::AlignRight),
            LookupRows::label(view(), QRectF(10, y, width - 125, 40), title, white, caption));
    };
    // The y values are fixed and build on each other: a 40-point row at 84 ends at the line at
    // 124, and the next row starts at 125. Changing one height means moving everything below it.
    holderRow(84, QStringLiteral("姓名"), Values::textOf(m_gjjcxDic, QStringLiteral("name")));
    LookupRows::line(view(), 124, width);
    holderRow(125, QStringLiteral("身份证号"), Values::textOf(m_gjjcxDic, QStringLiteral("number")));
    LookupRows::smallLabel(view(), QRectF(0, 165, width, 20), QStringLiteral("   账户信息"), summaryBand, summaryBandText);

    // Holds the arrow, not the row, so it is null when the balance is "0.00".
    m_gjjzhBtn = accountRow(185, QStringLiteral("公积金帐户"),
                            QStringLiteral("帐户余额%1元").arg(Values::textOf(m_gjjcxDic, QStringLiteral("accumulation"))),
                            &GJJZHViewController::enterGJJZHXX);
    LookupRows::line(view(), 225, width);
    m_grdkBtn = accountRow(226, QStringLiteral("个人贷款"), QStringLiteral("本金余额%1元").arg(Values::textOf(m_gjjcxDic, QStringLiteral("loan"))),
                           &GJJZHViewController::enterGRDKZH);
    LookupRows::line(view(), 266, width);
}

// Builds a full-width button with a caption, a coloured amount and, unless the amount is "0.00",
// an arrow. The row is connected to enter before the arrow is decided, so it works either way.
// Returns the arrow or null.
Button *GJJZHViewController::accountRow(double y, const QString &caption, const QString &text, void (GJJZHViewController::*enter)())
{
    const double width = Screen::width();
    const QColor white = CommonUtil::colorWithHexString(QStringLiteral("#ffffff"));
    auto *row = new Button(QRectF(0, y, width, 40), view());
    connect(row, &Button::touchUpInside, this, enter);
    const QColor captionColor = CommonUtil::colorWithHexString(QStringLiteral("#2e3031"));
    Label *title = LookupRows::label(row, QRectF(10, 0, width - 150, 40), caption, white, captionColor);
    // The labels lie over the row's button; with interaction off, touches on them go to the
    // button.
    title->setUserInteractionEnabled(false);
    // Ends at width - 40, which leaves 5 points before the arrow at width - 35.
    Label *amount = LookupRows::label(row, QRectF(110, 0, width - 150, 40), QString(), white, summaryValueGrey, Qt::AlignRight);
    amount->setUserInteractionEnabled(false);
    ColoredAmount::show(amount, text, balanceLook);
    // Comes after show because the amount label was created with an empty text.
    LookupRows::fitBesideCaption(amount, title);
    // An exact text comparison: "0", "0.0" or an empty amount still gets an arrow, and so does a
    // text from which no amount can be read.
    if (ColoredAmount::amountOf(text, balanceLook.marker, balanceLook.unit) == QStringLiteral("0.00"))
        return nullptr;
    auto *arrow = new Button(QRectF(width - 35, 7, 25, 25), row);
    arrow->setBackgroundImageNamed(QStringLiteral("btn_image"));
    // The arrow is a button of its own on top of the row, so it needs its own connection to the
    // same method.
    connect(arrow, &Button::touchUpInside, this, enter);
    return arrow;
}

void GJJZHViewController::enterGJJZHXX()
{
    auto *history = new GJJZHXXViewController;
    history->setGjjzhxxUrl(m_gjjzhUrl);
    history->setGjjzh(m_accoutNumber);
    // Taken from the login reply at the moment of the tap, unlike the labels, which keep the
    // values read at load.
    history->setGjjinfoId(Values::textOf(m_gjjcxDic, QStringLiteral("accumulationid")));
    LookupNavigation::push(*this, history);
}

void GJJZHViewController::enterGRDKZH()
{
    auto *loan = new GRDKZHViewController;
    loan->setGrdkzhUrl(m_grdkUrl);
    loan->setGjjzh(m_accoutNumber);
    // The loan page gets the reply's loanid through a setter named like the history page's, where
    // accumulationid goes in.
    loan->setGjjinfoId(Values::textOf(m_gjjcxDic, QStringLiteral("loanid")));
    LookupNavigation::push(*this, loan);
}

void GJJZHViewController::actionBack()
{
    LookupNavigation::pop(*this);
}
