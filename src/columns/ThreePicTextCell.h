#pragma once

#include "columns/TimeSourceCell.h"

// List cell style 6: the title over three thumbnails, then the time and the source.
class ThreePicTextCell : public TimeSourceCell
{
    Q_OBJECT
public:
    explicit ThreePicTextCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::ImageView *imageView1() const { return m_imageView1; }
    platform::ImageView *imageView2() const { return m_imageView2; }
    platform::ImageView *imageView3() const { return m_imageView3; }

    void setCellData(const QList<TitleEntity> &list, int index) override;

protected:
    void layoutSubviews() override;

private:
    platform::ImageView *m_imageView1;
    platform::ImageView *m_imageView2;
    platform::ImageView *m_imageView3;
};
