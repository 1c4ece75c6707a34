#pragma once

class SamplePortal;

// The portal's two web forms for citizens: the letter form /mail/report/index.do (姓名, 联系电话,
// 电子邮箱, 标题, 内容) and the land and mineral violation report /mail/land/index.do (举报人,
// 联系电话, 违法类别, 违法地点, 违法时间, 违法事实). A GET shows the form, which posts back to
// its own address; a POST is answered with a receipt "您的信件已提交，编号 …" numbered by the
// posts the form has had. Every page sets a session cookie and says whether the request
// brought one; pages may be cached for ten minutes, so a client that reaches the server twice
// did not serve the second visit from its cache. Whatever was typed is shown back escaped.
class MailFormRoutes
{
public:
    static void install(SamplePortal &portal);
};
