#pragma once

#include "lookups/HotlineCardCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <functional>

// The rows of a hotline organisation's detail: head, number, web address and description.

// The head: the organisation's icon and name.
class DetailFirstCell : public HotlineCardCell
{
    Q_OBJECT
public:
    explicit DetailFirstCell(QWidget *parent = nullptr);

    platform::ImageView *iconImage() const { return m_iconImage; }
    platform::Label *nameLabel() const { return m_nameLabel; }

protected:
    void layoutCard(double cardWidth, double cardHeight) override;

private:
    QPointer<platform::ImageView> m_iconImage;
    QPointer<platform::Label> m_nameLabel;
};

// What a number row tells its screen: its call button was tapped.
struct DetailSecondCellDelegate
{
    std::function<void(int row)> callBtnClicked;
};

// One number with its caption and a call button.
class DetailSecondCell : public HotlineCardCell
{
    Q_OBJECT
public:
    explicit DetailSecondCell(QWidget *parent = nullptr);

    platform::Label *numberLabel1() const { return m_numberLabel1; }
    platform::Label *numberLabel2() const { return m_numberLabel2; }
    platform::Button *callBtn() const { return m_callBtn; }
    DetailSecondCellDelegate delegate() const { return m_delegate; }
    void setDelegate(const DetailSecondCellDelegate &delegate) { m_delegate = delegate; }
    // The detail row the cell shows, reported with a tap on its call button.
    int row() const { return m_row; }
    void setRow(int row) { m_row = row; }

protected:
    void layoutCard(double cardWidth, double cardHeight) override;

private:
    QPointer<platform::Label> m_numberLabel1;
    QPointer<platform::Label> m_numberLabel2;
    QPointer<platform::Button> m_callBtn;
    DetailSecondCellDelegate m_delegate;
    int m_row = 0;
};

// The web address.
class DetailThirdCell : public HotlineCardCell
{
    Q_OBJECT
public:
    explicit DetailThirdCell(QWidget *parent = nullptr);

    platform::Label *urlLabel1() const { return m_urlLabel1; }
    platform::Label *urlLabel2() const { return m_urlLabel2; }

protected:
    void layoutCard(double cardWidth, double cardHeight) override;

private:
    QPointer<platform::Label> m_urlLabel1;
    QPointer<platform::Label> m_urlLabel2;
};

// The description, in a row of fixed height.
class DetailFourCell : public HotlineCardCell
{
    Q_OBJECT
public:
    explicit DetailFourCell(QWidget *parent = nullptr);

    platform::Label *detailLabel1() const { return m_detailLabel1; }
    platform::Label *detailLabel2() const { return m_detailLabel2; }

protected:
    void layoutCard(double cardWidth, double cardHeight) override;

private:
    QPointer<platform::Label> m_detailLabel1;
    QPointer<platform::Label> m_detailLabel2;
};
