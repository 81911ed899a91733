#pragma once

#include <QString>

// The maker's web addresses (texts 405 and 406) come from a language file,
// which anyone can edit; they are opened only as web pages, never handed to a
// shell.
namespace WebAddress {

// True for an absolute http or https address with a host.
bool isWebAddress(const QString& address);

// Opens the address in the user's browser when isWebAddress holds; returns
// whether it was handed over.
bool open(const QString& address);

} // namespace WebAddress
