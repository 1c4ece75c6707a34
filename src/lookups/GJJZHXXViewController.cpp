/*
 * Fills the shared history page with the fund account's data. request fetches a page of
 * transactions through GJJZHService, buildPage lays out the account header from a reply, and
 * cellForRow turns one transaction into a table cell. The address and the account data are set
 * from outside, by the summary page.
 */
#include "lookups/GJJZHXXViewController.h"

#include "lookups/ColoredAmount.h"
#include "lookups/GJJZHCell.h"
#include "lookups/GJJZHService.h"
#include "lookups/LookupRows.h"

#include "util/CommonUtil.h"

#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

using namespace platform;

GJJZHXXViewController::GJJZHXXViewController(QObject *parent)
    : LookupHistoryViewController(QStringLiteral("公积金帐户查询"), parent)
{
}

// The service exists only for this call. It is given the owner passed in, not this controller, and
// the callbacks are moved through to it.
void GJJZHXXViewController::request(QObject *owner, const QVariantMap &params, LookupService::Success<LookupPageReply> success,
                 LookupService::Failed failed)
{
    GJJZHService(owner).requestGJJZHInterface(params, std::move(success), std::move(failed));
}

// Lays out the account number, the balance and the column heads from top to bottom at fixed
// heights, and returns the y where the header ends.
double GJJZHXXViewController::buildPage(const QVariantMap &reply)
{
    const double width = Screen::width();
    const QColor white = CommonUtil::colorWithHexString(QStringLiteral("#ffffff"));
    const QColor caption = CommonUtil::colorWithHexString(QStringLiteral("#2e3031"));
    const QColor grey(142, 142, 142);
    // The second band's y, 165, is where the balance row ends (125 + 40); the column heads start
    // at 185.
    addBands(Values::textOf(reply, QStringLiteral("from")), 165);
    Label *accountCaption = LookupRows::label(view(), QRectF(10, 84, width - 125, 40), QStringLiteral("公积金帐号"), white, caption);
    LookupRows::fitBesideCaption(LookupRows::label(view(), QRectF(110, 84, width - 125, 40), Values::textOf(reply, QStringLiteral("number")),
                                                   white, grey, Qt::AlignRight),
                                 accountCaption);
    LookupRows::line(view(), 124, width);
    // The balance label is created empty, coloured, and only then fitted beside its caption.
    Label *balanceCaption = LookupRows::label(view(), QRectF(10, 125, width - 125, 40), QStringLiteral("帐户余额"), white, caption);
    Label *balance = LookupRows::label(view(), QRectF(110, 125, width - 125, 40), QString(), white, grey, Qt::AlignRight);
    // No marker is set, so the amount starts at the text's beginning and the lead colour goes
    // unused: "12.50元" gives {0,5} for the amount and {5,1} for the unit.
    ColoredAmount::show(balance, QStringLiteral("%1元").arg(Values::textOf(reply, QStringLiteral("countbalance"))),
                        {.unit = QStringLiteral("元"), .leadColor = grey, .amountColor = QColor(224, 166, 91), .unitColor = grey});
    LookupRows::fitBesideCaption(balance, balanceCaption);
    // The heads stand at fixed x positions, the last ending at 315, and do not spread out on wider
    // screens.
    LookupRows::smallLabel(view(), QRectF(10, 185, 65, 40), QStringLiteral("交易日期"), white, caption);
    LookupRows::smallLabel(view(), QRectF(95, 185, 65, 40), QStringLiteral("业务信息"), white, caption, Qt::AlignHCenter);
    LookupRows::smallLabel(view(), QRectF(180, 185, 50, 40), QStringLiteral("发生额"), white, caption, Qt::AlignHCenter);
    LookupRows::smallLabel(view(), QRectF(250, 185, 65, 40), QStringLiteral("帐户金额"), white, caption, Qt::AlignHCenter);
    LookupRows::line(view(), 225, width);
    // One point below the line at 225, so what follows does not cover it.
    return 226;
}

TableViewCell *GJJZHXXViewController::cellForRow(TableView *table, const QVariantMap &row)
{
    const QString identifier = QStringLiteral("GJJZHCell");
    // The cast gives null both when the table has no cell to reuse and when the cell is of another
    // type; either way a new one is made.
    auto *cell = qobject_cast<GJJZHCell *>(table->dequeueReusableCellWithIdentifier(identifier));
    if (!cell)
        cell = new GJJZHCell(TableViewCell::Style::Default, identifier);
    // A reused cell still carries its former row's texts, so all four labels are set each time,
    // even when a value is missing.
    cell->dataLabel()->setText(Values::textOf(row, QStringLiteral("date")));
    cell->msgLabel()->setText(Values::textOf(row, QStringLiteral("business")));
    cell->amtLabel()->setText(Values::textOf(row, QStringLiteral("amount")));
    cell->cuntLabel()->setText(Values::textOf(row, QStringLiteral("amountcount")));
    return cell;
}
