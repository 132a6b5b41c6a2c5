// The update check: judging downloaded update files, and whole checks against an HTTP
// responder that the test runs on 127.0.0.1.
#include "ide/project/InternetUpdateManager.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <vector>

#include "ide/text/WindowMessages.h"
#include "ide/text/testing/QtPrinters.h"

namespace tarvolex::ide {
namespace {

const QByteArray kNewerFile = "<?xml version=\"1.0\"?>\r\n<setup>\r\n"
                              "\t<ver major=\"1\" minor=\"2\" build=\"10\" rev=\"0\"/>\r\n</setup>\r\n";

// The result is 0 for a newer version, 3 for an empty body, 5 when the own version is empty, and 6
// for all the rest: equal, older, wrong elements or no markup. The offered text is filled even
// when the result is 6, so "9.0.." shows that missing attributes leave empty fields, which do not
// count as a newer version.
TEST(UpdateFileTest, EvaluateUpdateFile) {
  // 4910 spaces come before the 90 bytes of markup, so the whole file starts beyond byte 4096 and
  // nothing of it is seen.
  const QByteArray padded = QByteArray(5000 - kNewerFile.size(), ' ') + kNewerFile;
  const struct {
    QByteArray body;
    const char* own;
    int result;
    const char* offered;
  } cases[] = {
      {kNewerFile, "1.2.3.4", 0, "1.2.10.0"},
      {kNewerFile, "1.2.10.0", 6, "1.2.10.0"},
      {kNewerFile, "1.3.0.0", 6, "1.2.10.0"},
      {"<SETUP><ver major=\" 7 \" minor=\"0\" build=\"0\" rev=\" 1\t\"/></SETUP>", "1.2.3.4", 0, "7.0.0.1"},
      {"<setup><version major=\"9\" minor=\"0\" build=\"0\" rev=\"0\"/></setup>", "1.2.3.4", 6, ""},
      {"<install><ver major=\"9\" minor=\"0\" build=\"0\" rev=\"0\"/></install>", "1.2.3.4", 6, ""},
      {"<html><body>Not found</body></html>", "1.2.3.4", 6, ""},
      {"plain text, no markup", "1.2.3.4", 6, ""},
      {"<setup><ver major=\"9\" minor=\"0\"/></setup>", "1.2.3.4", 6, "9.0.."},
      {kNewerFile + QByteArray("\0<trailing junk", 15), "1.2.3.4", 0, "1.2.10.0"},
      {padded, "1.2.3.4", 6, ""},  // only the first 4096 bytes count
      {"", "1.2.3.4", 3, ""},
      {kNewerFile, "", 5, ""},
  };
  for (const auto& c : cases) {
    // Declared anew for each case, so a version left from the case before cannot satisfy the
    // check.
    QString offered;
    EXPECT_EQ(EvaluateUpdateFile(c.body, QString::fromLatin1(c.own), offered), c.result) << c.body.left(60).data();
    EXPECT_EQ(offered, QString::fromLatin1(c.offered)) << c.body.left(60).data();
  }
}

// Answers every request with one canned HTTP response (or never), recording what came.
class LocalHttpServer : public QObject {
  Q_OBJECT

 public:
  // Port 0 lets the system pick a free port, which Address() then reads back; a fixed port could
  // already be taken.
  LocalHttpServer() { EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0)); connect(&server_, &QTcpServer::newConnection, this, &LocalHttpServer::Accept); }

  void Answer(int status, const QByteArray& body) {
    status_ = status;
    body_ = body;
  }
  void NeverAnswer() { status_ = 0; }
  QString Address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
  const std::vector<QByteArray>& Requests() const { return requests_; }

 signals:
  void RequestReceived();

 private:
  // One newConnection signal may stand for several waiting connections, so the loop takes them
  // until none is left.
  void Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      // Each connection gathers its own bytes, because a request may arrive in several pieces; the
      // buffer lives until the socket disconnects.
      auto* buffer = new QByteArray;
      connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
        delete buffer;
        // The socket is still emitting its signal here, so it is deleted later from the event loop
        // and not at once.
        socket->deleteLater();
      });
      connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        *buffer += socket->readAll();
        // The blank line ends the headers, and a GET has no body after it; until then the handler
        // waits for more bytes.
        if (!buffer->contains("\r\n\r\n")) return;
        requests_.push_back(*buffer);
        buffer->clear();
        // Emitted before the status is looked at, so a test can wait for the request even when no
        // answer will follow.
        emit RequestReceived();
        if (status_ == 0) return;
        socket->write("HTTP/1.1 " + QByteArray::number(status_) + " X\r\nContent-Type: text/xml\r\n"
                      "Content-Length: " + QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
        // Qt sends the bytes still waiting to be written before it closes, so the answer is not
        // cut off.
        socket->disconnectFromHost();
      });
    }
  }

  QTcpServer server_;
  // The HTTP status for the coming answers; 0 keeps the connection open without a reply. It is
  // read when a request is complete, so Answer() must be called before the check runs.
  int status_ = 200;
  QByteArray body_;
  std::vector<QByteArray> requests_;
};

// Records the announcements, reading the version while the call lasts.
class VersionRecorder : public IMessageTarget {
 public:
  LRESULT SendMessage(unsigned message, WPARAM wParam, LPARAM lParam) override {
    EXPECT_EQ(message, WM_NEW_VERSION_AVAILABLE);
    EXPECT_EQ(wParam, 0u);
    versions.push_back(*reinterpret_cast<const QString*>(lParam));
    return 1;
  }
  // The version has to be sent and not posted, because the pointer in lParam need not outlive the
  // call.
  void PostMessage(unsigned message, WPARAM, LPARAM) override { ADD_FAILURE() << "posted " << message; }

  std::vector<QString> versions;
};

class UpdateCheckTest : public ::testing::Test {
 protected:
  // The manager holds a reference to recorder_ and keeps the pointer own, not its text: pass a
  // string literal, and let the manager go before the fixture does.
  std::unique_ptr<CInternetUpdateManager> Manager(const QString& address, const char* own = "1.2.3.4") {
    auto manager = std::make_unique<CInternetUpdateManager>(
        recorder_, [address] { return address; }, [own] { return QString::fromLatin1(own); });
    // Shorter than the 15 seconds Check() waits, so a stalled transfer ends with a result code and
    // not with -1.
    manager->SetTransferTimeout(10000);
    return manager;
  }
  // Runs one check to its end.
  int Check(CInternetUpdateManager& manager) {
    // The spy must exist before StartCheck(), since a check may finish inside that call.
    QSignalSpy finished(&manager, &CInternetUpdateManager::CheckFinished);
    EXPECT_TRUE(manager.StartCheck());
    // wait() looks only for a further signal, so a check that has already finished must skip it;
    // otherwise it would run into the timeout and give -1.
    if (finished.isEmpty() && !finished.wait(15000)) return -1;
    EXPECT_FALSE(manager.IsChecking());
    return finished.takeFirst().at(0).toInt();
  }

  VersionRecorder recorder_;
  LocalHttpServer server_;
};

TEST_F(UpdateCheckTest, NewerFileIsAnnouncedOnce) {
  server_.Answer(200, kNewerFile);
  auto manager = Manager(server_.Address());
  EXPECT_EQ(Check(*manager), kUpdateNewerOffered);
  EXPECT_EQ(recorder_.versions, std::vector<QString>{QStringLiteral("1.2.10.0")});
  EXPECT_EQ(manager->GetOfferedVersion(), QStringLiteral("1.2.10.0"));

  // An assertion that stops the test, because front() on an empty vector is undefined.
  ASSERT_EQ(server_.Requests().size(), 1u);
  const QByteArray& request = server_.Requests().front();
  EXPECT_TRUE(request.startsWith("GET /download/Tarvolex/ver.xml HTTP/1.1\r\n")) << request.data();
  EXPECT_TRUE(request.contains("\r\nUser-Agent: TarvolexUpdateAgent\r\n")) << request.data();
  // Header names ignore case in HTTP, so the request is lowered before the comparison.
  EXPECT_TRUE(request.toLower().contains("\r\ncache-control: no-cache\r\n")) << request.data();
}

// The status is judged before the body: 500 with a good file still counts as an address not
// opened. An empty own version is found only after the download, as the request count below shows.
TEST_F(UpdateCheckTest, ResultCodes) {
  const struct {
    int status;
    QByteArray body;
    const char* own;
    int result;
  } cases[] = {
      {200, kNewerFile, "1.2.10.0", kUpdateNotNewer},
      {404, "<html>missing</html>", "1.2.3.4", kUpdateUrlNotOpened},
      {500, kNewerFile, "1.2.3.4", kUpdateUrlNotOpened},
      {200, "", "1.2.3.4", kUpdateNothingRead},
      {200, QByteArray(5000 - kNewerFile.size(), ' ') + kNewerFile, "1.2.3.4", kUpdateNotNewer},
      {200, kNewerFile, "", kUpdateNoOwnVersion},
  };
  for (const auto& c : cases) {
    server_.Answer(c.status, c.body);
    auto manager = Manager(server_.Address(), c.own);
    EXPECT_EQ(Check(*manager), c.result) << c.status << " " << c.body.size() << " own " << c.own;
  }
  // The server lives through all the cases, so its list must hold exactly one request for each.
  EXPECT_EQ(server_.Requests().size(), std::size(cases));
  EXPECT_TRUE(recorder_.versions.empty());
}

// Listening and closing again yields a port number where nothing listens any more, so the
// connection is refused.
TEST_F(UpdateCheckTest, ClosedPortIsNoConnection) {
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const QString address = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
  closed.close();
  auto manager = Manager(address);
  EXPECT_EQ(Check(*manager), kUpdateNoConnection);
}

TEST_F(UpdateCheckTest, SilentServerTimesOutAsNoConnection) {
  server_.NeverAnswer();
  auto manager = Manager(server_.Address());
  // Replaces the 10 seconds set by Manager() to keep the test short. The one recorded request
  // shows that the server was reached and that the timeout led to no second try.
  manager->SetTransferTimeout(300);
  EXPECT_EQ(Check(*manager), kUpdateNoConnection);
  EXPECT_EQ(server_.Requests().size(), 1u);
}

// A wrong scheme, a missing scheme, an empty address and a missing host still let StartCheck()
// return true; the refusal comes through CheckFinished. The real port is used so that a request
// sent by mistake would be recorded.
TEST_F(UpdateCheckTest, OnlyWebAddressesAreAsked) {
  const QString port = QString::number(QUrl(server_.Address()).port());
  for (const QString& address : {QStringLiteral("ftp://127.0.0.1:") + port, QStringLiteral("file:///etc"),
                                 QStringLiteral("127.0.0.1:") + port, QString(), QStringLiteral("http://")}) {
    auto manager = Manager(address);
    EXPECT_EQ(Check(*manager), kUpdateUrlNotOpened) << address.toStdString();
  }
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(UpdateCheckTest, SecondStartDuringACheckAsksNothing) {
  server_.Answer(200, kNewerFile);
  auto manager = Manager(server_.Address());
  QSignalSpy finished(manager.get(), &CInternetUpdateManager::CheckFinished);
  EXPECT_TRUE(manager->StartCheck());
  // The second call also returns true, although it starts nothing: one request, one signal and one
  // announcement follow.
  EXPECT_TRUE(manager->StartCheck());
  ASSERT_TRUE(finished.wait(15000));
  EXPECT_EQ(finished.size(), 1);
  EXPECT_EQ(server_.Requests().size(), 1u);
  EXPECT_EQ(recorder_.versions.size(), 1u);
}

TEST_F(UpdateCheckTest, DestroyingTheManagerEndsARunningCheck) {
  server_.NeverAnswer();
  QSignalSpy received(&server_, &LocalHttpServer::RequestReceived);
  auto manager = Manager(server_.Address());
  QSignalSpy finished(manager.get(), &CInternetUpdateManager::CheckFinished);
  ASSERT_TRUE(manager->StartCheck());
  // Waits until the request has arrived, so that the reset below hits a transfer under way and not
  // one still to be sent.
  ASSERT_TRUE(received.wait(15000));
  manager.reset();
  // Whatever is still queued for the dead manager must find nothing to run.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(finished.isEmpty());
  EXPECT_TRUE(recorder_.versions.empty());
}

}  // namespace
}  // namespace tarvolex::ide

#include "InternetUpdateManagerTest.moc"
