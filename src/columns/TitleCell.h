#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

// A sub-column row of a column group: the name on a card-like background with an arrow.
class TitleCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    explicit TitleCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::ImageView *cellBackgrounds() const { return m_cellBackgrounds; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::ImageView *cellArrow() const { return m_cellArrow; }

    // The card shows on a row that has been pressed: pressed while highlighted, plain since.
    void setHighlighted(bool highlighted, bool animated = false) override;
    void setWasHighlighted(bool wasHighlighted) override;
    // Draws the arrow itself; the system accessory is never shown.
    void setAccessoryType(AccessoryType type) override;

protected:
    void layoutSubviews() override;

private:
    void showCard();

    QPointer<platform::ImageView> m_cellBackgrounds;
    QPointer<platform::Label> m_titleLabel;
    QPointer<platform::ImageView> m_cellArrow;
};
