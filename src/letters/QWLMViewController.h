#pragma once

#include "scaffold/MinistryPageViewController.h"
#include "letters/HubButton.h"

#include <QList>
#include <QPointer>

class ScreenMakers;

// The consultation hub (咨询建议): three large buttons that push the portal's letter form, the
// published replies and the notice for letter writers.
class QWLMViewController : public MinistryPageViewController
{
    Q_OBJECT
public:
    explicit QWLMViewController(const ScreenMakers &makers, QObject *parent = nullptr);

    static constexpr int writeTag = 100;
    static constexpr int replyTag = 200;
    static constexpr int serviceTag = 300;

    QList<HubButton *> buttons() const;

    void addBtn();
    // Pushes the page of the sender's tag.
    void btnClicked(platform::Button *sender);

protected:
    void viewDidLoad() override;

private:
    const ScreenMakers &m_makers;
    QList<QPointer<HubButton>> m_buttons;
};
