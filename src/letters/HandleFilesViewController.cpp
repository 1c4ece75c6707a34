#include "letters/HandleFilesViewController.h"

#include "letters/LdxxLocalStorage.h"
#include "letters/LdxxLook.h"
#include "letters/ThingArticalViewController.h"
#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "util/StringUtil.h"
#include "widgets/Palette.h"
#include "widgets/TopView.h"

using namespace platform;

namespace {

Label *label(QWidget *parent, const QRectF &frame, double size, const QColor &colour)
{
    auto *label = new Label(frame, parent);
    label->setFont(Font::systemFontOfSize(size));
    label->setTextColor(colour);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

HandleFilesViewController::HandleFilesViewController(QObject *parent)
    : ViewController(parent)
{
}

TextField *HandleFilesViewController::makeField(double y, const QString &placeholder)
{
    auto *field = new TextField(QRectF(0, y, Screen::width(), 40), view());
    field->setTextColor(Qt::gray);
    field->setBackgroundColor(Qt::white);
    field->setLeftView(new View(QRectF(0, 0, 10, 40)));
    field->setLeftViewMode(TextField::ViewMode::Always);
    field->setPlaceholder(placeholder);
    field->setClearButtonMode(TextField::ViewMode::WhileEditing);
    field->setShouldReturn([this](TextField *edited) { return textFieldShouldReturn(edited); });
    return field;
}

void HandleFilesViewController::viewDidLoad()
{
    view()->setBackgroundColor(Palette::pageBackground());
    m_navigationBar = LdxxLook::addTopBar(*this, QStringLiteral("办件查询"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &HandleFilesViewController::actionback);

    m_acceptId = makeField(m_navigationBar->frame().bottom() + 20, QStringLiteral("输入受理编号"));
    m_selectId = makeField(m_acceptId->frame().bottom() + 1, QStringLiteral("输入查询码"));

    const double buttonsTop = m_selectId->frame().bottom() + 20;
    const std::pair<double, QString> buttons[] = {{20, QStringLiteral("重  置")}, {170, QStringLiteral("查  询")}};
    for (const auto &[x, title] : buttons) {
        auto *button = new Button(QRectF(x, buttonsTop, 130, 40), view());
        button->setBackgroundColor(Palette::brandBlue());
        button->setTitle(title);
        button->setTitleColor(Qt::white);
        button->setTitleFont(Font::systemFontOfSize(20));
        button->setShowsTouchWhenHighlighted(true);
        connect(button, &Button::touchUpInside, this,
                x < 100 ? &HandleFilesViewController::resetAciont : &HandleFilesViewController::selectionAciont);
    }

    m_acceptIdLabel = label(view(), QRectF(20, 285, 150, 20), 16, Qt::gray);
    m_acceptIdLabel->setText(QStringLiteral("受理编号"));
    m_selectIdLabel = label(view(), QRectF(180, 285, 130, 20), 16, Qt::gray);
    m_selectIdLabel->setText(QStringLiteral("查询码"));

    m_resoultTable = new TableView(QRectF(0, 305, 320, Screen::height() - 20 - 305), view());
    m_resoultTable->setBackgroundColor(Qt::transparent);
    m_resoultTable->setBounces(false);
    m_resoultTable->setDataSource(this);
    m_resoultTable->setDelegate(this);

    m_mutDic = LdxxLocalStorage().mailQuery();
    if (m_mutDic.isEmpty()) {
        m_resoultTable->setHidden(true);
        m_acceptIdLabel->setHidden(true);
        m_selectIdLabel->setHidden(true);
    }
}

void HandleFilesViewController::resetAciont()
{
    m_acceptId->setText(QString());
    m_selectId->setText(QString());
}

void HandleFilesViewController::selectionAciont()
{
    if (StringUtil::isEmpty(m_acceptId->text(), true) || StringUtil::isEmpty(m_selectId->text(), true)) {
        auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("编号或查询码为空"), QStringLiteral("确定"));
        alert->show();
        return;
    }
    auto *matter = new ThingArticalViewController;
    matter->setByQuery(QStringLiteral("YES"));
    matter->setTransactno(m_acceptId->text());
    matter->setQuerycode(m_selectId->text());
    LdxxLook::push(*this, matter);
}

bool HandleFilesViewController::textFieldShouldReturn(TextField *field)
{
    field->resignFirstResponder();
    return true;
}

void HandleFilesViewController::actionback()
{
    LdxxLook::pop(*this);
}

int HandleFilesViewController::numberOfRowsInSection(TableView *, int)
{
    return int(m_mutDic.size());
}

TableViewCell *HandleFilesViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("ThingCell");
    TableViewCell *cell = table->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new TableViewCell(TableViewCell::Style::Value1, identifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::Gray);
        cell->setBackgroundColor(Qt::transparent);
        label(cell->contentView(), QRectF(20, 10, 150, 20), 13, Qt::black)->setObjectName(QStringLiteral("transactno"));
        label(cell->contentView(), QRectF(180, 10, 130, 20), 13, Qt::black)->setObjectName(QStringLiteral("querycode"));
    }
    const QString transactno = m_mutDic.keys().value(indexPath.row);
    cell->findChild<Label *>(QStringLiteral("transactno"))->setText(transactno);
    cell->findChild<Label *>(QStringLiteral("querycode"))->setText(Values::textOf(m_mutDic, transactno));
    return cell;
}

double HandleFilesViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return 40;
}

void HandleFilesViewController::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    const QString transactno = m_mutDic.keys().value(indexPath.row);
    m_acceptId->setText(transactno);
    m_selectId->setText(Values::textOf(m_mutDic, transactno));
}
