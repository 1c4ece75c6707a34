#include "letters/JBXXViewController.h"

#include "letters/JBXXServiceViewController.h"
#include "letters/JBXXWriteViewController.h"
#include "util/ServerAddresses.h"

#include "platform/core/Screen.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "widgets/Palette.h"

using namespace platform;

JBXXViewController::JBXXViewController(QObject *parent)
    : MinistryPageViewController(parent)
{
}

QString JBXXViewController::landPage()
{
    return ServerAddresses::portal() + QStringLiteral("/mail/land/index.do");
}

void JBXXViewController::viewDidLoad()
{
    MinistryPageViewController::viewDidLoad();
    m_urlStr = landPage();
    setData();

    m_controller = new ViewPagerController(this);
    ViewPagerDataSource source;
    source.numberOfTabsForViewPager = [this](ViewPagerController *) { return numberOfTabsForViewPager(); };
    source.viewForTabAtIndex = [this](ViewPagerController *, unsigned index) { return viewForTabAtIndex(index); };
    m_controller->setDataSource(source);
    ViewPagerDelegate delegate;
    delegate.labelDidChangeTabToIndex = [this](Label *label, unsigned index) { labelDidChangeTabToIndex(label, index); };
    m_controller->setDelegate(delegate);
    m_controller->setHeaderLabelSize(QSizeF(Screen::width() / 2.0, 40));
    view()->addSubview(m_controller->view());

    addBtn();
}

QList<HubButton *> JBXXViewController::buttons() const
{
    QList<HubButton *> shown;
    for (const QPointer<HubButton> &button : m_buttons)
        shown.append(button);
    return shown;
}

void JBXXViewController::setData()
{
    m_dataArray = {QStringLiteral("土地违法"), QStringLiteral("矿产违法")};
}

void JBXXViewController::addBtn()
{
    const double width = Screen::width() - 20;
    auto *write = new HubButton(QRectF(10, 114, width, 60), writeTag, QStringLiteral("jbxx_wyjb"), QStringLiteral("土地违法举报"),
                                QSizeF(200, 17), QStringLiteral("提出意见或建议"), view());
    auto *service = new HubButton(QRectF(10, write->frame().bottom() + 10, width, 60), serviceTag, QStringLiteral("jbxx_fwsm"),
                                  QStringLiteral("来信须知"), QSizeF(150, 40), QStringLiteral("说明服务"), view());
    m_writeBig = write->titleLabel();
    for (HubButton *button : {write, service}) {
        connect(button, &Button::touchUpInside, this, [this, button] { btnClicked(button); });
        m_buttons.append(button);
    }
}

void JBXXViewController::btnClicked(Button *sender)
{
    if (sender->tag() == writeTag) {
        auto *write = new JBXXWriteViewController;
        write->setResourcename(QStringLiteral("违法举报"));
        write->setUrlStr(m_urlStr);
        pushPage(write);
    } else if (sender->tag() == serviceTag) {
        auto *service = new JBXXServiceViewController;
        service->setResourcename(QStringLiteral("来信须知"));
        pushPage(service);
    }
}

unsigned JBXXViewController::numberOfTabsForViewPager() const
{
    return unsigned(m_dataArray.size());
}

Label *JBXXViewController::viewForTabAtIndex(unsigned index) const
{
    if (index > 1 || index >= unsigned(m_dataArray.size()))
        return nullptr;
    auto *label = new Label;
    label->setText(m_dataArray.at(int(index)));
    label->setFont(Font::systemFontOfSize(16));
    return label;
}

void JBXXViewController::labelDidChangeTabToIndex(Label *label, unsigned index)
{
    label->setTextColor(Palette::brandBlue());
    // The first change comes while the pager is built, before the report button exists.
    if (index == 0) {
        if (m_writeBig)
            m_writeBig->setText(QStringLiteral("土地违法举报"));
        m_urlStr = landPage();
    } else if (index == 1) {
        if (m_writeBig)
            m_writeBig->setText(QStringLiteral("矿产违法举报"));
        m_urlStr = landPage();
    }
}
