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

    // The identifier both feedback lists reuse it by.
    static inline const QString identifier = QStringLiteral("Cell");

    platform::Label *userNameLabel() const { return m_userNameLabel; }
    platform::Label *timeLabel() const { return m_timeLabel; }
    platform::Label *contentLabel() const { return m_contentLabel; }

    // The row that shows the opinion whole: its text as the content label wraps it, below the
    // name and time, with a margin under it.
    static double heightForContent(const QString &content);

protected:
    void layoutSubviews() override;

private:
    // The text's height in the content label's font and width.
    static double contentHeight(const QString &content);

    platform::Label *m_userNameLabel;
    platform::Label *m_timeLabel;
    platform::Label *m_contentLabel;
};
