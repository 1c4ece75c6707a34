/*
 * Shows a report as a card with a 16:9 picture area. setCellData() fills the views for the
 * record's type and then lays them out; layoutSubviews() gives the views a type does not use an
 * empty frame, so a reused cell shows nothing of its former type. Taps go out through the
 * delegate's slots with the button itself.
 */
#include "reports/SubmitPicTableViewCell.h"

#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QUrl>

using namespace platform;

SubmitPicTableViewCell::SubmitPicTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : SubmitCardCell(reuseIdentifier, parent)
{
    m_imageView = new ImageView(card());
    m_imageView->setContentMode(ImageView::ContentMode::ScaleAspectFill);
    m_imageView->setClipsToBounds(true);
    m_spImageView = new ImageView(card());
    m_spImageView->setContentMode(ImageView::ContentMode::ScaleAspectFill);
    m_spImageView->setClipsToBounds(true);
    m_spImageView->setImageNamed(QStringLiteral("submit_video_defualt.png"));
    m_audioView = new Button(card());
    m_audioView->setClipsToBounds(true);
    connect(m_audioView, &Button::touchUpInside, this, [this] {
        if (m_delegate.shiPinBtnClicked)
            m_delegate.shiPinBtnClicked(m_audioView);
    });
    // The voice button lies over the picture.
    videoView()->raise();
}

void SubmitPicTableViewCell::setCellData(const QList<QVariantMap> &records, int index)
{
    const QVariantMap record = records.value(index);
    // An index outside the list also gives an empty record; the cell then keeps what it showed
    // before.
    if (record.isEmpty())
        return;
    fillFiler(record);
    sourceLable()->setText(QStringLiteral("分类：%1").arg(Values::textOf(record, QStringLiteral("classify"))));
    if (type() == 2) {
        m_audioView->setImageNamed(QStringLiteral("submit_play"));
    } else {
        m_imageView->setImageWithURL(QUrl(Values::textOf(record, QStringLiteral("picpath"))), Image::named(QStringLiteral("submit_infoDefalt")));
        if (type() == 1)
            videoView()->setImageNamed(QStringLiteral("submit_videostop"));
    }
    layoutSubviews();
}

double SubmitPicTableViewCell::rowHeight()
{
    // With an extra width of 32 the row is 260 + 18 = 278 high.
    return 260 + Screen::extraWidth() * 9.0 / 16;
}

void SubmitPicTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = layOutTop();
    const double h = card()->bounds().height();
    const QRectF picture(0, 50, w, w * 9 / 16);
    m_imageView->setFrame(type() == 2 ? QRectF() : picture);
    m_spImageView->setFrame(type() == 2 ? picture : QRectF());
    // The voice button sits in the picture's lower left corner: at a width of 320 the picture runs
    // from 50 to 230 and the button starts at 188.
    videoView()->setFrame(type() == 1 ? QRectF(0, picture.bottom() - 42, 95, 42) : QRectF());
    if (type() == 2) {
        // Centred across the card and 10 below its middle. The radius is half of 69.5, which makes
        // the button round.
        m_audioView->setFrame((w - 69.5) / 2, (h - 69.5 + 20) / 2, 69.5, 69.5);
        m_audioView->layer()->setCornerRadius(34.75);
    } else {
        m_audioView->setFrame(QRectF());
    }
    layOutFoot(picture.bottom() + 10, w);
}

void SubmitPicTableViewCell::voiceTapped()
{
    if (m_delegate.voiceBtnClicked)
        m_delegate.voiceBtnClicked(videoView());
}
