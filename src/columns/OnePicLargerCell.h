#pragma once

#include "columns/ListCell.h"

// List cell style 7: one large picture over a one-line title, on a card of fixed height that grows
// with the picture on a wider screen.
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

    // 205 on the narrow screen; the picture takes the card's width at 16:9, so a wider screen grows
    // the card by as much as the picture, and the title stays on the card under it.
    static double cardHeight();
    // The card and its 5-point margin above it.
    static double rowHeight() { return cardHeight() + 5; }

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_titleLable;
    platform::ImageView *m_imageView;
    platform::ImageView *m_hostImageView;
};
