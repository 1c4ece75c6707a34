#pragma once

#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
class View;
} // namespace platform

// Row 2 of a weather page: today's details on a dark panel beside a weather picture that turns
// once about its vertical axis, 2 seconds after the cell is made.
class ANTableViewCell3 : public platform::TableViewCell
{
    Q_OBJECT
public:
    ANTableViewCell3(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::View *bottom() const { return m_bottom; }
    platform::Label *titleLable() const { return m_titleLable; }
    platform::ImageView *imageView1() const { return m_imageView1; }
    platform::Label *label6() const { return m_label6; }
    platform::Label *label7() const { return m_label7; }
    platform::Label *label8() const { return m_label8; }
    platform::Label *label9() const { return m_label9; }

    void headPhotoAnimation();
    void rotate360WithDuration(double duration, double repeatCount);

    static constexpr double turnDelaySeconds = 2.0;

protected:
    void layoutSubviews() override;

private:
    platform::View *m_bottom;
    platform::Label *m_titleLable;
    platform::ImageView *m_imageView1;
    platform::Label *m_label1;
    platform::Label *m_label2;
    platform::Label *m_label3;
    platform::Label *m_label4;
    platform::Label *m_label6;
    platform::Label *m_label7;
    platform::Label *m_label8;
    platform::Label *m_label9;
};
