#pragma once

#include "reports/SubmitCardCell.h"

// The list's answer to a tapped voice button; an empty slot does not answer.
struct SubmitTitleTableViewCellDelegate
{
    std::function<void(platform::Button *button)> voiceBtnClicked;
};

// A report without picture or video: its title, and the voice button when it has a voice
// (type 1).
class SubmitTitleTableViewCell : public SubmitCardCell
{
    Q_OBJECT
public:
    explicit SubmitTitleTableViewCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::Label *titleLable() const { return m_titleLable; }
    platform::ImageView *line1() const { return m_line1; }
    platform::ImageView *line2() const { return m_line2; }
    void setDelegate(const SubmitTitleTableViewCellDelegate &delegate) { m_delegate = delegate; }

    void setCellData(const QList<QVariantMap> &records, int index) override;

protected:
    void layoutSubviews() override;
    void highlightLook(bool highlighted) override;
    void voiceTapped() override;

private:
    platform::Label *m_titleLable;
    platform::ImageView *m_line1;
    platform::ImageView *m_line2;
    SubmitTitleTableViewCellDelegate m_delegate;
};
