#include "shell/SplashViewController.h"

#include "shell/SplashService.h"
#include "shell/SplashSlideView.h"
#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/View.h"
#include "util/FlagDao.h"
#include "util/ServerAddresses.h"

SplashViewController::SplashViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

QString SplashViewController::pictureForScreenHeight(int height)
{
    return height == 480 ? QStringLiteral("splash2.jpg") : QStringLiteral("splash1.png");
}

void SplashViewController::viewDidLoad()
{
    const double w = platform::Screen::width();
    const double h = platform::Screen::height();
    view()->setBackgroundColor(Qt::black);
    m_imagedata = {platform::Image::named(pictureForScreenHeight(platform::Screen::height())).toImage()};
    addGestures();

    m_enter = new platform::Button(QRectF(230, h - 170, 49, 49));
    m_enter->setBackgroundImageNamed(QStringLiteral("enter_button.png"));
    connect(m_enter, &platform::Button::touchUpInside, this, &SplashViewController::enterAction);
    m_wordMark = new platform::ImageView(QRectF((w - 231.5) / 2, h - 90, 231.5, 52));
    m_wordMark->setImageNamed(QStringLiteral("splash_word"));
    m_slideView = new SplashSlideView(view()->bounds());

    view()->addSubview(m_slideView);
    view()->addSubview(m_enter);
    view()->addSubview(m_wordMark);
    drawSplah(m_imagedata);
}

void SplashViewController::addGestures()
{
    m_swipeToLeft = new platform::SwipeGestureRecognizer(view(), platform::SwipeGestureRecognizer::Direction::Left);
    connect(m_swipeToLeft, &platform::GestureRecognizer::triggered, this, &SplashViewController::enterAction);
}

void SplashViewController::enterAction()
{
    if (m_delegate.moveToViewController)
        m_delegate.moveToViewController();
}

void SplashViewController::drawSplah(const QList<QImage> &images)
{
    m_slideView->animateWithImages(images, transitionDuration, true, true);
}

void SplashViewController::requstSplashImage()
{
    const QString storedStamp = FlagDao::storedStamp(FlagKind::SplashPictures, SplashService::flagResourceId);
    SplashService service(this);
    service.requestSplashPic({{QStringLiteral("url"), ServerAddresses::portalInterface(QStringLiteral("splash.do"))},
                              {QStringLiteral("flag"), storedStamp}},
                             [service](const SplashReply &reply) mutable { service.takeSplashPic(reply, {}); }, {});
}
