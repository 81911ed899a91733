/*
 * Checks that an address is an absolute http or https URL with a host, and passes only such
 * addresses to the desktop's URL opener.
 */
#include "WebAddress.h"

#include <QDesktopServices>
#include <QUrl>

namespace WebAddress {

namespace {
QUrl parse(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // An empty QUrl is invalid, so callers need to test only isValid.
    if (!url.isValid() || url.host().isEmpty()) return QUrl();
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https") return QUrl();
    return url;
}
} // namespace

bool isWebAddress(const QString& address) {
    return parse(address).isValid();
}

bool open(const QString& address) {
    const QUrl url = parse(address);
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace WebAddress
