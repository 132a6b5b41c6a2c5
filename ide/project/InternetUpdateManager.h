// CInternetUpdateManager: the once-per-start check whether the product's web site offers
// a newer version ("download/Tarvolex/ver.xml" below the site's address), and the pure
// steps that judge the downloaded file.
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include "ide/text/MessageTarget.h"

class QNetworkReply;

namespace tarvolex::ide {

// Results of a check.
enum UpdateCheckResult {
  kUpdateNewerOffered = 0,   // the offered version is newer (and was announced)
  kUpdateNoConnection = 1,   // host not found, refused, timed out, no network
  kUpdateUrlNotOpened = 2,   // a bad address, an HTTP error or another failure
  kUpdateNothingRead = 3,    // an empty answer
  kUpdateNoOwnVersion = 5,   // the program's own product version is empty
  kUpdateNotNewer = 6,       // the offered version is not newer (or none was offered)
};

// The path below the web site's address.
inline constexpr char kUpdateFilePath[] = "download/Tarvolex/ver.xml";
inline constexpr char kUpdateAgent[] = "TarvolexUpdateAgent";
// At most this much of the answer is kept.
inline constexpr int kUpdateFileMaxBytes = 4096;
inline constexpr int kUpdateTransferTimeoutMs = 20000;

// The version an update file offers: its root element (name lower-cased) "setup", the
// child "ver" with "major", "minor", "build" and "rev" (each trimmed) joined by ".".
// Empty when the text does not parse, has another root or lacks "ver".
QString ReadOfferedVersion(const QString& text);

// The steps after the download: an empty body gives 3, an empty own version 5; else the
// body, cut at its first zero byte and decoded in the ANSI code page, is read as an
// update file, offered receives its version, and the result is 0 when that is newer
// than own, else 6.
int EvaluateUpdateFile(const QByteArray& body, const QString& ownVersion, QString& offered);

// Lives on the user-interface thread; the download runs asynchronously there, so there is
// no worker to join. A newer version is announced by sending WM_NEW_VERSION_AVAILABLE to
// the main window (wParam 0, lParam a const QString* of the version, valid during the
// call). Failures are silent: they only give their result code. Destroying the manager
// aborts a running download; nothing arrives after that.
class CInternetUpdateManager : public QObject {
  Q_OBJECT

 public:
  using TextSource = std::function<QString()>;

  // webSiteAddress is asked at each StartCheck; ownVersion at each evaluation (the
  // program's product version unless given).
  CInternetUpdateManager(IMessageTarget& mainWindow, TextSource webSiteAddress, TextSource ownVersion = {},
                         QObject* parent = nullptr);
  ~CInternetUpdateManager() override;

  // Starts a check of the web site unless one is running; true when a check is running
  // after the call.
  bool StartCheck();
  // Starts a check of the address: anything but an http or https address ends it with 2
  // without a request. The result arrives through CheckFinished, never within the call.
  void CheckForUpdate(const QString& address);
  bool IsChecking() const { return checking_; }

  // 1 when offered is newer than own, 0 when equal, -1 when older; a text that does not
  // parse counts as 0.0.0.0; the numbers compare as unsigned, major first.
  static int CompareVersions(const QString& offered, const QString& own);

  QString GetOfferedVersion() const { return offeredVersion_; }
  int GetLastResult() const { return lastResult_; }
  void SetTransferTimeout(int milliseconds) { transferTimeoutMs_ = milliseconds; }

 signals:
  void CheckFinished(int result);

 private:
  void OnReadyRead();
  void OnReplyFinished();
  void Finish(int result);

  IMessageTarget& mainWindow_;
  TextSource webSiteAddress_;
  TextSource ownVersion_;
  QNetworkAccessManager network_;
  QPointer<QNetworkReply> reply_;
  QByteArray body_;
  bool bodyFull_ = false;
  bool checking_ = false;
  int transferTimeoutMs_ = kUpdateTransferTimeoutMs;
  int lastResult_ = -1;
  QString offeredVersion_;
};

}  // namespace tarvolex::ide
