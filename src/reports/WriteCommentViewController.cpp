/*
 * Builds the form in viewDidLoad and, on the bar's extra button, checks the three texts, turns
 * them into request parameters and hands them to SurveyServer. The check and the parameter
 * building are static and work on plain strings, so neither touches a widget. The id is read from
 * m_dataObject when the user sends, so the data object must be set by then. Each way a request can
 * end hides the HUD and shows a message through showMessage.
 */
#include "reports/WriteCommentViewController.h"

#include "reports/KeyboardDoneBar.h"
#include "reports/SurveyServer.h"
#include "util/StringUtil.h"
#include "widgets/Palette.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"

#include <QRegularExpression>

using namespace platform;

WriteCommentViewController::WriteCommentViewController(QObject *parent)
    : ViewController(parent)
{
}

void WriteCommentViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    const double width = Screen::width();
    const double height = Screen::height();
    view()->setBackgroundColor(Palette::pageBackground());

    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, QStringLiteral("onlineSubmit.png"));
    m_navigationBar->setFrame(0, 0, width, TopView::height);
    m_navigationBar->setBackgroundColor(Palette::brandBlue());
    m_navigationBar->titleLabel()->setText(QStringLiteral("提交意见"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &WriteCommentViewController::leftButtonAction);
    connect(m_navigationBar->extraButton(), &Button::touchUpInside, this, &WriteCommentViewController::extraButtonAction);
    view()->addSubview(m_navigationBar);

    // Starts under the bar and takes the rest of the screen. It must exist before makeField runs,
    // which adds its fields to it.
    m_scrollView = new ScrollView(QRectF(0, TopView::height, width, height - TopView::height));
    m_scrollView->setBackgroundColor(Palette::pageBackground());
    const QSizeF own = m_scrollView->bounds().size();
    // The extra height leaves room to scroll: 150 points on a screen taller than 500, otherwise
    // 230. Both exceed the 100 points the form moves when editing of the opinion starts.
    m_scrollView->setContentSize(QSizeF(own.width(), own.height() + (height > 500 ? 150 : 230)));
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setBounces(false);
    view()->addSubview(m_scrollView);

    // Created once and kept hidden; extraButtonAction shows it for the time of a send.
    m_HUD = new ProgressHud(view());
    m_HUD->setDimBackground(false);
    m_HUD->hide(false);

    // The form is stacked from frames: e-mail from 15 to 50, name from 50 to 85, and the opinion
    // box 15 points lower, from 100 to 350. Moving the first field moves these two below it, but
    // not the hint label, which has fixed coordinates.
    m_emailLable = makeField(15, QStringLiteral("邮箱"));
    m_nameLable = makeField(m_emailLable->frame().bottom(), QStringLiteral("姓名"));

    m_contentTextView = new TextView(QRectF(10, m_nameLable->frame().bottom() + 15, width - 20, 250));
    m_contentTextView->setBackgroundColor(Qt::white);
    m_contentTextView->setFont(Font::systemFontOfSize(16));
    auto *accent = new View(QRectF(0, 0, 3, 25), m_contentTextView);
    accent->setBackgroundColor(Palette::brandBlue());
    // The label plays the part of a placeholder for the text view. The handler reads
    // m_contentLable when editing starts, not now, so the label may be created further down.
    m_contentTextView->setDidBeginEditing([this](TextView *textView) {
        m_contentLable->setHidden(true);
        // Brings the top of the opinion box to the top of the scroll view, an offset of 100, which
        // leaves more of it above the keyboard.
        m_scrollView->setContentOffset(QPointF(0, textView->frame().y()), true);
    });
    // The hint returns only when nothing at all was typed; a text of spaces keeps it hidden, so it
    // never lies over typed characters.
    m_contentTextView->setDidEndEditing([this](TextView *textView) {
        if (textView->text().isEmpty())
            m_contentLable->setHidden(false);
    });
    // Return does not end editing here as it does in the two fields above, so the bar over the
    // keyboard offers a way to close it.
    m_contentTextView->setInputAccessoryView(KeyboardDoneBar::make([this] { dismissKeyBoard(); }));
    m_scrollView->addSubview(m_contentTextView);

    // Placed in the scroll view's coordinates, 5 points inside the corner of the opinion box at
    // (10, 100). It is added after the box so that it is drawn over it.
    m_contentLable = new Label(QRectF(15, 105, 110, 15));
    m_contentLable->setText(QStringLiteral("在此输入内容:"));
    m_contentLable->setTextColor(QColor(128, 128, 128));
    m_contentLable->setFont(Font::systemFontOfSize(16));
    // Lets a tap on the hint reach the text view beneath; otherwise the label would swallow it and
    // editing would not start there.
    m_contentLable->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_scrollView->addSubview(m_contentLable);
}

// Creates a one-line field across the screen, 35 points high, and adds it to m_scrollView. The
// caller picks y, so it can place the next element from the returned field's frame.
TextField *WriteCommentViewController::makeField(double y, const QString &placeholder)
{
    auto *field = new TextField(QRectF(0, y, Screen::width(), 35));
    field->setBackgroundColor(Qt::white);
    field->setTextColor(Palette::fieldText());
    field->setFont(Font::systemFontOfSize(15));
    // An empty view 15 points wide serves as the left margin of the text; the mode keeps it there
    // during editing too.
    field->setLeftView(new View(QRectF(0, 0, 15, 35)));
    field->setLeftViewMode(TextField::ViewMode::Always);
    // A child of the field, square at its right end: on a screen 320 wide it covers x 285 to 320.
    auto *picture = new ImageView(QRectF(Screen::width() - 35, 0, 35, 35), field);
    picture->setImageNamed(QStringLiteral("registered1.png"));
    field->layer()->setBorderWidth(0.5);
    field->layer()->setBorderColor(QColor(237, 237, 237));
    field->setPlaceholder(placeholder);
    field->setShouldReturn([](TextField *editing) {
        editing->resignFirstResponder();
        return true;
    });
    m_scrollView->addSubview(field);
    return field;
}

void WriteCommentViewController::leftButtonAction()
{
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

// Undoes the scroll made when editing began, so the e-mail and name fields come back into sight.
void WriteCommentViewController::dismissKeyBoard()
{
    m_contentTextView->resignFirstResponder();
    m_scrollView->setContentOffset(QPointF(0, 0), true);
}

bool WriteCommentViewController::CheckInput(const QString &text)
{
    static const QRegularExpression email(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Z0-9a-z._]+\\.[A-Za-z]{2,4}")));
    return email.match(text).hasMatch();
}

std::optional<QString> WriteCommentViewController::firstFault(const QString &email, const QString &name, const QString &content)
{
    // Comes before the form check, since an empty address fails the pattern too and the user would
    // be told of a wrong format instead of a missing entry.
    if (StringUtil::isEmpty(email, true))
        return QStringLiteral("请输入电子邮箱");
    if (!CheckInput(email))
        return QStringLiteral("邮箱格式不正确");
    if (StringUtil::isEmpty(name, true))
        return QStringLiteral("请输入姓名");
    if (StringUtil::isEmpty(content, true))
        return QStringLiteral("请输入提交的内容");
    return std::nullopt;
}

QVariantMap WriteCommentViewController::submission(const QString &email, const QString &name, const QString &content,
                                                   const std::optional<QString> &solicitationId)
{
    QVariantMap params{{QStringLiteral("email"), email}, {QStringLiteral("personName"), name}, {QStringLiteral("content"), content}};
    // Without an id the key is left out of the map altogether, instead of being sent with an empty
    // value.
    if (solicitationId)
        params.insert(QStringLiteral("solicitationId"), *solicitationId);
    return params;
}

void WriteCommentViewController::extraButtonAction()
{
    // Read once, so the texts that were checked are exactly the texts that are sent.
    const QString email = m_emailLable->text();
    const QString name = m_nameLable->text();
    const QString content = m_contentTextView->text();
    if (const std::optional<QString> fault = firstFault(email, name, content)) {
        showMessage(*fault);
        return;
    }
    // Shown only after the checks pass; the early return above therefore leaves no HUD behind.
    m_HUD->show(true);
    SurveyServer(this).requestSubmit(
        submission(email, name, content, m_dataObject.solicitationID), [this](const PostAnswerReply &reply) { answered(reply.message); },
        [this](const Failure &failure) {
            // An answer that says nothing readable shows an empty message.
            if (failure.isUnusableReply()) {
                answered(QString());
                return;
            }
            // This branch has no message from the server to show, so the user gets a fixed text
            // about the network.
            m_HUD->hide(true);
            showMessage(QStringLiteral("网络状况不佳"));
        });
}

// Common end of a readable reply and an unusable one. The message is shown as it came, with no
// distinction between acceptance and refusal.
void WriteCommentViewController::answered(const QString &message)
{
    showMessage(message);
    m_HUD->hide(true);
}

void WriteCommentViewController::showMessage(const QString &text)
{
    QVAlertView().showInView(view(), text);
}
