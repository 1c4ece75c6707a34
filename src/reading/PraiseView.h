#pragma once

#include "reading/PraiseReply.h"
#include "reading/PraiseViewDelegate.h"

#include "platform/ui/FireworksButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/NumberBadge.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <QString>

namespace platform {
} // namespace platform

// A praise (like) control on its own: the animated praise button with a count label (comment
// praise) or a number badge (article praise). A tap praises the item once through the portal;
// on success the button turns blue, bursts and the count goes up by one.
class PraiseView : public platform::View
{
    Q_OBJECT
public:
    static inline const QString articlePraise = QStringLiteral("文章点赞");
    static inline const QString commentPraise = QStringLiteral("评论点赞");

    // The button with a badge ("文章点赞"), with a count label ("评论点赞"), or alone and without
    // a frame (any other isFrom). islike "yes" starts praised.
    PraiseView(const QRectF &frame, const QString &isFrom, const QString &islike);
    // The button alone, filling the view.
    PraiseView(const QRectF &frame, const QString &islike);

    QString isFrom() const { return m_isFrom; }
    QString islike() const { return m_islike; }
    QString titleid() const { return m_titleid; }
    void setTitleid(const QString &titleid) { m_titleid = titleid; }
    QString type() const { return m_type; }
    void setType(const QString &type) { m_type = type; }
    PraiseViewDelegate delegate() const { return m_delegate; }
    void setDelegate(const PraiseViewDelegate &delegate) { m_delegate = delegate; }

    platform::FireworksButton *fireWorkButton() const { return m_fireWorkButton; }
    // Null unless the view praises a comment.
    platform::Label *fireLable() const { return m_fireLable; }
    // Null unless the view praises an article.
    platform::NumberBadge *thingEndBadge() const { return m_thingEndBadge; }

    // A praise request is under way, or the view was made praised.
    bool isPraise() const { return m_isPraise; }
    // The count shown after the last successful praise.
    qint64 numPraise() const { return m_numPraise; }

    // The button's tap: sends one praise unless the item is praised or a praise is under way.
    void fireWorkButtonAction();

private:
    PraiseView(const QRectF &frame, const QString &isFrom, const QString &islike, bool fillWithButton);
    void praised(const PraiseReply &reply);

    QString m_isFrom;
    QString m_islike;
    QString m_titleid;
    QString m_type;
    PraiseViewDelegate m_delegate;
    QPointer<platform::FireworksButton> m_fireWorkButton;
    QPointer<platform::Label> m_fireLable;
    QPointer<platform::NumberBadge> m_thingEndBadge;
    bool m_isPraise = false;
    qint64 m_numPraise = 0;
};
