/*
 * Downloads a small XML file from the product's web site and decides whether the version in it is
 * newer than the program's own. CheckForUpdate starts an asynchronous request, OnReadyRead and
 * OnReplyFinished gather the answer in body_, and Finish ends the check, whatever its outcome.
 * checking_ stays true from the start of a check until Finish, so body_, bodyFull_ and
 * offeredVersion_ belong to one check at a time. The judging is left to EvaluateUpdateFile, which
 * needs no network.
 */
#include "ide/project/InternetUpdateManager.h"

#include <QMetaObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <algorithm>

#include "engine/base/CodePages.h"
#include "engine/front/xml/XMLIO.h"
#include "ide/project/ModuleVersion.h"
#include "ide/text/WindowMessages.h"

namespace tarvolex::ide {
namespace {

QString Attribute(const CXMLNode& element, const char16_t* name) {
  std::u16string value;
  element.GetAttrValue(name, value);
  return QString::fromStdU16String(value).trimmed();
}

bool IsWebAddress(const QUrl& url) {
  return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

// Failures to reach the server at all, as opposed to a server that refused the file.
bool IsConnectionFailure(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:  // the transfer timeout ends a reply so
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
      return true;
    default:
      return false;
  }
}

}  // namespace

QString ReadOfferedVersion(const QString& text) {
  XMLIO reader;
  std::u16string document = text.toStdU16String();
  if (!reader.Parse(document)) return QString();
  const CXMLNode& root = reader.GetRoot();
  if (QString::fromStdU16String(root.GetName()).toLower() != u"setup") return QString();
  CXMLNode ver;
  if (!root.children.GetNodeByName(u"ver", ver)) return QString();
  // An attribute without text leaves its field empty: "2", "1", "0" and nothing give "2.1.0.",
  // which ParseVersionNumbers refuses, so the offer then compares as 0.0.0.0.
  return QStringList{Attribute(ver, u"major"), Attribute(ver, u"minor"), Attribute(ver, u"build"),
                     Attribute(ver, u"rev")}
      .join(QLatin1Char('.'));
}

int EvaluateUpdateFile(const QByteArray& body, const QString& ownVersion, QString& offered) {
  if (body.isEmpty()) return kUpdateNothingRead;
  if (ownVersion.isEmpty()) return kUpdateNoOwnVersion;
  const QByteArray kept = body.left(kUpdateFileMaxBytes);
  const qsizetype zero = kept.indexOf('\0');
  const qsizetype length = zero < 0 ? kept.size() : zero;
  int codePage = GetSystemAnsiCodePage();
  bool signatureFound = false;
  const std::u16string text = DecodeText(reinterpret_cast<const unsigned char*>(kept.constData()),
                                         static_cast<unsigned>(length), codePage, kCodePageNone,
                                         signatureFound, false);
  offered = ReadOfferedVersion(QString::fromStdU16String(text));
  return CInternetUpdateManager::CompareVersions(offered, ownVersion) == 1 ? kUpdateNewerOffered
                                                                           : kUpdateNotNewer;
}

int CInternetUpdateManager::CompareVersions(const QString& offered, const QString& own) {
  int offeredNumbers[4] = {};
  int ownNumbers[4] = {};
  CModuleVersion::ParseVersionNumbers(offered, offeredNumbers[0], offeredNumbers[1], offeredNumbers[2],
                                      offeredNumbers[3]);
  CModuleVersion::ParseVersionNumbers(own, ownNumbers[0], ownNumbers[1], ownNumbers[2], ownNumbers[3]);
  for (int i = 0; i < 4; ++i) {
    const auto a = static_cast<unsigned>(offeredNumbers[i]);
    const auto b = static_cast<unsigned>(ownNumbers[i]);
    if (a != b) return a > b ? 1 : -1;
  }
  return 0;
}

CInternetUpdateManager::CInternetUpdateManager(IMessageTarget& mainWindow, TextSource webSiteAddress,
                                               TextSource ownVersion, QObject* parent)
    : QObject(parent),
      mainWindow_(mainWindow),
      webSiteAddress_(std::move(webSiteAddress)),
      ownVersion_(ownVersion ? std::move(ownVersion) : TextSource([] { return CModuleVersion().GetProductVersion(); })) {}

CInternetUpdateManager::~CInternetUpdateManager() {
  if (reply_) {
    // Nothing of the reply may reach this manager any more.
    reply_->disconnect(this);
    // abort() emits finished() before it returns; still connected, OnReplyFinished would then
    // report a result out of a manager that is being destroyed.
    reply_->abort();
    delete reply_.data();
  }
}

bool CInternetUpdateManager::StartCheck() {
  // The source is asked only when idle. Without a source the empty address fails the test in
  // CheckForUpdate, yet this still returns true, as the queued Finish has not run.
  if (!checking_) CheckForUpdate(webSiteAddress_ ? webSiteAddress_() : QString());
  return checking_;
}

void CInternetUpdateManager::CheckForUpdate(const QString& address) {
  if (checking_) return;
  checking_ = true;
  offeredVersion_.clear();
  body_.clear();
  bodyFull_ = false;

  const QUrl site(address, QUrl::StrictMode);
  const QUrl url(address + QLatin1Char('/') + QLatin1String(kUpdateFilePath), QUrl::StrictMode);
  // The site is tested on its own because joining can invent a host: "http:/" has none, but the
  // slash and path added behind it would make "download" the host.
  if (!IsWebAddress(site) || !IsWebAddress(url)) {
    QMetaObject::invokeMethod(this, [this] { Finish(kUpdateUrlNotOpened); }, Qt::QueuedConnection);
    return;
  }

  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(kUpdateAgent));
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setTransferTimeout(transferTimeoutMs_);
  reply_ = network_.get(request);
  connect(reply_, &QNetworkReply::readyRead, this, &CInternetUpdateManager::OnReadyRead);
  connect(reply_, &QNetworkReply::finished, this, &CInternetUpdateManager::OnReplyFinished);
}

void CInternetUpdateManager::OnReadyRead() {
  if (!reply_ || bodyFull_) return;
  // The room left bounds each read, so body_ never passes the limit: with 4000 bytes held, at most
  // 96 more are taken.
  body_ += reply_->read(kUpdateFileMaxBytes - body_.size());
  if (body_.size() < kUpdateFileMaxBytes) return;
  // The rest of the answer is not needed.
  bodyFull_ = true;
  // This runs OnReplyFinished before it returns, which is why bodyFull_ is set first: it keeps the
  // cancellation from counting as a failure.
  reply_->abort();
}

void CInternetUpdateManager::OnReplyFinished() {
  QNetworkReply* reply = reply_;
  if (!reply) return;
  reply_ = nullptr;
  // This runs inside a signal of the reply, so the object may only be deleted once control is back
  // in the event loop.
  reply->deleteLater();
  if (!bodyFull_) {
    body_ += reply->read(kUpdateFileMaxBytes - body_.size());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400) return Finish(kUpdateUrlNotOpened);
    const QNetworkReply::NetworkError error = reply->error();
    if (error != QNetworkReply::NoError)
      return Finish(IsConnectionFailure(error) ? kUpdateNoConnection : kUpdateUrlNotOpened);
  }
  Finish(EvaluateUpdateFile(body_, ownVersion_(), offeredVersion_));
}

void CInternetUpdateManager::Finish(int result) {
  checking_ = false;
  lastResult_ = result;
  if (result == kUpdateNewerOffered) {
    // checking_ is already false, so a receiver may start another check, which clears
    // offeredVersion_; the copy keeps the text behind lParam intact.
    const QString version = offeredVersion_;
    mainWindow_.SendMessage(WM_NEW_VERSION_AVAILABLE, 0, reinterpret_cast<LPARAM>(&version));
  }
  emit CheckFinished(result);
}

}  // namespace tarvolex::ide
