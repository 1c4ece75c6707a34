/*
 * Decides from a record's picture, video and voice addresses how the report lists show it. choose
 * holds the whole decision, and both heightOf and cellFor go through it, so a row's height and its
 * cell cannot disagree about the kind. cellFor then reuses or creates that cell and sets its
 * delegate, type and button addresses before the record is filled in.
 */
#include "reports/SubmitCellRule.h"

#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "reports/SubmitPicTableViewCell.h"
#include "reports/SubmitTitleTableViewCell.h"
#include "util/PentharUtil.h"
#include "util/StringUtil.h"

namespace {

// Turns a blank value into an empty one, so choose can test with isEmpty alone. The addresses in a
// Choice are read again from the record, not taken from here.
QString field(const QVariantMap &record, const QString &key)
{
    const QString value = platform::Values::textOf(record, key);
    return StringUtil::isEmpty(value, true) ? QString() : value;
}

} // namespace

SubmitCellRule::Choice SubmitCellRule::choose(const QVariantMap &record)
{
    const QString picture = field(record, QStringLiteral("picpath"));
    const QString video = field(record, QStringLiteral("videopath"));
    const QString voice = field(record, QStringLiteral("audiopath"));
    // A video counts only without a picture, and then wins over a voice: video and voice together
    // give type 2 with the video's address. Picture and video without a voice give picCell, type 0
    // and no address.
    if (picture.isEmpty() && !video.isEmpty())
        return {picCell, 2, platform::Values::textOf(record, QStringLiteral("videopath")), true};
    const QString identifier = picture.isEmpty() ? titleCell : picCell;
    if (voice.isEmpty())
        return {identifier, 0, QString(), false};
    return {identifier, 1, platform::Values::textOf(record, QStringLiteral("audiopath")), false};
}

double SubmitCellRule::heightOf(const QVariantMap &record)
{
    const Choice choice = choose(record);
    if (choice.reuseIdentifier == picCell)
        return SubmitPicTableViewCell::rowHeight();
    const double title = PentharUtil::calculateHeightOfLabelWithLableText(platform::Values::textOf(record, QStringLiteral("title")));
    // Only the title cell grows with its text. A title 40 high makes a row of 150, or 192 with the
    // voice button of type 1; type 2 cannot occur here, as it goes with picCell.
    return title + 110 + (choice.type == 1 ? 42 : 0);
}

platform::TableViewCell *SubmitCellRule::cellFor(platform::TableView *table, const QList<QVariantMap> &records, int row,
                                                  const Buttons &buttons)
{
    // A row outside the list yields an empty record, for which choose gives the title cell with
    // type 0.
    const Choice choice = choose(records.value(row));
    platform::TableViewCell *reused = table->dequeueReusableCellWithIdentifier(choice.reuseIdentifier);
    SubmitCardCell *cell = qobject_cast<SubmitCardCell *>(reused);
    if (choice.reuseIdentifier == picCell) {
        // The cast gives null both when there was nothing to reuse and when the cell is of another
        // class; either way a new one is made.
        auto *pic = qobject_cast<SubmitPicTableViewCell *>(cell);
        if (!pic)
            pic = new SubmitPicTableViewCell(choice.reuseIdentifier);
        pic->setDelegate({buttons.voiceBtnClicked, buttons.shiPinBtnClicked});
        // On this cell audioView carries the video's address and videoView the voice's. Both are
        // written on each pass, so the empty text wipes an address left from the former record.
        pic->audioView()->setAccessibleName(choice.buttonIsVideo ? choice.buttonUrl : QString());
        cell = pic;
    } else {
        auto *title = qobject_cast<SubmitTitleTableViewCell *>(cell);
        if (!title)
            title = new SubmitTitleTableViewCell(choice.reuseIdentifier);
        title->setDelegate({buttons.voiceBtnClicked});
        cell = title;
    }
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    cell->setType(choice.type);
    cell->videoView()->setAccessibleName(choice.buttonIsVideo ? QString() : choice.buttonUrl);
    cell->setCellData(records, row);
    return cell;
}
