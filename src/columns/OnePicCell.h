#pragma once

#include "columns/ListCell.h"

// The one-thumbnail cells (styles 4 and 5): the title, time and source beside one picture.
// The picture's side is the only difference between the two.
class OnePicCell : public ListCell
{
    Q_OBJECT
public:
    enum class PictureSide { Left, Right };

    OnePicCell(PictureSide side, const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::Label *titleLable() const { return m_titleLable; }
    platform::Label *timeLable() const { return m_timeLable; }
    platform::Label *sourceLable() const { return m_sourceLable; }
    // The cell's own picture, in place of the base cell's built-in one.
    platform::ImageView *imageView() const { return m_imageView; }
    platform::ImageView *hostImageView() const { return m_hostImageView; }

    void setCellData(const QList<TitleEntity> &list, int index) override;
    void changeHostImage(const TitleEntity &record);

    // The title is measured for the panel less this, but drawn at titleWidth.
    static constexpr double measureInset = 128;
    static constexpr double titleWidth = 195;

protected:
    void layoutSubviews() override;

private:
    PictureSide m_side;
    platform::Label *m_titleLable;
    platform::Label *m_timeLable;
    platform::Label *m_sourceLable;
    platform::ImageView *m_imageView;
    platform::ImageView *m_hostImageView;
};
