#pragma once

#include "platform/ui/SwipeTableViewCell.h"

#include <QPointer>

namespace platform {
class Button;
class ImageView;
class Label;
class View;
}

// The row of the user's subscriptions: a column icon and name on a light grey row with a
// hairline below, sliding left to uncover two round buttons, pin ("置顶") and a red delete
// ("删除"). Without editable there is no delete button and the menu is the more button alone.
class SwipeMenuCell : public platform::SwipeTableViewCell
{
    Q_OBJECT
public:
    static constexpr double buttonSize = 40;

    SwipeMenuCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::Label *titleName() const { return m_titleName; }
    platform::ImageView *titleimage() const { return m_titleimage; }
    platform::View *bottomBorder() const { return m_bottomBorder; }
    platform::Button *moreOptionsButton() const;
    platform::Button *deleteButton() const;

    bool editable() const { return m_editable; }
    void setEditable(bool editable);
    QString moreOptionsButtonTitle() const { return m_moreOptionsButtonTitle; }
    void setMoreOptionsButtonTitle(const QString &title);
    QString deleteButtonTitle() const { return m_deleteButtonTitle; }
    void setDeleteButtonTitle(const QString &title);

    // The delete button's width and the more button's: 80 with both.
    double contextMenuWidth() const override;

    void moreButtonTapped();
    void deleteButtonTapped();

protected:
    void layoutSubviews() override;

private:
    platform::Button *moreButton();
    platform::Button *removeButton();

    platform::Label *m_titleName;
    platform::ImageView *m_titleimage;
    platform::View *m_bottomBorder;
    QPointer<platform::Button> m_moreOptionsButton;
    QPointer<platform::Button> m_deleteButton;
    bool m_editable = true;
    QString m_moreOptionsButtonTitle;
    QString m_deleteButtonTitle;
};
