/*
 * Runs a table of addresses through the check and the opening function and expects both to agree.
 * URL handlers registered for the test catch what would be opened, so the addresses reach a
 * recorder instead of a browser.
 */
#include "WebAddress.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The handler is called by slot name through the meta-object system, hence Q_OBJECT and the moc
// include at the end.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace

TEST(WebAddress, OnlyHttpAndHttpsAddressesAreOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"https://www.tarnik.pl/", true},
        {"http://tarnik.pl/aktualizacje?wersja=4", true},
        {"HTTPS://TARNIK.PL", true},
        {" https://tarnik.pl/ ", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"www.tarnik.pl", false},
        {"/usr/bin/xterm", false},
        {"calc.exe", false},
        {"https://", false},
        {"ftp://tarnik.pl/", false},
        {"", false},
        {"No translation", false},
    };
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    // Catches file addresses too, so one opened by mistake would show up in the recorded count.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    int expectedOpened = 0;
    for (const auto& [address, web] : cases) {
        const QString text = QString::fromUtf8(address);
        EXPECT_EQ(WebAddress::isWebAddress(text), web) << address;
        EXPECT_EQ(WebAddress::open(text), web) << address;
        expectedOpened += web ? 1 : 0;
    }
    // Unregistered before the ASSERT below can leave the test, since the recorder dies with this
    // function.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Four addresses count as web ones; the check also guards the access to the first entry.
    ASSERT_EQ(recorder.opened.size(), expectedOpened);
    EXPECT_EQ(recorder.opened[0], QUrl(QStringLiteral("https://www.tarnik.pl/")));
}

#include "WebAddressTest.moc"
