#pragma once

class SamplePortal;

// The article bodies (infocontent.do): for every article item (information types "1", "2" and
// "3") of the lists, the card lists and the pushed messages, for the about page ("2458") and for
// the component catalogue's sample article ("101011"), the body with its pictures and links, the
// item's source page and its share page; the sample article is also the lookup server's
// /Interface/art/article.jsp page. Bodies are
// composed from data/articles/content.json, the same for the same id; the source and share
// pages and the files the bodies link to (a page, and a PDF made from the Chinese text kept
// under its name with ".txt") are served too.
class ArticleRoutes
{
public:
    static void install(SamplePortal &portal);
};
