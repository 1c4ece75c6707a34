/*
 * Builds the praise button with its optional counter and carries a tap through to the server's
 * answer. The tap sets m_isPraise and posts the title id and type as they are then, so the owner
 * sets both before the first tap. The answer ends in praised() or in the failure step. m_islike is
 * the lasting record of a praise, while m_isPraise bars a second request during the wait.
 */
#include "reading/PraiseView.h"

#include "reading/PraiseButtonLook.h"
#include "reading/PraiseService.h"
#include "util/CommonUtil.h"

#include "platform/core/Values.h"
#include "platform/ui/FireworksButton.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NumberBadge.h"
#include "widgets/Palette.h"

using namespace platform;

namespace {
const QString praisedLike = QStringLiteral("yes");
}

PraiseView::PraiseView(const QRectF &frame, const QString &isFrom, const QString &islike)
    : PraiseView(frame, isFrom, islike, false)
{
}

// With an empty isFrom, praised() finds neither counter kind and leaves m_numPraise at 0.
PraiseView::PraiseView(const QRectF &frame, const QString &islike)
    : PraiseView(frame, QString(), islike, true)
{
}

PraiseView::PraiseView(const QRectF &frame, const QString &isFrom, const QString &islike, bool fillWithButton)
    : View(frame)
    , m_isFrom(isFrom)
    , m_islike(islike)
{
    // The empty frame remains when isFrom is neither of the two known texts; the owner then has to
    // place the button.
    m_fireWorkButton = new FireworksButton(QRectF());
    if (fillWithButton) {
        m_fireWorkButton->setFrame(bounds());
    } else if (isFrom == articlePraise) {
        m_fireWorkButton->setFrame(0, 0, 35, 30);
        m_thingEndBadge = new NumberBadge(QRectF(20, -10, 20, 20));
        m_thingEndBadge->setHideWhenZero(true);
        m_thingEndBadge->setShine(false);
        m_thingEndBadge->setStrokeWidth(0);
        m_thingEndBadge->setShadow(false);
        m_thingEndBadge->setFont(Font::systemFontOfSize(9));
        m_thingEndBadge->setFillColor(CommonUtil::colorWithHexString(QStringLiteral("#F81234")));
        m_thingEndBadge->setAlignment(Qt::AlignCenter);
        addSubview(m_thingEndBadge);
    } else if (isFrom == commentPraise) {
        m_fireLable = new Label(QRectF(0, 0, 40, 15));
        m_fireLable->setTextColor(Palette::cellTitleText());
        m_fireLable->setBackgroundColor(Qt::transparent);
        m_fireLable->setTextAlignment(Qt::AlignRight);
        m_fireLable->setFont(Font::systemFontOfSize(9));
        addSubview(m_fireLable);
        m_fireWorkButton->setFrame(45, 0, 16.2, 15);
    }
    PraiseButtonLook::setUp(m_fireWorkButton);
    connect(m_fireWorkButton, &FireworksButton::touchUpInside, this, &PraiseView::fireWorkButtonAction);
    m_isPraise = islike == praisedLike;
    PraiseButtonLook::showPraised(m_fireWorkButton, m_isPraise);
    addSubview(m_fireWorkButton);
}

void PraiseView::fireWorkButtonAction()
{
    // Both tests are needed: after a success m_isPraise is false again and only m_islike still
    // says "yes".
    if (m_islike == praisedLike || m_isPraise)
        return;
    m_isPraise = true;
    // The view is the owner of the request, so the steps that capture it do not run after it is
    // gone. The service itself may be a temporary, as it keeps nothing for the answer.
    PraiseService(this).requestPraise(
        {{QStringLiteral("titleid"), m_titleid}, {QStringLiteral("type"), m_type}},
        [this](const PraiseReply &reply) { praised(reply); },
        [this](const Failure &failure) {
            // Released before the kind of failure is looked at, so that the button can be tapped
            // again even when the owner is told nothing.
            m_isPraise = false;
            // A reply that refuses or does not read is an answer all the same: only a request
            // that came to nothing is told.
            if (!failure.isUnusableReply() && m_delegate.returnToFailure)
                m_delegate.returnToFailure();
        });
}

void PraiseView::praised(const PraiseReply &reply)
{
    // Released for either answer. After a "false" m_islike is unchanged, so a later tap asks the
    // server again.
    m_isPraise = false;
    if (!reply.praised)
        return;
    PraiseButtonLook::playPraise(m_fireWorkButton);
    m_islike = praisedLike;
    // The new count comes from what the counter shows, not from m_numPraise: a badge at 12 goes to
    // 13, even if the owner set it after construction.
    if (m_isFrom == articlePraise && m_thingEndBadge) {
        m_numPraise = m_thingEndBadge->value() + 1;
        m_thingEndBadge->setValue(m_numPraise);
    } else if (m_isFrom == commentPraise && m_fireLable) {
        m_numPraise = Values::longLongValue(m_fireLable->text()) + 1;
        m_fireLable->setText(QString::number(m_numPraise));
    }
    // Told last, so an owner that reads islike() or numPraise() in its slot gets the new values.
    if (m_delegate.returnToSuccess)
        m_delegate.returnToSuccess();
}
