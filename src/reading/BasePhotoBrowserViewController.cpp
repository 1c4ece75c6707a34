/*
 * Shows a list of pictures full screen through a PhotoBrowser that asks this class by callback for
 * the page count, the pictures, the toolbar and the caption, and reports page changes to it.
 * viewDidLoad turns m_dataList into m_photoDataSource in the same order, so one index serves both
 * lists. A page change moves m_index and refills the caption, and saving takes the address at
 * m_index. The list, first index, opener marker and record have to be set before the view loads,
 * because the pictures and the toolbar are built from them once.
 */
#include "reading/BasePhotoBrowserViewController.h"

#include "scaffold/OpenerMarkers.h"
#include "reading/BasePhotoNavigationBar.h"
#include "reading/FavouriteToggle.h"

#include "widgets/QVAlertView.h"

#include "platform/core/Screen.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/UrlEscaping.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

#include <QFontMetricsF>
#include <QTextDocument>

#include <cmath>

using namespace platform;

BasePhotoBrowserViewController::BasePhotoBrowserViewController(QObject *parent)
    : ViewController(parent)
{
}

// The picture list is filled before the browser is made, since the browser may call back as soon
// as it has the source. The callbacks hold a bare this, so they count on the browser not outliving
// this controller.
void BasePhotoBrowserViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_photoDataSource.clear();
    // Every opening fetches its pictures afresh.
    ImageLoader &loader = ImageLoader::shared();
    loader.clearDisk();
    loader.clearMemory();
    // An entry without an address still gets a place, so that index 4 here is index 4 in
    // m_dataList. Skipping it would shift the titles and details of the pages after it.
    for (const PhotoEntity &photo : std::as_const(m_dataList))
        m_photoDataSource.append({QUrl(UrlEscaping::addPercentEscapes(photo.strUrl.value_or(QString())))});

    PhotoBrowserDataSource source;
    source.numberOfPhotosInPhotoBrowser = [this](PhotoBrowser *) { return int(m_photoDataSource.size()); };
    source.photoAtIndex = [this](PhotoBrowser *, int index) -> std::optional<PhotoBrowserPhoto> {
        if (index < 0 || index >= m_photoDataSource.size())
            return std::nullopt;
        return m_photoDataSource.at(index);
    };
    source.toolbarViewForSize = [this](PhotoBrowser *, const QSizeF &size) { return toolbarViewForSize(size); };
    source.captionViewForSize = [this](PhotoBrowser *, const QSizeF &size) { return captionViewForSize(size); };
    PhotoBrowserDelegate delegate;
    delegate.didChangeToPage = [this](PhotoBrowser *, int index) { didChangeToPage(index); };
    delegate.supportReload = [](PhotoBrowser *) { return true; };

    m_browser = new PhotoBrowser(source, delegate);
    m_browser->setParentViewController(this);
    m_browser->setInitialPageIndex(m_index);
    view()->addSubview(m_browser->view());
    // From an article page the bar lies on this screen, over the pictures.
    if (m_navigationBar && m_navigationBar->parentWidget() == view())
        view()->bringSubviewToFront(m_navigationBar);
}

bool BasePhotoBrowserViewController::offersFavourite() const
{
    return m_isFrom != OpenerMarkers::photoBrowser && m_titleEntity.has_value();
}

// Builds the bar on the first call and hands the same container back afterwards, so the buttons
// are connected once and a later size is ignored.
View *BasePhotoBrowserViewController::toolbarViewForSize(const QSizeF &size)
{
    if (m_toolbarContainer)
        return m_toolbarContainer;
    m_toolbarContainer = new View(QRectF(QPointF(), size));
    const std::optional<QString> backPicture = QStringLiteral("backButton.png");
    const std::optional<QString> savePicture = QStringLiteral("toolBar_download.png");
    if (m_isFrom == OpenerMarkers::photoBrowser) {
        // The container stays empty: the bar does not hide with the caption.
        m_navigationBar = new BasePhotoNavigationBar(std::nullopt, backPicture, savePicture, std::nullopt);
        m_navigationBar->leftButton()->setFrame(QRectF(0, 20, 60, 40));
        // Measured from the right edge, unlike the bar's own fixed place: on a 320-point screen
        // the button spans 270 to 314, on a 414-point one 364 to 408.
        m_navigationBar->rightButton()->setFrame(QRectF(Screen::width() - 50, 20, 44, 44));
        // If the browser asks for its toolbar before its view is added, the bar ends up beneath
        // that view; viewDidLoad then raises it.
        view()->addSubview(m_navigationBar);
    } else {
        // Without a record there is nothing to keep: no favourite button.
        const std::optional<QString> favouritePicture =
            offersFavourite() ? std::optional<QString>(collectedPicture) : std::nullopt;
        m_navigationBar = new BasePhotoNavigationBar(std::nullopt, backPicture, savePicture, favouritePicture);
        m_navigationBar->leftButton()->setFrame(QRectF(0, 20, 60, 40));
        // extraButton() is null when no favourite picture was passed, so this test also guards the
        // dereference of m_titleEntity below: the button exists only if offersFavourite() found a
        // record.
        if (Button *favourite = m_navigationBar->extraButton()) {
            connect(favourite, &Button::touchUpInside, this, &BasePhotoBrowserViewController::extraButtonAction);
            showCollectState(FavouriteToggle::isSaved(*m_titleEntity));
        }
        m_toolbarContainer->addSubview(m_navigationBar);
    }
    // Neither button needs a null check, as both branches pass the back and save pictures and the
    // bar makes a button for each name it gets.
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &BasePhotoBrowserViewController::actionBack);
    connect(m_navigationBar->rightButton(), &Button::touchUpInside, this, &BasePhotoBrowserViewController::rightButtonAction);
    return m_toolbarContainer;
}

View *BasePhotoBrowserViewController::captionViewForSize(const QSizeF &size)
{
    if (m_captionView)
        return m_captionView;
    const double w = size.width();
    const double h = size.height();
    m_captionView = new View(QRectF(QPointF(), size));
    m_captionView->setBackgroundColor(Qt::transparent);

    auto *background = new ImageView(QRectF(0, 0, w, h));
    background->setImageNamed(QStringLiteral("toolbarBKG.png"));
    m_captionView->addSubview(background);

    m_titleLabel = new Label(QRectF(10, 0, w - 60, 18));
    m_titleLabel->setTag(titleTag);
    m_titleLabel->setTextAlignment(Qt::AlignLeft);
    m_titleLabel->setFont(Font::boldSystemFontOfSize(18));
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setBackgroundColor(Qt::transparent);
    // One line: a longer title ends in "…".
    m_titleLabel->setNumberOfLines(1);
    m_titleLabel->setLineBreakMode(Label::LineBreakMode::TruncatingTail);
    m_captionView->addSubview(m_titleLabel);

    m_counterLabel = new Label(QRectF(Screen::width() - 40, 0, 40, 18));
    m_counterLabel->setTag(counterTag);
    m_counterLabel->setTextAlignment(Qt::AlignLeft);
    m_counterLabel->setFont(Font::boldSystemFontOfSize(14));
    m_counterLabel->setTextColor(Qt::white);
    m_counterLabel->setBackgroundColor(Qt::transparent);
    m_counterLabel->setNumberOfLines(1);
    m_captionView->addSubview(m_counterLabel);

    m_detailView = new TextView(QRectF(10, 28, w - 20, h - 40));
    m_detailView->setTag(detailTag);
    m_detailView->setEditable(false);
    m_detailView->setFont(Font::boldSystemFontOfSize(14));
    m_detailView->setTextColor(QColor(160, 160, 160));
    m_detailView->setBackgroundColor(Qt::transparent);
    // The device shows a text view's indicator only while it scrolls.
    m_detailView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This face's lines are taller than the device's: at rest the text shows whole lines, the
    // rest of the view left empty, rather than a last line cut through.
    const double lineHeight = QFontMetricsF(m_detailView->font()).lineSpacing();
    // With h = 140 the view is 100 high; less a margin of 4 that leaves 96. Lines of 17 fit five
    // times, taking 85, and fmod gives the 11 left over as the bottom inset.
    const double textRoom = m_detailView->frame().height() - m_detailView->document()->documentMargin();
    m_detailView->setBottomContentInset(std::ceil(std::fmod(textRoom, lineHeight)));
    m_captionView->addSubview(m_detailView);
    return m_captionView;
}

// Keeps m_index in step with the page on screen, which rightButtonAction relies on. An index
// outside the list changes nothing. The labels are tested because captionViewForSize may not have
// run yet, and m_browser is still null while its constructor runs.
void BasePhotoBrowserViewController::didChangeToPage(int index)
{
    if (index < 0 || index >= m_dataList.size())
        return;
    m_index = index;
    const PhotoEntity &entry = m_dataList.at(index);
    if (m_titleLabel)
        m_titleLabel->setText(entry.strTitle.value_or(QString()));
    if (m_counterLabel)
        m_counterLabel->setText(QStringLiteral("%1/%2").arg(index + 1).arg(m_browser ? m_browser->photoCount() : 0));
    if (m_detailView)
        m_detailView->setText(entry.strDetail.value_or(QString()));
}

void BasePhotoBrowserViewController::actionBack()
{
    if (m_delegate.backToViewController)
        m_delegate.backToViewController();
    else
        dismissViewController(true);
}

void BasePhotoBrowserViewController::rightButtonAction()
{
    // The picture on screen, by the escaped address it was shown from.
    const QUrl address = m_index >= 0 && m_index < m_photoDataSource.size() ? m_photoDataSource.at(m_index).url : QUrl();
    // With m_index outside the list an empty address goes to the loader. A null image coming back
    // ends in the failure alert, and nothing is written to the album.
    getImageFromURL(address, [this](const QImage &image) {
        if (image.isNull()) {
            showAlert(QStringLiteral("保存失败!"), QStringLiteral("没有可以保存的图片"));
            return;
        }
        imageDidFinishSaving(PhotoAlbum::writeImage(image));
    });
}

void BasePhotoBrowserViewController::getImageFromURL(const QUrl &url, std::function<void(const QImage &image)> done)
{
    ImageLoader::shared().load(this, url, std::move(done));
}

void BasePhotoBrowserViewController::imageDidFinishSaving(const PhotoAlbum::Written &written)
{
    if (written.succeeded())
        showAlert(QStringLiteral("保存成功!"), QStringLiteral("图片已保存成功 ，可以打开相册查看!"));
    else
        showAlert(QStringLiteral("保存失败!"), written.errorDescription);
}

void BasePhotoBrowserViewController::extraButtonAction()
{
    if (!m_titleEntity)
        return;
    // Read before the toggle, since toggle returns only the state afterwards; comparing the two
    // tells a change from a failed write. Saved both before and after means the removal did not
    // take.
    const bool wasSaved = FavouriteToggle::isSaved(*m_titleEntity);
    const bool saved = FavouriteToggle::toggle(*m_titleEntity);
    showCollectState(saved);
    // A write that failed changed nothing, and says nothing happened.
    if (saved != wasSaved)
        QVAlertView().showInView(view(), saved ? QStringLiteral("添加收藏") : QStringLiteral("取消收藏"));
}

void BasePhotoBrowserViewController::showAlert(const QString &title, const QString &message)
{
    auto *alert = new AlertView(title, message, QStringLiteral("确定"));
    alert->show();
    // An alert without a parent after show() has no owner to free it. deleteLater leaves the
    // deletion to the event loop instead of destroying the alert inside this call.
    if (!alert->parent())
        alert->deleteLater();
}

void BasePhotoBrowserViewController::showCollectState(bool saved)
{
    if (m_navigationBar && m_navigationBar->extraButton())
        m_navigationBar->extraButton()->setImageNamed(saved ? collectedPicture : collectPicture);
}
