#pragma once

#include "columns/ListCell.h"

// List cell style 6: the title over three thumbnails, then the time and the source.
class ThreePicTextCell : public ListCell
{
    Q_OBJECT
public:
    explicit ThreePicTextCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::Label *titleLable() const { return m_titleLable; }
    platform::Label *timeLable() const { return m_timeLable; }
    platform::Label *sourceLable() const { return m_sourceLable; }
    platform::ImageView *imageView1() const { return m_imageView1; }
    platform::ImageView *imageView2() const { return m_imageView2; }
    platform::ImageView *imageView3() const { return m_imageView3; }
    platform::ImageView *hostImageView() const { return m_hostImageView; }

    void setCellData(const QList<TitleEntity> &list, int index) override;
    void changeHostImage(const TitleEntity &record);

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_titleLable;
    platform::Label *m_timeLable;
    platform::Label *m_sourceLable;
    platform::ImageView *m_imageView1;
    platform::ImageView *m_imageView2;
    platform::ImageView *m_imageView3;
    platform::ImageView *m_hostImageView;
};
