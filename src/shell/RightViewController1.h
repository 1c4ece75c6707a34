#pragma once

#include "shell/UserMenuRouter.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QVariantMap>

class LoginHeadView;
class SuccessfulLoginView;
class TopView;

namespace platform {
class GestureRecognizer;
class ImageView;
class Label;
class TableView;
class View;
}

// One row of the user menu: an icon, the caption and an arrow on a white strip between two
// hairlines; the rest of the 60-point row shows the table's grey.
class RightViewContollerCell1 : public platform::TableViewCell
{
    Q_OBJECT
public:
    explicit RightViewContollerCell1(const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::ImageView *flagImage() const { return m_flagImage; }
    platform::Label *nameLabel() const { return m_nameLabel; }
    platform::ImageView *accessImage() const { return m_accessImage; }
    platform::View *bottom() const { return m_bottom; }

    void setHighlighted(bool highlighted, bool animated = false) override;

protected:
    void layoutSubviews() override;

private:
    platform::View *m_bottom;
    platform::View *m_upLine;
    platform::View *m_downLine;
    platform::ImageView *m_flagImage;
    platform::Label *m_nameLabel;
    platform::ImageView *m_accessImage;
};

// The user menu, the right side menu: a header that shows whether somebody is signed in, the
// feedback and settings rows, and a bare back button. Every screen it opens is pushed on the
// root navigation, which closes the menu first.
class RightViewController1 : public platform::ViewController,
                             public platform::TableViewDataSource,
                             public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit RightViewController1(QObject *parent = nullptr);

    platform::TableView *rightTableView() const { return m_rightTableView; }
    LoginHeadView *loginHeadView() const { return m_loginHeadView; }
    SuccessfulLoginView *successfulLoginView() const { return m_successfulLoginView; }
    TopView *navigationBar() const { return m_navigationBar; }
    QList<QVariantMap> dataSource() const { return m_dataSource; }
    int shareType() const { return m_shareType; }

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

    void actionSearch();
    void actionSub();
    void actionMsg();
    void actionFav();
    void pushToLoginViewController();
    void loginOut();
    void loginSuccessful(int platformNumber);
    void actionBack();
    void leftGes(platform::GestureRecognizer *recognizer);

    static constexpr double rowHeight = 60;

signals:
    // The menu chose a screen to open; screens of features not built yet are not opened.
    void routed(const UserMenuRoute &route);

protected:
    void viewDidLoad() override;

private:
    void showSignedIn();
    void open(const std::optional<UserMenuRoute> &route);

    platform::TableView *m_rightTableView = nullptr;
    QList<QVariantMap> m_dataSource;
    LoginHeadView *m_loginHeadView = nullptr;
    SuccessfulLoginView *m_successfulLoginView = nullptr;
    TopView *m_navigationBar = nullptr;
    int m_shareType = 0;
};
