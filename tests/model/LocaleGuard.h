#pragma once

#include <QLocale>

// Sets the default locale for one test and puts the former one back.
class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& locale) : saved_(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(saved_); }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

    static QLocale comma() { return QLocale(QLocale::Polish, QLocale::Poland); }
    static QLocale point() { return QLocale(QLocale::English, QLocale::UnitedStates); }

private:
    QLocale saved_;
};
