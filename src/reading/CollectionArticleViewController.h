#pragma once

#include "reading/CopyFirstArticleViewController.h"
#include "widgets/ToolBarView.h"

#include <QPointer>

// The favourites' article screen: one item's page that trusts its offline copy, under the
// article toolbar with back, comment, font size, favourite and source page (the share button
// does nothing). It writes nothing back to TITLE and sends its opener nothing, so it takes no
// delegate. Nothing opens it: the favourites open the article screen.
class CollectionArticleViewController : public CopyFirstArticleViewController
{
    Q_OBJECT

public:
    CollectionArticleViewController(const TitleEntity &dataObject, const std::optional<QString> &url,
                                    QObject *parent = nullptr);

    // Made at view load.
    ToolBarView *toolBar() const { return m_toolBar; }

    void backButtonAction();
    void actionComment();
    void actionSetFont();
    void selFont(int selectedSegmentIndex);
    void actionCollect();

protected:
    QRectF webViewFrame() override;
    void addControls() override;

private:
    QPointer<ToolBarView> m_toolBar;
};
