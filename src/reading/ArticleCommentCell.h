#pragma once

#include "platform/ui/FireworksButton.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <QString>

#include <functional>

// The row's owner, asked to praise the comment of the tapped button (its tag is the row). An
// empty slot is an owner that does not answer.
struct ArticleCommentCellDelegate
{
    std::function<void(platform::FireworksButton *button)> changePraiseView;
};

// One comment: the writer's head picture, name, time and city, the praise count and button,
// the text and the client it was written with. The owner fills the views; the row places them
// for its text.
class ArticleCommentCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    ArticleCommentCell(Style style, const QString &reuseIdentifier, int tag, QWidget *parent = nullptr);

    platform::ImageView *headImageView() const { return m_headImageView; }
    platform::Label *userNameLable() const { return m_userNameLable; }
    platform::Label *infotimeLable() const { return m_infotimeLable; }
    platform::Label *addressLable() const { return m_addressLable; }
    platform::Label *contentLable() const { return m_contentLable; }
    platform::Label *phoneLable() const { return m_phoneLable; }
    platform::Label *goodNumberLable() const { return m_goodNumberLable; }
    platform::FireworksButton *fireWorkButton() const { return m_fireWorkButton; }
    platform::View *bottomBorder() const { return m_bottomBorder; }

    // The comment's praise mark: "true" when this device has praised it.
    QString isgood() const { return m_isgood; }
    void setIsgood(const QString &isgood) { m_isgood = isgood; }
    // Whether the praise button was tapped since the row was last laid out.
    bool isOfgood() const { return m_isOfgood; }
    ArticleCommentCellDelegate delegate() const { return m_delegate; }
    void setDelegate(const ArticleCommentCellDelegate &delegate) { m_delegate = delegate; }

    // A comment not yet praised shows one praise more at once, and its owner is asked to send
    // the praise; a second tap before the next layout does nothing.
    void fireWorkButtonAction(platform::FireworksButton *button);

    // Places the views for the text and the row's height, and makes the praise button the
    // row's; a tap after it counts again. Public: a reused row keeps its size, so its owner
    // lays it out after filling it.
    void layoutSubviews() override;

private:
    platform::Label *makeLabel(double fontSize, const QColor &color);

    QPointer<platform::ImageView> m_headImageView;
    QPointer<platform::Label> m_userNameLable;
    QPointer<platform::Label> m_infotimeLable;
    QPointer<platform::Label> m_addressLable;
    QPointer<platform::Label> m_contentLable;
    QPointer<platform::Label> m_phoneLable;
    QPointer<platform::Label> m_goodNumberLable;
    QPointer<platform::FireworksButton> m_fireWorkButton;
    QPointer<platform::View> m_bottomBorder;
    QString m_isgood;
    bool m_isOfgood = false;
    ArticleCommentCellDelegate m_delegate;
};
