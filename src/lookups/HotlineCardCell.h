#pragma once

#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

#include <QPointer>

// A row of the hotline screens: a white card inset 7 points at the sides and 5 at the top, with
// a grey line on its bottom edge; rows that open something turn the card grey while touched.
class HotlineCardCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    platform::View *cellView() const { return m_cellView; }

    void setHighlighted(bool highlighted, bool animated = false) override;

protected:
    HotlineCardCell(const QString &reuseIdentifier, bool highlights, QWidget *parent);

    void layoutSubviews() override;
    // Lays the row's own parts out in the card.
    virtual void layoutCard(double cardWidth, double cardHeight) = 0;

private:
    QPointer<platform::View> m_cellView;
    QPointer<platform::View> m_line;
    bool m_highlights;
};
