#pragma once

#include "columns/TitleEntity.h"
#include "reading/BasePhotoBrowserViewController.h"
#include "reading/PhotoEntity.h"
#include "widgets/TopView.h"

#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QString>

// A picture set (information type "4"): its pictures fetched from the portal ("pic.do") and
// shown in the photo browser, whose favourite button keeps the whole set. Until a reply with
// pictures comes the screen is black with only the back button; a failed request, a refusal,
// an unreadable reply or an empty set leave it so, without a message.
class kuTuViewController : public platform::ViewController
{
    Q_OBJECT

public:
    explicit kuTuViewController(QObject *parent = nullptr);

    TitleEntity titleEntity() const { return m_titleEntity; }
    void setTitleEntity(const TitleEntity &titleEntity) { m_titleEntity = titleEntity; }
    QList<PhotoEntity> kutuArray() const { return m_kutuArray; }
    TopView *topView() const { return m_topView; }
    BasePhotoBrowserViewController *photoBrowser() const { return m_photoBrowser; }

    void requstData();
    void initBasePhotoBrowserViewController();
    void leftButtonAction();
    // The photo browser's back button.
    void backToViewController();

protected:
    void viewDidLoad() override;

private:
    void picturesArrived(const QList<PhotoEntity> &pictures);

    TitleEntity m_titleEntity;
    QList<PhotoEntity> m_kutuArray;
    QPointer<TopView> m_topView;
    QPointer<BasePhotoBrowserViewController> m_photoBrowser;
};
