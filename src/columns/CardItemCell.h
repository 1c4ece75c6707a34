#pragma once

#include "columns/BaseCardEntity.h"

#include "platform/ui/CollectionViewCell.h"

#include <QList>

namespace platform {
class Label;
class View;
}

// What the two item cells of a card share: title, time and source over a bottom line, and the
// grey highlight. The picture cell adds its thumbnail.
class CardItemCell : public platform::CollectionViewCell
{
    Q_OBJECT
public:
    platform::Label *titleLable() const { return m_titleLable; }
    platform::Label *timeLable() const { return m_timeLable; }
    platform::Label *sourceLable() const { return m_sourceLable; }
    platform::View *bottomBorder() const { return m_bottomBorder; }

    virtual void setCellData(const QList<BaseCardEntity> &list, int index);
    void setHighlighted(bool highlighted) override;

protected:
    explicit CardItemCell(const QRectF &frame, QWidget *parent);
    virtual void layoutSubviews() = 0;
    void resizeEvent(QResizeEvent *event) override;

private:
    platform::Label *makeLabel(double fontSize, const QColor &color, Qt::Alignment alignment, int lines);

    platform::Label *m_titleLable;
    platform::Label *m_timeLable;
    platform::Label *m_sourceLable;
    platform::View *m_bottomBorder;
};
