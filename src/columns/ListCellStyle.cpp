#include "columns/ListCellStyle.h"

#include "columns/HaveDetailCell.h"
#include "columns/OnePicLargerCell.h"
#include "columns/OnePicLeftCell.h"
#include "columns/OnePicRightCell.h"
#include "columns/OnlyPicLeftOneCell.h"
#include "columns/OnlyPicLeftTwoCell.h"
#include "columns/OnlyTitleCell.h"
#include "columns/ThreePicTextCell.h"
#include "columns/TitleTimeSourceCell.h"

#include "util/PentharUtil.h"
#include "util/StringUtil.h"

#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Font.h"
#include "platform/ui/TableView.h"

#include <QStringList>

#include <algorithm>

namespace {
const QString onlyTitle = QStringLiteral("kOnlyTitleCell_1");
const QString titleTimeSource = QStringLiteral("kTitleTimeSourceCell_2");
const QString haveDetail = QStringLiteral("kHaveDetailCell_3");
const QString onePicLeft = QStringLiteral("kOnePicLeftCell_4");
const QString onePicRight = QStringLiteral("kOnePicRightCell_5");
const QString threePicText = QStringLiteral("kThreePicTextCell_6");
const QString onePicLarger = QStringLiteral("kOnePicLargerCell_7");
const QString onlyPicLeftOne = QStringLiteral("kOnlyPicLeftOneCell_8");
const QString onlyPicLeftTwo = QStringLiteral("kOnlyPicLeftTwoCell_9");
} // namespace

int ListCellStyle::styleValue(const TitleEntity &record, const QString &tableStyle)
{
    const QString style = StringUtil::isEmpty(record.listType, true) ? tableStyle : *record.listType;
    return platform::Values::intValue(style);
}

bool ListCellStyle::hasPicture(const TitleEntity &record)
{
    return !StringUtil::isEmpty(record.strInfoPic, true);
}

QString ListCellStyle::reuseIdentifier(const TitleEntity &record, const QString &tableStyle)
{
    const int style = styleValue(record, tableStyle);
    switch (style) {
    case 1:
        return onlyTitle;
    case 2:
        return titleTimeSource;
    case 3:
        return haveDetail;
    default:
        break;
    }
    if (!hasPicture(record))
        return titleTimeSource;
    switch (style) {
    case 4:
        return onePicLeft;
    case 6:
        return threePicText;
    case 7:
        return onePicLarger;
    case 8:
        return onlyPicLeftOne;
    case 9:
        return onlyPicLeftTwo;
    default:
        return onePicRight;
    }
}

ListCell *ListCellStyle::makeCell(const QString &reuseIdentifier)
{
    if (reuseIdentifier == onlyTitle)
        return new OnlyTitleCell(reuseIdentifier);
    if (reuseIdentifier == haveDetail)
        return new HaveDetailCell(reuseIdentifier);
    if (reuseIdentifier == onePicLeft)
        return new OnePicLeftCell(reuseIdentifier);
    if (reuseIdentifier == onePicRight)
        return new OnePicRightCell(reuseIdentifier);
    if (reuseIdentifier == threePicText)
        return new ThreePicTextCell(reuseIdentifier);
    if (reuseIdentifier == onePicLarger)
        return new OnePicLargerCell(reuseIdentifier);
    if (reuseIdentifier == onlyPicLeftOne)
        return new OnlyPicLeftOneCell(reuseIdentifier);
    if (reuseIdentifier == onlyPicLeftTwo)
        return new OnlyPicLeftTwoCell(reuseIdentifier);
    return new TitleTimeSourceCell(reuseIdentifier);
}

ListCell *ListCellStyle::cellFor(platform::TableView *table, const QList<TitleEntity> &list, int row, const QString &tableStyle)
{
    const QString identifier = reuseIdentifier(list.at(row), tableStyle);
    auto *cell = qobject_cast<ListCell *>(table->dequeueReusableCellWithIdentifier(identifier));
    if (!cell)
        cell = makeCell(identifier);
    cell->setCellData(list, row);
    return cell;
}

double ListCellStyle::heightForRow(const TitleEntity &record, const QString &tableStyle, RowHeights heights)
{
    switch (heights) {
    case RowHeights::Measured:
        break;
    case RowHeights::ListTypeAlone:
        return std::max(fixedHeight(platform::Values::intValue(record.listType.value_or(QString()))),
                        measuredHeight(record, styleValue(record, QString())));
    case RowHeights::ByCell:
    case RowHeights::Favourites: {
        const int style = heights == RowHeights::Favourites && StringUtil::isEmpty(record.listType, false)
                              ? 1
                              : styleValue(record, tableStyle);
        return std::max(cellHeight(record, style), neededHeight(record, reuseIdentifier(record, tableStyle)));
    }
    }
    return measuredHeight(record, styleValue(record, tableStyle));
}

double ListCellStyle::fixedHeight(int style)
{
    switch (style) {
    case 1:
        return 75;
    case 6:
        return 155;
    case 7:
        return 210;
    case 8:
    case 9:
        return 160;
    default:
        return 90;
    }
}

double ListCellStyle::cellHeight(const TitleEntity &record, int style)
{
    const bool titleCell = style >= 1 && style <= 3;
    return titleCell || hasPicture(record) ? fixedHeight(style) : fixedHeight(0);
}

double ListCellStyle::measuredHeight(const TitleEntity &record, int style)
{
    const double w = platform::Screen::width();
    switch (style) {
    case 1:
        return std::max(75.0, titleHeight(record, w - 34) + 25);
    case 2:
        return titleHeight(record, w - 34) + 70;
    case 3:
        return std::max(90.0, titleHeight(record, w - 34) + 47);
    default:
        break;
    }
    if (!hasPicture(record))
        return 90;
    switch (style) {
    case 4:
    case 5:
        return std::max(90.0, titleHeight(record, w - 142) + 55);
    case 6:
        return std::max(155.0, titleHeight(record, w - 34) + 121);
    case 7:
        // 210 on the narrow screen, as much more as the large picture grows on a wider one.
        return OnePicLargerCell::rowHeight();
    default:
        return fixedHeight(style);
    }
}

double ListCellStyle::neededHeight(const TitleEntity &record, const QString &reuseIdentifier)
{
    const double w = platform::Screen::width();
    // The text cells need room for their title alone, so a one-line title keeps the list's fixed
    // height. The title, time and source cell sets its time 30 points above its foot: its title
    // needs the room the detail cell's rule gives.
    if (reuseIdentifier == onlyTitle)
        return titleHeight(record, w - 34) + 25;
    if (reuseIdentifier == titleTimeSource || reuseIdentifier == haveDetail)
        return titleHeight(record, w - 34) + 47;
    // The picture cells need room for their pictures as well: their style's measured rule.
    const QStringList pictureCells{onePicLeft, onePicRight, threePicText, onePicLarger, onlyPicLeftOne, onlyPicLeftTwo};
    return measuredHeight(record, 4 + int(pictureCells.indexOf(reuseIdentifier)));
}

double ListCellStyle::titleHeight(const TitleEntity &record, double width)
{
    return PentharUtil::calculateHeightOfLabelWithLableText(record.strInfoTitle.value_or(QString()),
                                                            platform::Font::systemFontOfSize(ListCell::titleFontSize),
                                                            QSizeF(width, ListCell::heightLimit));
}

bool ListCellStyle::showsReadMark(const QString &reuseIdentifier)
{
    return reuseIdentifier != onlyPicLeftOne && reuseIdentifier != onlyPicLeftTwo;
}
