#include "lookups/GRDKZHViewController.h"

#include "lookups/ColoredAmount.h"
#include "lookups/GRDKZHCell.h"
#include "lookups/GRDKZHService.h"
#include "lookups/LookupRows.h"

#include "util/CommonUtil.h"

#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

using namespace platform;

GRDKZHViewController::GRDKZHViewController(QObject *parent)
    : LookupHistoryViewController(QStringLiteral("个人贷款帐户查询"), parent)
{
}

void GRDKZHViewController::request(QObject *owner, const QVariantMap &params, LookupService::Success<LookupPageReply> success,
                 LookupService::Failed failed)
{
    GRDKZHService(owner).requestGRDKCXInterface(params, std::move(success), std::move(failed));
}

double GRDKZHViewController::buildPage(const QVariantMap &reply)
{
    const double width = Screen::width();
    const QColor white = CommonUtil::colorWithHexString(QStringLiteral("#ffffff"));
    const QColor caption = CommonUtil::colorWithHexString(QStringLiteral("#2e3031"));
    const QColor grey(154, 154, 154);
    const QColor figure(224, 166, 91);
    addBands(Values::textOf(reply, QStringLiteral("from")), 247);
    struct Figure
    {
        QString caption;
        QString text;
        QString unit; // empty: shown plain
    };
    const QList<Figure> figures{
        {QStringLiteral("贷款金额"), QStringLiteral("%1元").arg(Values::textOf(reply, QStringLiteral("loanamount"))), QStringLiteral("元")},
        {QStringLiteral("贷款终止日期"), Values::textOf(reply, QStringLiteral("stopdate")), QString()},
        {QStringLiteral("本金金额"), QStringLiteral("%1元").arg(Values::textOf(reply, QStringLiteral("principal"))), QStringLiteral("元")},
        {QStringLiteral("最近还款日期"), QStringLiteral("%1日").arg(Values::textOf(reply, QStringLiteral("recentdate"))), QStringLiteral("日")},
    };
    double y = 84;
    for (qsizetype i = 0; i < figures.size(); ++i) {
        const Figure &row = figures.at(i);
        Label *title = LookupRows::label(view(), QRectF(10, y, width - 125, 40), row.caption, white, caption);
        Label *value = LookupRows::label(view(), QRectF(110, y, width - 125, 40), row.text, white, grey, Qt::AlignRight);
        if (!row.unit.isEmpty())
            ColoredAmount::show(value, row.text, {.unit = row.unit, .leadColor = grey, .amountColor = figure, .unitColor = grey});
        LookupRows::fitBesideCaption(value, title);
        if (i < figures.size() - 1)
            LookupRows::line(view(), y + 40, width);
        y += 41;
    }
    LookupRows::smallLabel(view(), QRectF(10, 267, 75, 40), QStringLiteral("交易日期"), white, caption);
    LookupRows::smallLabel(view(), QRectF(105, 267, 40, 40), QStringLiteral("摘要"), white, caption, Qt::AlignHCenter);
    LookupRows::smallLabel(view(), QRectF(175, 267, 40, 40), QStringLiteral("期数"), white, caption, Qt::AlignHCenter);
    LookupRows::smallLabel(view(), QRectF(245, 267, 65, 40), QStringLiteral("帐户金额"), white, caption, Qt::AlignHCenter);
    LookupRows::line(view(), 307, width);
    return 308;
}

TableViewCell *GRDKZHViewController::cellForRow(TableView *table, const QVariantMap &row)
{
    const QString identifier = QStringLiteral("GRDKZHCell");
    auto *cell = qobject_cast<GRDKZHCell *>(table->dequeueReusableCellWithIdentifier(identifier));
    if (!cell)
        cell = new GRDKZHCell(TableViewCell::Style::Default, identifier);
    cell->dataLabel()->setText(Values::textOf(row, QStringLiteral("date")));
    cell->msgLabel()->setText(Values::textOf(row, QStringLiteral("subtext")));
    cell->amtLabel()->setText(Values::textOf(row, QStringLiteral("nper")));
    cell->cuntLabel()->setText(Values::textOf(row, QStringLiteral("amountcount")));
    return cell;
}
