#include "columns/ListCell.h"

#include "util/ArrayUtil.h"
#include "util/PentharUtil.h"
#include "util/StringUtil.h"

#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/View.h"
#include "widgets/Palette.h"

using namespace platform;

namespace {
const QString placeholderName = QStringLiteral("infoDefalt.png");
}

ListCell::ListCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
    , m_bottom(new View(contentView()))
{
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);
    m_bottom->setBackgroundColor(Qt::white);
}

void ListCell::setHighlighted(bool highlighted, bool animated)
{
    Q_UNUSED(animated);
    TableViewCell::setHighlighted(highlighted, true);
    m_bottom->setBackgroundColor(highlighted ? Palette::cellHighlight() : QColor(Qt::white));
}

void ListCell::setSelected(bool selected, bool animated)
{
    TableViewCell::setSelected(selected, animated);
}

bool ListCell::isRead(const TitleEntity &record)
{
    return record.strInfoIsRead == QStringLiteral("YES");
}

QColor ListCell::textColor(const TitleEntity &record)
{
    return isRead(record) ? readColor() : unreadColor();
}

QUrl ListCell::pictureUrl(const QString &element, const QString &sizeWord)
{
    return QUrl(QString(element).replace(QStringLiteral("source"), sizeWord));
}

QStringList ListCell::pictures(const TitleEntity &record)
{
    if (StringUtil::isEmpty(record.strInfoPic, true))
        return {};
    return ArrayUtil::splitString(*record.strInfoPic, QStringLiteral(",")).value_or(QStringList());
}

void ListCell::showPicture(ImageView *view, const QStringList &elements, int index, const QString &sizeWord)
{
    const QPixmap placeholder = Image::named(placeholderName);
    if (index < elements.size()) {
        const QUrl url = pictureUrl(elements.at(index), sizeWord);
        // Not a web address: the placeholder stays, as for a picture that cannot load.
        if (url.isValid() && !url.scheme().isEmpty()) {
            view->setImageWithURL(url, placeholder);
            return;
        }
    }
    view->setImageWithURL(QUrl(), placeholder);
}

QString ListCell::relativeTime(const TitleEntity &record)
{
    return PentharUtil::stringFromIntervalSinceNow(Values::longLongValue(record.strInfoTime.value_or(QString())));
}

void ListCell::placeBottom(double height)
{
    m_bottom->setFrame(7, 5, Screen::width() - 14, height);
}

double ListCell::titleHeight(const QString &text, double width)
{
    return TextMeasurement::height(text, Font::systemFontOfSize(titleFontSize), width, heightLimit,
                                   TextMeasurement::Option::UsesLineFragmentOrigin | TextMeasurement::Option::UsesFontLeading);
}

Label *ListCell::makeLabel(double fontSize, const QColor &color, Qt::Alignment alignment, int lines)
{
    auto *label = new Label(m_bottom);
    label->setFont(Font::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setNumberOfLines(lines);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

ImageView *ListCell::makeBadge()
{
    auto *badge = new ImageView(m_bottom);
    badge->setBackgroundColor(Qt::white);
    return badge;
}

ImageView *ListCell::makePicture()
{
    auto *picture = new ImageView(m_bottom);
    picture->setContentMode(ImageView::ContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    return picture;
}

void ListCell::changeHostImage(const TitleEntity &record, Label *timeLable, ImageView *hostImageView)
{
    QString badge;
    switch (Values::intValue(record.infoType.value_or(QString()))) {
    case 5:
        badge = QStringLiteral("hostCellImage05.png");
        break;
    case 6:
        badge = QStringLiteral("hostCellImage06.png");
        break;
    case 7:
        badge = record.strPoiType == QStringLiteral("1") || record.strPoiType == QStringLiteral("2")
                    ? QStringLiteral("hostCellImage07.png")
                    : QStringLiteral("hostCellImage07_1.png");
        break;
    case 8:
    case 9:
        badge = QStringLiteral("hostCellImage08.png");
        break;
    default:
        break;
    }
    if (timeLable)
        timeLable->setHidden(!badge.isEmpty());
    hostImageView->setHidden(badge.isEmpty());
    if (!badge.isEmpty())
        hostImageView->setImageNamed(badge);
}
