/*
 * Fetches the pictures of one title and lays a photo browser over the screen once some have come.
 * viewDidLoad draws the bar and sends the request at once, so the title must be set before the
 * view loads. The browser's back button and the bar's own end in the same pop.
 */
#include "reading/kuTuViewController.h"

#include "reading/BasePhotoBrowserViewController.h"
#include "reading/KuTuSevcie.h"

#include "widgets/TopView.h"

#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

using namespace platform;

kuTuViewController::kuTuViewController(QObject *parent)
    : ViewController(parent)
{
}

void kuTuViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::black);
    // Emptied before the request because picturesArrived adds to the list and does not replace it.
    m_kutuArray.clear();
    m_topView = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    connect(m_topView->leftButton(), &Button::touchUpInside, this, &kuTuViewController::leftButtonAction);
    view()->addSubview(m_topView);
    requstData();
}

void kuTuViewController::requstData()
{
    // An absent id is sent as an empty text; the request goes out all the same.
    const QVariantMap params{{QStringLiteral("resourceid"), m_titleEntity.strInfoResourceId.value_or(QString())},
                             {QStringLiteral("titleid"), m_titleEntity.strInfoId.value_or(QString())}};
    // The empty last argument is the failure step: nothing is done on failure, and the bar with
    // its back button stays in place.
    KuTuSevcie(this).requestKuTuArticle(params, [this](const PictureSetReply &reply) { picturesArrived(reply.pictures); }, {});
}

void kuTuViewController::picturesArrived(const QList<PhotoEntity> &pictures)
{
    m_kutuArray += pictures;
    if (!m_kutuArray.isEmpty())
        initBasePhotoBrowserViewController();
}

void kuTuViewController::initBasePhotoBrowserViewController()
{
    m_photoBrowser = new BasePhotoBrowserViewController;
    m_photoBrowser->setParentViewController(this);
    m_photoBrowser->setDelegate({[this] { backToViewController(); }});
    // The index, pictures and title are handed over before the browser's view is first asked for
    // below, so they are in place when it is.
    m_photoBrowser->setIndex(0);
    m_photoBrowser->setDataList(m_kutuArray);
    m_photoBrowser->setTitleEntity(m_titleEntity);
    // Over the whole screen, top bar included: the browser's own bar serves from now on.
    view()->addSubview(m_photoBrowser->view());
}

void kuTuViewController::leftButtonAction()
{
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void kuTuViewController::backToViewController()
{
    leftButtonAction();
}
