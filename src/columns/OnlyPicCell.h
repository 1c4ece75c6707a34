#pragma once

#include "columns/ListCell.h"

// The picture-only cells (styles 8 and 9): one large picture and a column of two small ones on
// a panel of fixed height; no text, read mark or badge. The large picture's side is the only
// difference between the two.
class OnlyPicCell : public ListCell
{
    Q_OBJECT
public:
    enum class LargeSide { Left, Right };

    OnlyPicCell(LargeSide side, const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::ImageView *largerImageView() const { return m_largerImageView; }
    platform::ImageView *upImageView() const { return m_upImageView; }
    platform::ImageView *downImageView() const { return m_downImageView; }

    void setCellData(const QList<TitleEntity> &list, int index) override;

    static constexpr double panelHeight = 155;

protected:
    void layoutSubviews() override;

private:
    LargeSide m_side;
    platform::ImageView *m_largerImageView;
    platform::ImageView *m_upImageView;
    platform::ImageView *m_downImageView;
};
