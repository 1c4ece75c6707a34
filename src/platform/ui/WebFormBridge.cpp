#include "platform/ui/WebFormBridge.h"

#include <QFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace platform {

namespace {

const QString channelName = QStringLiteral("formPosts");

// The form's own properties are read through the prototype, since a control named "action" or
// "method" hides them on the form itself. A button that submits may name its own action,
// method, encoding and target. The view writes text in any charset a form may name; a file
// stays the engine's to send, and so does an image button's click point. A submit event that the
// page's own handlers stopped is left alone.
const char *const watcher = R"JS(
(function(){
var bridge=null,building=false;
new QWebChannel(qt.webChannelTransport,function(channel){bridge=channel.objects.%1;});
function own(form,name){return Object.getOwnPropertyDescriptor(HTMLFormElement.prototype,name).get.call(form);}
function chosen(form,submitter,name){
  var attribute='form'+name;
  if(submitter&&submitter.hasAttribute(attribute))return submitter['form'+name.charAt(0).toUpperCase()+name.slice(1)];
  return own(form,name);
}
function charsetOf(form){
  var labels=own(form,'acceptCharset').split(/[\t\n\f\r ]+/),name='';
  for(var i=0;i<labels.length&&!name;++i){try{if(labels[i])name=new TextDecoder(labels[i]).encoding;}catch(e){}}
  name=name||document.characterSet;
  return /^utf-16/i.test(name)?'UTF-8':name;
}
function describe(form,submitter,data){
  if(!(form instanceof HTMLFormElement)||chosen(form,submitter,'method')!=='post')return null;
  var enctype=chosen(form,submitter,'enctype');
  if(enctype!=='application/x-www-form-urlencoded'&&enctype!=='multipart/form-data')return null;
  var target=chosen(form,submitter,'target');
  if(!target){var base=document.querySelector('base[target]');target=base?base.target:'';}
  if(target&&target.toLowerCase()!=='_self')return null;
  var action=new URL(chosen(form,submitter,'action'),document.baseURI);
  if(action.origin!==location.origin||!/^https?:$/.test(action.protocol))return null;
  var fields=[],text=true;
  data.forEach(function(value,name){if(typeof value!=='string')text=false;fields.push([name,value]);});
  if(!text)return null;
  return {action:action.href,charset:charsetOf(form),multipart:enctype==='multipart/form-data',fields:fields};
}
window.addEventListener('submit',function(event){
  if(!bridge||!event.isTrusted||event.defaultPrevented)return;
  var form=event.target,submitter=event.submitter,data;
  if(submitter&&submitter.type==='image')return;
  building=true;
  try{data=new FormData(form);}catch(e){return;}finally{building=false;}
  var post=describe(form,submitter,data);
  if(!post)return;
  if(submitter&&submitter.name)post.fields.push([submitter.name,submitter.value]);
  event.preventDefault();
  bridge.submit(post);
});
window.addEventListener('formdata',function(event){
  if(!bridge||!event.isTrusted||building)return;
  bridge.hold(describe(event.target,null,event.formData)||{});
});
})();
)JS";

QWebEngineScript watcherScript()
{
    QFile channel(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    channel.open(QIODevice::ReadOnly);
    QWebEngineScript script;
    script.setName(channelName);
    script.setSourceCode(QString::fromUtf8(channel.readAll()) + QString::fromLatin1(watcher).arg(channelName));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

} // namespace

WebFormBridge::WebFormBridge(QWebEnginePage *page, Submitted submitted)
    : QObject(page)
    , m_page(page)
    , m_submitted(std::move(submitted))
{
    auto *channel = new QWebChannel(this);
    channel->registerObject(channelName, this);
    page->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
    page->scripts().insert(watcherScript());
}

std::optional<WebFormPost::Form> WebFormBridge::takeHeld()
{
    return std::exchange(m_held, std::nullopt);
}

void WebFormBridge::submit(const QVariantMap &form)
{
    if (const std::optional<WebFormPost::Form> post = formOf(form))
        m_submitted(*post);
}

void WebFormBridge::hold(const QVariantMap &form)
{
    m_held = formOf(form);
}

std::optional<WebFormPost::Form> WebFormBridge::formOf(const QVariantMap &form) const
{
    WebFormPost::Form post;
    post.action = QUrl(form.value(QStringLiteral("action")).toString(), QUrl::StrictMode);
    post.page = m_page->url();
    // The script judged the document's origin; the view holds to the address of the page.
    const QString scheme = post.action.scheme();
    if (!post.action.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || !WebFormPost::sameOrigin(post.action, post.page))
        return std::nullopt;
    post.charset = form.value(QStringLiteral("charset")).toString().toLatin1();
    post.multipart = form.value(QStringLiteral("multipart")).toBool();
    const QVariantList fields = form.value(QStringLiteral("fields")).toList();
    for (const QVariant &field : fields) {
        const QVariantList pair = field.toList();
        if (pair.size() != 2)
            return std::nullopt;
        post.fields.append({pair.at(0).toString(), pair.at(1).toString()});
    }
    return post;
}

} // namespace platform
