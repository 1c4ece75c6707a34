/*
 * Shows one of two fixed texts in a read-only text view under a top bar whose left button leaves
 * the screen. The system id decides which text, and it is read once while the view loads, so
 * setSysid() has to be called before that.
 */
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

// Adjacent literals are joined by the compiler, so the numbered scope stays one paragraph; a new
// line starts only at "\n".
const QString UsinghelpViewController::reportingNotice =
    QStringLiteral("     注：本栏目受理公民、法人和其他组织对山河资源违规事项的反映，请如实填写反映内容。\n"
                   "    受理范围：一、擅自圈占山林草场；二、违规审批山河资源开发项目；三、私下转让山林草场经营权；"
                   "四、毁坏示范林地、湿地；五、未经许可采挖河道砂石；六、超出界桩范围采挖砂石；七、擅自移动界桩标志；"
                   "八、山河资源部工作人员的违纪违规行为。\n"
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

    // The text starts at 74 and is 74 shorter than the screen, so it ends at the bottom edge.
    m_textView = new TextView(QRectF(10, 74, 310, Screen::height() - 74), view());
    m_textView->setEditable(false);
    m_textView->setBackgroundColor(Qt::transparent);
    m_textView->setFont(Font::systemFontOfSize(16));
    m_textView->setTextColor(Qt::gray);
    // Every id but "121", an unset one included, gets the general note.
    m_textView->setText(m_sysid == QStringLiteral("121") ? reportingNotice : usageNote);
}

void UsinghelpViewController::actionback()
{
    LdxxLook::pop(*this);
}
