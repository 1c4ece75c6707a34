#pragma once

#include "platform/ui/PageViewController.h"
#include "platform/ui/ViewController.h"
#include "weather/SaveCityFile.h"
#include "weather/WeaterViewControllerDelegate.h"

#include <QPointer>
#include <QString>

class ArticleViewController;

// The weather column: one weather page per saved city in a horizontal page view, and the city
// management behind each page's add button. The saved cities are read from their file each
// time the module opens.
class WeaterViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit WeaterViewController(QObject *parent = nullptr);

    WeaterViewControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(WeaterViewControllerDelegate delegate) { m_delegate = std::move(delegate); }
    QString resourceId() const { return m_resourceId; }
    void setResourceId(const QString &resourceId) { m_resourceId = resourceId; }
    platform::PageViewController *pageController() const { return m_pageController; }
    SavedCities pageContent() const { return m_pageContent; }
    // The city id of the page built last.
    QString cityId() const { return m_cityId; }

    // The page of the saved city at that index; none past the end of the list.
    ArticleViewController *viewControllerAtIndex(qsizetype index);
    void pushToWeaterViewController();
    void pushToHomeViewController();
    void changePageViewIndex();

    // The portal's id of a city in WEATHER, or the default id.
    static QString cityIdOf(const QString &cityName);

protected:
    void viewDidLoad() override;

private:
    ArticleViewController *pageViewControllerAt(qsizetype index);
    qint64 pageIndexOf(platform::ViewController *page) const;

    WeaterViewControllerDelegate m_delegate;
    QString m_resourceId;
    SavedCities m_pageContent;
    QString m_cityId;
    qint64 m_pageIndex = 0;
    QPointer<platform::PageViewController> m_pageController;
};
