#include "letters/UsinghelpViewController.h"

#include "letters/LdxxLook.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextView.h"
#include "widgets/TopView.h"

using namespace platform;

const QString UsinghelpViewController::usageNote = QStringLiteral("     注：请认真填写表格（带 * 为必填）。\n"
                                                                  "    必须填写标题、姓名及内容！\n"
                                                                  "    在提交完成后您将得到受理编号和查询码，请妥善保存，以备查用。");

const QString UsinghelpViewController::reportingNotice =
    QStringLiteral("     注：本栏目受理公民、法人和其他组织对国土资源违法行为的举报，请如实填写举报内容。\n"
                   "    受理范围：一、非法占用土地；二、非法批准征收、使用土地；三、买卖或以其他形式非法转让土地；"
                   "四、破坏耕地、基本农田；五、无证勘查、开采矿产资源；六、越界开采矿产资源；七、违法从事测绘活动；"
                   "八、国土资源管理工作人员的违纪违法行为。\n"
                   "    在提交完成后您将得到受理编号和查询码，请妥善保存，以备查用。");

UsinghelpViewController::UsinghelpViewController(QObject *parent)
    : ViewController(parent)
{
}

void UsinghelpViewController::viewDidLoad()
{
    LdxxLook::addBackground(*this);
    m_navigationBar = LdxxLook::addTopBar(*this, QStringLiteral("使用帮助"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &UsinghelpViewController::actionback);

    m_textView = new TextView(QRectF(10, 74, 310, Screen::height() - 74), view());
    m_textView->setEditable(false);
    m_textView->setBackgroundColor(Qt::transparent);
    m_textView->setFont(Font::systemFontOfSize(16));
    m_textView->setTextColor(Qt::gray);
    m_textView->setText(m_sysid == QStringLiteral("121") ? reportingNotice : usageNote);
}

void UsinghelpViewController::actionback()
{
    LdxxLook::pop(*this);
}
