#pragma once

#include "reports/SubmitCardCell.h"

// The list's answers to a tapped voice or video button; an empty slot does not answer.
struct SubmitPicTableViewCellDelegate
{
    std::function<void(platform::Button *button)> voiceBtnClicked;
    std::function<void(platform::Button *button)> shiPinBtnClicked;
};

// A report with a picture (type 0), a picture with its voice button over it (1), or a video:
// the placeholder with a round play button (2).
class SubmitPicTableViewCell : public SubmitCardCell
{
    Q_OBJECT
public:
    explicit SubmitPicTableViewCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::ImageView *imageView() const { return m_imageView; }
    platform::ImageView *spImageView() const { return m_spImageView; }
    // The video's play button: its accessible name carries the video's address.
    platform::Button *audioView() const { return m_audioView; }
    void setDelegate(const SubmitPicTableViewCellDelegate &delegate) { m_delegate = delegate; }

    void setCellData(const QList<QVariantMap> &records, int index) override;

    // 260 on the narrow screen; the picture takes the card's width at 16:9, so a wider screen
    // grows the row by as much as the picture, and the category and time stay on the card.
    static double rowHeight();

protected:
    void layoutSubviews() override;
    void voiceTapped() override;

private:
    platform::ImageView *m_imageView;
    platform::ImageView *m_spImageView;
    platform::Button *m_audioView;
    SubmitPicTableViewCellDelegate m_delegate;
};
