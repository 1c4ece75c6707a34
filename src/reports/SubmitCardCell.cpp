/*
 * Builds the card the report cells share and fills and places its parts. The constructor makes the
 * views once, and after that a cell is changed only through its setters, since the same views
 * serve one record after another. fillFiler writes what a record says about its filer, while
 * layOutTop and layOutFoot only set frames. layOutTop comes first, because it returns the card
 * width that layOutFoot needs.
 */
#include "reports/SubmitCardCell.h"

#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "util/StringUtil.h"
#include "widgets/Palette.h"

#include <QFontMetricsF>
#include <QUrl>

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {
const QColor grey(0x80, 0x80, 0x80);
} // namespace

SubmitCardCell::SubmitCardCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
{
    // With the cell and its content view transparent, the margins around the white card show what
    // lies behind the cell.
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);
    m_card = new View(contentView());
    m_card->setBackgroundColor(Qt::white);
    m_userImage = new ImageView(m_card);
    m_userImage->setContentMode(ImageView::ContentMode::ScaleAspectFill);
    m_userImage->setClipsToBounds(true);
    // The radius is half of the 30 by 30 frame set in layOutTop, so the clipped picture is a
    // circle; a new picture size needs a new radius.
    m_userImage->layer()->setCornerRadius(15);
    m_nameLable = makeLabel(12, grey);
    m_repley = makeLabel(12, QColor(180, 24, 18));
    m_sourceLable = makeLabel(12, grey);
    m_timeLable = makeLabel(12, grey);
    m_timeLable->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The button gets no frame from layOutTop or layOutFoot, so placing it is left to the derived
    // cell.
    m_videoView = new Button(m_card);
    connect(m_videoView, &Button::touchUpInside, this, [this] { voiceTapped(); });
}

void SubmitCardCell::setType(int type)
{
    // The type is stored before the layout runs, so a layout that depends on it sees the new value
    // at once.
    m_type = type;
    layoutSubviews();
}

Label *SubmitCardCell::makeLabel(double fontSize, const QColor &color)
{
    auto *label = new Label(m_card);
    label->setFont(Font::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

QString SubmitCardCell::timeText(const QString &time)
{
    // 16 is the length of "2015-06-12 14:30", the least that the cut below needs. mid(5, 11) then
    // takes "06-12 14:30", where the dash becomes 月 and the space 日.
    if (time.size() < 16)
        return time;
    return time.mid(5, 11).replace(QLatin1Char('-'), QStringLiteral("月")).replace(QLatin1Char(' '), QStringLiteral("日"));
}

void SubmitCardCell::fillFiler(const QVariantMap &record)
{
    m_userImage->setImageWithURL(QUrl(Values::textOf(record, QStringLiteral("headurl"))), Image::named(QStringLiteral("user_image_defult")));
    const QString name = Values::textOf(record, QStringLiteral("name"));
    m_nameLable->setText(StringUtil::isEmpty(name, true) ? QStringLiteral("游客") : name);
    // Only the exact text "true" counts as answered; a missing field or another spelling shows as
    // unanswered.
    const bool replied = Values::textOf(record, QStringLiteral("isreply")) == QLatin1String("true");
    m_repley->setText(replied ? QStringLiteral("已回复") : QStringLiteral("未回复"));
    // The colour is set for both states, because a reused cell would otherwise keep the one of its
    // former record.
    m_repley->setTextColor(replied ? QColor(68, 201, 151) : QColor(180, 24, 18));
    m_timeLable->setText(timeText(Values::textOf(record, QStringLiteral("time"))));
}

double SubmitCardCell::layOutTop()
{
    const QRectF content = contentView()->bounds();
    // A content width of 320 gives a card 306 wide, with 7 free at both sides and 5 above; its
    // lower edge meets that of the content view.
    m_card->setFrame(7, 5, content.width() - 14, content.height() - 5);
    const double w = m_card->bounds().width();
    m_userImage->setFrame(10, 10, 30, 30);
    m_nameLable->setFrame(50, 15, w - 50, 20);
    m_repley->setFrame(w - 50, 15, 40, 20);
    return w;
}

void SubmitCardCell::layOutFoot(double y, double w)
{
    constexpr double width = 98;
    // The time is placed first, because the category's greatest width is worked out from its left
    // edge.
    m_timeLable->setFrame(w - 10 - width, y, width, 10);
    // This face sets a long category wider than the device's did: it takes the room it needs, up
    // to the time's frame.
    const double needed = std::ceil(QFontMetricsF(m_sourceLable->font()).horizontalAdvance(m_sourceLable->text()));
    // On a card 306 wide the time starts at 198, so the category may grow from 98 to 178 and ends
    // at 188 at the latest, 10 short of the time. std::clamp needs its lower bound not above the
    // upper one, which holds for cards at least 226 wide.
    m_sourceLable->setFrame(10, y, std::clamp(needed, width, m_timeLable->frame().left() - 20), 10);
}

void SubmitCardCell::setHighlighted(bool highlighted, bool animated)
{
    TableViewCell::setHighlighted(highlighted, animated);
    // The look is a virtual step of its own, so a derived cell can recolour more than the card
    // without repeating the base class call.
    highlightLook(highlighted);
}

void SubmitCardCell::highlightLook(bool highlighted)
{
    m_card->setBackgroundColor(highlighted ? Palette::cellHighlight() : Qt::white);
}
