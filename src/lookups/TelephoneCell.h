/*
 * Shows one hotline organisation as an icon with two text labels to its right. The owner of the
 * list fills them through the getters.
 */
#pragma once

#include "lookups/HotlineCardCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// An organisation in a hotline list: its icon, its name and one number.
class TelephoneCell : public HotlineCardCell
{
    Q_OBJECT
public:
    explicit TelephoneCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::ImageView *iconImage() const { return m_iconImage; }
    platform::Label *organNameLabel() const { return m_organNameLabel; }
    platform::Label *numberLabel() const { return m_numberLabel; }

protected:
    // Centres the 40-point icon vertically: in a card 60 high its top is (60 - 40) / 2 = 10.
    void layoutCard(double cardWidth, double cardHeight) override;

private:
    QPointer<platform::ImageView> m_iconImage;
    QPointer<platform::Label> m_organNameLabel;
    QPointer<platform::Label> m_numberLabel;
};
