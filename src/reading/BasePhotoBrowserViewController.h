#pragma once

#include "columns/TitleEntity.h"
#include "reading/BasePhotoNavigationBar.h"
#include "reading/PhotoEntity.h"

#include "platform/media/PhotoAlbum.h"
#include "platform/ui/Label.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// The opener that handles the browser's back button. An empty slot is an opener that does not
// answer: the browser then dismisses itself.
struct BasePhotoBrowserViewControllerDelegate
{
    std::function<void()> backToViewController;
};

// A list of pictures full screen, one page each, with a caption (title, position such as 3/12,
// detail) and a top bar with back and save-to-album. Opened from an article page (isFrom
// OpenerMarkers::photoBrowser) its bar stays put; otherwise the bar shows and hides with the
// caption, and with a picture set's record it offers the favourite button for that record.
class BasePhotoBrowserViewController : public platform::ViewController
{
    Q_OBJECT

public:
    explicit BasePhotoBrowserViewController(QObject *parent = nullptr);

    QList<PhotoEntity> dataList() const { return m_dataList; }
    void setDataList(const QList<PhotoEntity> &dataList) { m_dataList = dataList; }
    // The first page to show; afterwards the page on screen.
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    // The picture set's record, for the favourite button; none opens no favourite button.
    std::optional<TitleEntity> titleEntity() const { return m_titleEntity; }
    void setTitleEntity(const TitleEntity &titleEntity) { m_titleEntity = titleEntity; }
    BasePhotoBrowserViewControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(BasePhotoBrowserViewControllerDelegate delegate) { m_delegate = std::move(delegate); }
    QString isFrom() const { return m_isFrom; }
    void setIsFrom(const QString &isFrom) { m_isFrom = isFrom; }

    platform::PhotoBrowser *browser() const { return m_browser; }
    QList<platform::PhotoBrowserPhoto> photoDataSource() const { return m_photoDataSource; }
    BasePhotoNavigationBar *navigationBar() const { return m_navigationBar; }
    platform::View *captionView() const { return m_captionView; }

    void actionBack();
    // Saves the picture on screen to the album.
    void rightButtonAction();
    // Stores the picture set's record as a favourite, or takes it out.
    void extraButtonAction();

    // The favourite button's pictures: the record not kept, and kept.
    static inline const QString collectPicture = QStringLiteral("toolBar_collect_kutu.png");
    static inline const QString collectedPicture = QStringLiteral("photo_collect.png");
    static constexpr int titleTag = 12731;
    static constexpr int counterTag = 178274;
    static constexpr int detailTag = 178273;

protected:
    void viewDidLoad() override;

private:
    bool offersFavourite() const;
    platform::View *toolbarViewForSize(const QSizeF &size);
    platform::View *captionViewForSize(const QSizeF &size);
    void didChangeToPage(int index);
    // The picture at the address: from the image loader's cache or fetched, never blocking.
    void getImageFromURL(const QUrl &url, std::function<void(const QImage &image)> done);
    void imageDidFinishSaving(const platform::PhotoAlbum::Written &written);
    static void showAlert(const QString &title, const QString &message);
    void showCollectState(bool saved);

    QList<PhotoEntity> m_dataList;
    int m_index = 0;
    std::optional<TitleEntity> m_titleEntity;
    BasePhotoBrowserViewControllerDelegate m_delegate;
    QString m_isFrom;
    QPointer<platform::PhotoBrowser> m_browser;
    QList<platform::PhotoBrowserPhoto> m_photoDataSource;
    QPointer<platform::View> m_toolbarContainer;
    QPointer<BasePhotoNavigationBar> m_navigationBar;
    QPointer<platform::View> m_captionView;
    QPointer<platform::Label> m_titleLabel;
    QPointer<platform::Label> m_counterLabel;
    QPointer<platform::TextView> m_detailView;
};
