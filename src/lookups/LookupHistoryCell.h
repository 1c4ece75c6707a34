/*
 * Gives account history rows their four shared columns. A subclass hands its colours and alignment
 * to the protected constructor in a Look, from which the labels are made. Only the alignment is
 * kept afterwards, because the layout depends on it.
 */
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QColor>
#include <QPointer>

// A row of an account history: four labels across, each 15 points high and centred vertically
// at x 5, 95, 175 and 235.
class LookupHistoryCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    platform::Label *dataLabel() const { return m_dataLabel; }
    platform::Label *msgLabel() const { return m_msgLabel; }
    platform::Label *amtLabel() const { return m_amtLabel; }
    platform::Label *cuntLabel() const { return m_cuntLabel; }

protected:
    struct Look
    {
        Qt::Alignment alignment;
        QColor data;
        QColor msg;
        QColor amt;
        QColor cunt;
    };

    LookupHistoryCell(Style style, const QString &reuseIdentifier, const Look &look, QWidget *parent);

    void layoutSubviews() override;

private:
    platform::Label *makeLabel(const QColor &color, Qt::Alignment alignment);

    // Space left free before the next column when left-aligned labels are widened: the first
    // label, at x 5 with the next at 95, grows from 80 to 85 points.
    static constexpr double columnGap = 5;

    Qt::Alignment m_alignment;
    QPointer<platform::Label> m_dataLabel;
    QPointer<platform::Label> m_msgLabel;
    QPointer<platform::Label> m_amtLabel;
    QPointer<platform::Label> m_cuntLabel;
};
