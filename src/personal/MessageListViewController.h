#pragma once

#include "columns/BaseInfoTableViewController.h"

#include <optional>

class MessageListPages;
class TopView;

// The older message centre, an article list of the messages the message service hands on
// (MessageListPages). Nothing opens it.
class MessageListViewController : public BaseInfoTableViewController
{
    Q_OBJECT
public:
    explicit MessageListViewController(const ScreenMakers &makers, QObject *parent = nullptr);

    TopView *navigationBar() const { return m_navigationBar; }
    std::optional<QString> msgUrl() const;
    void setMsgUrl(const std::optional<QString> &msgUrl);
    // Pops the screen.
    void leftButtonAction();

protected:
    void viewDidLoad() override;

private:
    MessageListPages *m_pages;
    TopView *m_navigationBar = nullptr;
};
