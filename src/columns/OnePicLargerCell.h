#pragma once

#include "columns/ListCell.h"

// List cell style 7: one large picture over a one-line title, on a card of fixed height.
class OnePicLargerCell : public ListCell
{
    Q_OBJECT
public:
    explicit OnePicLargerCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::Label *titleLable() const { return m_titleLable; }
    platform::ImageView *imageView() const { return m_imageView; }
    platform::ImageView *hostImageView() const { return m_hostImageView; }

    void setCellData(const QList<TitleEntity> &list, int index) override;
    void changeHostImage(const TitleEntity &record);

    static constexpr double cardHeight = 205;

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_titleLable;
    platform::ImageView *m_imageView;
    platform::ImageView *m_hostImageView;
};
