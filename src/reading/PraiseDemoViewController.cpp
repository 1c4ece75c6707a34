/*
 * Builds a screen with a top bar and three praise views that share one set of callbacks. Each view
 * gets its delegate, type and title id before it joins the screen's view. The outcome of a praise
 * comes back through returnToSuccess() or returnToFailure(), which show a message over the screen,
 * while the back button is passed on to m_delegate.
 */
#include "reading/PraiseDemoViewController.h"

#include "reading/PraiseView.h"
#include "widgets/Palette.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NumberBadge.h"
#include "platform/ui/View.h"

using namespace platform;

PraiseDemoViewController::PraiseDemoViewController(QObject *parent)
    : ViewController(parent)
{
}

void PraiseDemoViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    m_topView = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_topView->titleLabel()->setText(QStringLiteral("点赞功能"));
    m_topView->background()->setBackgroundColor(Palette::brandBlue());
    connect(m_topView->leftButton(), &Button::touchUpInside, this, &PraiseDemoViewController::leftButtonAction);
    view()->addSubview(m_topView);

    // The views' praises go with the screen's view, and so with the screen.
    const PraiseViewDelegate delegate{[this] { returnToSuccess(); }, [this] { returnToFailure(); }};
    // Captures the local delegate by reference, so this helper must not outlive viewDidLoad().
    auto place = [&](PraiseView *praise, const QString &titleid) {
        praise->setDelegate(delegate);
        praise->setType(QStringLiteral("1"));
        praise->setTitleid(titleid);
        view()->addSubview(praise);
    };
    auto *comment = new PraiseView(QRectF(10, 100, 70, 20), PraiseView::commentPraise, QStringLiteral("no"));
    comment->fireLable()->setText(QStringLiteral("10"));
    place(comment, QStringLiteral("10010"));
    auto *article = new PraiseView(QRectF(120, 90, 65, 60), PraiseView::articlePraise, QStringLiteral("no"));
    article->thingEndBadge()->setValue(8);
    place(article, QStringLiteral("10011"));
    // Has the same title id as the article view, 10011, so two views stand for one item.
    place(new PraiseView(QRectF(200, 90, 35, 30), QStringLiteral("no")), QStringLiteral("10011"));
}

void PraiseDemoViewController::leftButtonAction()
{
    // With no handler set, a tap on the back button does nothing: the screen does not pop itself.
    if (m_delegate.backToViewController)
        m_delegate.backToViewController();
}

void PraiseDemoViewController::returnToSuccess()
{
    QVAlertView().showInView(view(), QStringLiteral("点赞成功！"));
}

void PraiseDemoViewController::returnToFailure()
{
    QVAlertView().showInView(view(), QStringLiteral("网络原因点赞失败！"));
}
