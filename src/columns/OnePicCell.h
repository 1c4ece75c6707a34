#pragma once

#include "columns/TimeSourceCell.h"

// The one-thumbnail cells (styles 4 and 5): the title, time and source beside one picture.
// The picture's side is the only difference between the two.
class OnePicCell : public TimeSourceCell
{
    Q_OBJECT
public:
    enum class PictureSide { Left, Right };

    OnePicCell(PictureSide side, const QString &reuseIdentifier, QWidget *parent = nullptr);

    // The cell's own picture, in place of the base cell's built-in one.
    platform::ImageView *imageView() const { return m_imageView; }

    void setCellData(const QList<TitleEntity> &list, int index) override;

    // The title is measured for the panel less this, but drawn at titleWidth.
    static constexpr double measureInset = 128;
    static constexpr double titleWidth = 195;

protected:
    void layoutSubviews() override;

private:
    PictureSide m_side;
    platform::ImageView *m_imageView;
};
