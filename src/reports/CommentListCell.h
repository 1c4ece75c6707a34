#pragma once

#include "platform/ui/TableViewCell.h"

#include <QFont>

namespace platform {
class Label;
class View;
}

// An opinion's row: a white card with the opinion, its time and its author. The list places
// the card and the labels.
class CommentListCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    CommentListCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::Label *titleLable() const { return m_titleLable; }
    platform::Label *starTime() const { return m_starTime; }
    platform::Label *name() const { return m_name; }
    platform::View *bottom() const { return m_bottom; }

    // The face the opinion is drawn in.
    static QFont textFont();

private:
    platform::View *m_bottom;
    platform::Label *m_titleLable;
    platform::Label *m_starTime;
    platform::Label *m_name;
};
