#pragma once

#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}

// One opinion of the feedback lists: the sender's name, the time and the text below them.
class CommentCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    CommentCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::Label *userNameLabel() const { return m_userNameLabel; }
    platform::Label *timeLabel() const { return m_timeLabel; }
    platform::Label *contentLabel() const { return m_contentLabel; }

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_userNameLabel;
    platform::Label *m_timeLabel;
    platform::Label *m_contentLabel;
};
