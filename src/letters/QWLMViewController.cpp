/*
 * Builds a column of buttons from a table of rows and turns a tap into a pushed page. addBtn
 * connects each button to btnClicked, which tells them apart by tag alone, so a new row also needs
 * its case in the switch. The makers are held by reference and handed on to the replies page, so
 * they must outlive both.
 */
#include "letters/QWLMViewController.h"

#include "letters/QWLMReplyViewController.h"
#include "letters/QWLMServiceViewController.h"
#include "letters/QWLMWriteSomeViewController.h"

#include "platform/core/Screen.h"
#include "platform/ui/View.h"

using namespace platform;

QWLMViewController::QWLMViewController(const ScreenMakers &makers, QObject *parent)
    : MinistryPageViewController(parent)
    , m_makers(makers)
{
}

void QWLMViewController::viewDidLoad()
{
    MinistryPageViewController::viewDidLoad();
    addBtn();
}

// A button destroyed in the meantime stands as null in the result, since m_buttons holds guarded
// pointers.
QList<HubButton *> QWLMViewController::buttons() const
{
    QList<HubButton *> shown;
    for (const QPointer<HubButton> &button : m_buttons)
        shown.append(button);
    return shown;
}

// Each call appends three more buttons at the same places, so viewDidLoad calls it just once.
void QWLMViewController::addBtn()
{
    struct Row
    {
        int tag;
        QString icon;
        QString title;
        double titleHeight;
        QString subtitle;
    };
    const QList<Row> rows{
        {writeTag, QStringLiteral("zxjy_wyxx"), QStringLiteral("我要写信"), 17, QStringLiteral("提出意见或建议")},
        {replyTag, QStringLiteral("zxjy_hfhz"), QStringLiteral("回复汇总"), 17, QStringLiteral("回复相关意见建议")},
        {serviceTag, QStringLiteral("zxjy_fwsm"), QStringLiteral("来信须知"), 40, QStringLiteral("说明服务")},
    };
    double y = 74;
    for (const Row &row : rows) {
        auto *button = new HubButton(QRectF(10, y, Screen::width() - 20, 60), row.tag, row.icon, row.title, QSizeF(200, row.titleHeight),
                                     row.subtitle, view());
        connect(button, &Button::touchUpInside, this, [this, button] { btnClicked(button); });
        m_buttons.append(button);
        // With buttons 60 high and gaps of 10, the tops lie at 74, 144 and 214.
        y = button->frame().bottom() + 10;
    }
}

void QWLMViewController::btnClicked(Button *sender)
{
    ViewController *page = nullptr;
    switch (sender->tag()) {
    case writeTag: {
        auto *write = new QWLMWriteSomeViewController;
        write->setResourcename(QStringLiteral("我要写信"));
        write->setResourceId(QString());
        page = write;
        break;
    }
    case replyTag: {
        auto *reply = new QWLMReplyViewController(m_makers);
        reply->setResourcename(QStringLiteral("回复汇总"));
        reply->setResourceId(QString());
        page = reply;
        break;
    }
    case serviceTag: {
        auto *service = new QWLMServiceViewController;
        service->setResourcename(QStringLiteral("来信须知"));
        page = service;
        break;
    }
    // A tag without a case leaves here, or pushPage would be given a null page.
    default:
        return;
    }
    pushPage(page);
}
