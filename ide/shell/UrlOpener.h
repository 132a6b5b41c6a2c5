// The one way the shell opens addresses outside the program (links, help pages, mail,
// folders): through the desktop's handler, for http, https and mailto addresses and for
// local files and folders as file URLs. No shell command is ever built.
#pragma once

#include <QString>

namespace tarvolex::ide {

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  // False, without opening anything, for an address that is not http, https or
  // mailto, or when the desktop cannot open it.
  virtual bool OpenUrl(const QString& address) = 0;
  // Opens an existing local file or folder as a file URL; false, without opening
  // anything, for a relative path or one that does not exist.
  virtual bool OpenLocalPath(const QString& path) = 0;
};

// True for a well-formed http or https address with a host.
bool IsWebAddress(const QString& address);
// True for IsWebAddress and for a mailto address with a recipient.
bool IsOpenableAddress(const QString& address);

// Hands the address to QDesktopServices.
class DesktopUrlOpener : public IUrlOpener {
 public:
  bool OpenUrl(const QString& address) override;
  bool OpenLocalPath(const QString& path) override;
};

}  // namespace tarvolex::ide
