/*
 * Checks web and mail addresses and local paths before handing them to the desktop's handler.
 */
#include "ide/shell/UrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

#include "ide/text/FileUtils.h"

namespace tarvolex::ide {

bool IsWebAddress(const QString& address) {
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  // QUrl lowercases the scheme while parsing, so an address typed with HTTPS matches too.
  return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

bool IsOpenableAddress(const QString& address) {
  if (IsWebAddress(address)) return true;
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  // A mailto URL has no host: its recipient is the path, which is empty for a bare "mailto:".
  return url.isValid() && url.scheme() == u"mailto" && !url.path().isEmpty();
}

bool DesktopUrlOpener::OpenUrl(const QString& address) {
  if (!IsOpenableAddress(address)) return false;
  return QDesktopServices::openUrl(QUrl(address.trimmed(), QUrl::StrictMode));
}

bool DesktopUrlOpener::OpenLocalPath(const QString& path) {
  if (!path.startsWith(u'/') || !FileExists(path)) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace tarvolex::ide
