#include "platform/ui/WebFormBridge.h"

#include <QFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace platform {

namespace {

const QString channelName = QStringLiteral("formPosts");
// The watcher as the view's own scripts reach it, in the watcher's world.
const QString watcherName = QStringLiteral("formPostsWatcher");

// The form's own properties are read through the prototype, since a control named "action" or
// "method" hides them on the form itself. A button that submits may name its own action,
// method, encoding and target; the submit event, which comes first in the same task, is the only
// one to know it. The view writes text in any charset a form may name; a submission holding a
// file stays the engine's to send. The fields are those the data holds once the task that
// submits is over, when every handler of the page has added to them. Before the engine sets out
// with a submission, it builds the form's fields once more, without the button that submitted
// it: that echo is no submission of its own.
const char *const watcher = R"JS(
(function(){
var bridge=null,submitting=null,pending=null,taken=null,byEngine=false;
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
function entries(data){var list=[];data.forEach(function(value,name){list.push([name,value]);});return list;}
function textOnly(list){return list.every(function(entry){return typeof entry[1]==='string';});}
function describe(form,submitter,list){
  if(!(form instanceof HTMLFormElement)||chosen(form,submitter,'method')!=='post'||!textOnly(list))return null;
  var enctype=chosen(form,submitter,'enctype');
  if(enctype!=='application/x-www-form-urlencoded'&&enctype!=='multipart/form-data')return null;
  var target=chosen(form,submitter,'target');
  if(!target){var base=document.querySelector('base[target]');target=base?base.target:'';}
  if(target&&target.toLowerCase()!=='_self')return null;
  var action=new URL(chosen(form,submitter,'action'),document.baseURI);
  if(action.origin!==location.origin||!/^https?:$/.test(action.protocol))return null;
  return {action:action.href,charset:charsetOf(form),multipart:enctype==='multipart/form-data'};
}
function echoes(submission,form,list){
  if(!submission||submission.form!==form||!submission.submitter)return false;
  var submitter=submission.submitter,built=submission.built.slice(),own;
  if(submitter.type==='image'){var prefix=submitter.name?submitter.name+'.':'';own=[[prefix+'x'],[prefix+'y']];}
  else own=[[submitter.name,submitter.value]];
  own.forEach(function(entry){
    for(var i=0;i<built.length;++i){
      if(built[i][0]===entry[0]&&(entry.length<2||built[i][1]===entry[1])){built.splice(i,1);break;}
    }
  });
  return JSON.stringify(built)===JSON.stringify(list);
}
window.addEventListener('submit',function(event){
  if(!event.isTrusted)return;
  submitting={form:event.target,submitter:event.submitter};
  setTimeout(function(){submitting=null;},0);
},true);
window.addEventListener('formdata',function(event){
  if(!event.isTrusted)return;
  var form=event.target,list=entries(event.formData);
  if(echoes(pending,form,list))return;
  var submitter=submitting&&submitting.form===form?submitting.submitter:null;
  var submission={form:form,submitter:submitter,data:event.formData,built:list,fields:null};
  pending=submission;
  setTimeout(function(){submission.fields=entries(submission.data);},0);
  var engines=byEngine;
  byEngine=false;
  if(bridge)bridge.announce(!engines&&describe(form,submitter,list)||{});
},true);
self.%2={
  fields:function(){
    taken=pending;
    pending=null;
    if(!taken)return null;
    var list=taken.fields||entries(taken.data);
    return textOnly(list)?list:null;
  },
  resubmit:function(){
    if(!taken)return;
    byEngine=true;
    setTimeout(function(){byEngine=false;},0);
    if(taken.submitter)taken.form.requestSubmit(taken.submitter);else HTMLFormElement.prototype.submit.call(taken.form);
  }
};
})();
)JS";

QWebEngineScript watcherScript()
{
    QFile channel(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    channel.open(QIODevice::ReadOnly);
    QWebEngineScript script;
    script.setName(channelName);
    script.setSourceCode(QString::fromUtf8(channel.readAll()) + QString::fromLatin1(watcher).arg(channelName, watcherName));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

} // namespace

WebFormBridge::WebFormBridge(QWebEnginePage *page)
    : QObject(page)
    , m_page(page)
{
    auto *channel = new QWebChannel(this);
    channel->registerObject(channelName, this);
    page->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
    page->scripts().insert(watcherScript());
}

std::optional<WebFormPost::Form> WebFormBridge::takeAnnounced()
{
    return std::exchange(m_announced, std::nullopt);
}

void WebFormBridge::announce(const QVariantMap &form)
{
    m_announced = formOf(form);
}

void WebFormBridge::collectFields(const Collected &collected)
{
    m_page->runJavaScript(QStringLiteral("%1.fields()").arg(watcherName), QWebEngineScript::ApplicationWorld,
                          [collected](const QVariant &result) {
                              if (result.typeId() != QMetaType::QVariantList) {
                                  collected(std::nullopt);
                                  return;
                              }
                              Fields fields;
                              const QVariantList list = result.toList();
                              for (const QVariant &entry : list) {
                                  const QVariantList pair = entry.toList();
                                  if (pair.size() != 2) {
                                      collected(std::nullopt);
                                      return;
                                  }
                                  fields.append({pair.at(0).toString(), pair.at(1).toString()});
                              }
                              collected(fields);
                          });
}

void WebFormBridge::resubmitByEngine()
{
    m_page->runJavaScript(QStringLiteral("%1.resubmit()").arg(watcherName), QWebEngineScript::ApplicationWorld);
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
    return post;
}

} // namespace platform
