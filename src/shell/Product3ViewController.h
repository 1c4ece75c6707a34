#pragma once

#include "shell/HomeMenuViewController.h"
#include "platform/ui/CollectionViewCell.h"

#include <functional>

namespace platform {
class Button;
class GestureRecognizer;
class Label;
class View;
}

// One item of the home menu's grid: the item's icon as a button with its name below.
class Product3CollectionViewCell : public platform::CollectionViewCell
{
    Q_OBJECT
public:
    explicit Product3CollectionViewCell(const QRectF &frame = {}, QWidget *parent = nullptr);

    platform::View *bottom() const { return m_bottom; }
    platform::Label *nameLabel() const { return m_nameLabel; }
    platform::Button *flagImage() const { return m_flagImage; }
    // cellBtnClicked: an empty slot is a call the delegate does not answer.
    void setDelegate(std::function<void(platform::Button *button)> cellBtnClicked) { m_cellBtnClicked = std::move(cellBtnClicked); }

    void btnDidSelected();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    platform::View *m_bottom;
    platform::Label *m_nameLabel;
    platform::Button *m_flagImage;
    std::function<void(platform::Button *)> m_cellBtnClicked;
};

// The home menu, the left side menu: a grid of the cached home-menu items under a bar with
// the logo and a close button. A tap on an item runs the menu router.
class Product3ViewController : public HomeMenuViewController
{
    Q_OBJECT
public:
    explicit Product3ViewController(QObject *parent = nullptr);

    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *view, const platform::IndexPath &indexPath) override;

    void cellBtnClicked(platform::Button *button);
    void extraButton();
    void leftGes(platform::GestureRecognizer *recognizer);
    using HomeMenuViewController::actionSetting;

protected:
    void viewDidLoad() override;
};
